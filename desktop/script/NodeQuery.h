#pragma once
// Finding a NODE of a play script in the running scene, and reading what scripts compare.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "script/NodeSpec.h"

namespace playscript {

/// The layout member name a node was bound under ("" when none): layouts name bound members
/// with Node::setName.
std::string memberName(const engine::Node* n);
/// The selector of a menu item or control button, "" otherwise.
std::string selectorName(const engine::Node* n);
/// The frame a node shows: a sprite's frame, a menu item's normal image, a control button's or
/// nine-slice's background; "" for other kinds.
std::string frameName(const engine::Node* n);
/// The node's C++ class name without its namespaces ("Stage", "Sprite").
std::string cppClassName(const engine::Node* n);
/// Does the node's class (custom class name, C++ class name or kind) equal `cls`?
bool classMatches(const engine::Node* n, const std::string& cls);

/// Every node under `root` (root included) that the NODE matches, in drawing order (a node
/// before its children, children in the order they are drawn).
std::vector<engine::Node*> findAll(engine::Node* root, const NodeSpec& spec);

/// The NODE a script means: the first match that is drawn (it and every ancestor visible), else
/// the first match; nullptr when nothing matches.
engine::Node* findNode(engine::Node* root, const NodeSpec& spec);

/// A node's centre in world (design) points.
engine::Vec2 worldCentre(const engine::Node* n);

/// The class name shown for a scene: its root layer's class (the first child with a custom
/// class, else the first child, else the scene's own class).
std::string sceneClass(const engine::Node* scene);

}  // namespace playscript
