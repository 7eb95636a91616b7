/*
 * Finds nodes in a scene tree from a script's NodeSpec and reads the names that scripts compare.
 * findAll() walks the tree depth first, parents before children, testing class names and then
 * qualifiers, and findNode() picks one of its results. The name helpers return an empty string for
 * a node that has no such name.
 */
#include "script/NodeQuery.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeindex>
#include <typeinfo>

#include "engine/ControlButton.h"
#include "engine/Menu.h"
#include "engine/NineSlice.h"
#include "engine/Sprite.h"

namespace playscript {

std::string memberName(const engine::Node* n) {
    return n ? n->getName() : std::string();
}

std::string selectorName(const engine::Node* n) {
    if (auto* item = dynamic_cast<const engine::MenuItem*>(n)) return item->selectorName();
    if (auto* button = dynamic_cast<const engine::ControlButton*>(n)) return button->selectorName();
    return {};
}

std::string frameName(const engine::Node* n) {
    if (auto* s = dynamic_cast<const engine::Sprite*>(n)) return s->frameName();
    if (auto* item = dynamic_cast<const engine::MenuItem*>(n)) return item->frameName();
    if (auto* button = dynamic_cast<const engine::ControlButton*>(n)) return button->frameName();
    if (auto* slice = dynamic_cast<const engine::NineSlice*>(n)) return slice->frameName();
    return {};
}

// Demangling happens once per dynamic type and the result is cached. The node must not be null,
// since typeid on a null pointer's target throws.
std::string cppClassName(const engine::Node* n) {
    static std::map<std::type_index, std::string> names;
    const std::type_info& type = typeid(*n);
    auto it = names.find(type);
    if (it != names.end()) return it->second;
    int status = 0;
    char* full = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && full ? full : type.name();
    // The demangler allocates with malloc, so the buffer is released with free, which also accepts
    // the null left by a failure.
    std::free(full);
    size_t colon = name.rfind("::");
    // Keeps what follows the last "::", so "engine::Sprite" becomes "Sprite" and scripts need no
    // namespaces.
    if (colon != std::string::npos) name = name.substr(colon + 2);
    names.emplace(type, name);
    return name;
}

bool classMatches(const engine::Node* n, const std::string& cls) {
    return n->className() == cls || cls == n->kindName() || cppClassName(n) == cls;
}

namespace {

bool qualifiersMatch(const engine::Node* n, const NodeSpec& spec) {
    if (!spec.member.empty() && memberName(n) != spec.member) return false;
    if (!spec.selector.empty() && selectorName(n) != spec.selector) return false;
    // Tag and frame are tested for presence, not for a zero or empty value, so tag 0 can be asked
    // for.
    if (spec.tag && n->getTag() != *spec.tag) return false;
    if (spec.frame && frameName(n) != *spec.frame) return false;
    return true;
}

// `inClass`: some ancestor (or the node) has the class the NODE names.
void collect(engine::Node* n, const NodeSpec& spec, bool inClass, std::vector<engine::Node*>& out) {
    bool self = classMatches(n, spec.className);
    bool under = inClass || self;
    // With qualifiers the class may belong to an ancestor: `Stage#3` finds a node tagged 3
    // anywhere below a Stage, or the Stage itself if so tagged. Without them only nodes of that
    // class match, otherwise its whole subtree would.
    if (spec.hasQualifiers()) {
        if (under && qualifiersMatch(n, spec)) out.push_back(n);
    } else if (self) {
        out.push_back(n);
    }
    for (engine::Node* child : n->getChildren()) collect(child, spec, under, out);
}

}  // namespace

std::vector<engine::Node*> findAll(engine::Node* root, const NodeSpec& spec) {
    std::vector<engine::Node*> out;
    if (root) collect(root, spec, false, out);
    return out;
}

engine::Node* findNode(engine::Node* root, const NodeSpec& spec) {
    std::vector<engine::Node*> all = findAll(root, spec);
    // A drawn match wins over earlier undrawn ones. If none is drawn the first match is still
    // returned, so null means that nothing matched.
    for (engine::Node* n : all)
        if (n->isDrawn()) return n;
    return all.empty() ? nullptr : all.front();
}

engine::Vec2 worldCentre(const engine::Node* n) {
    engine::Size s = n->getContentSize();
    // Half the content size is a point in the node's own space: 100 by 40 gives (50, 20), which is
    // then converted to world space.
    return n->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

std::string sceneClass(const engine::Node* scene) {
    if (!scene) return "(no scene)";
    const auto& children = scene->getChildren();
    // Prefers the first child whose class name differs from its kind name, then falls back to the
    // first child, and to the scene itself when it has no children.
    for (const engine::Node* c : children)
        if (c->className() != c->kindName()) return c->className();
    if (!children.empty()) return children.front()->className();
    return scene->className();
}

}  // namespace playscript
