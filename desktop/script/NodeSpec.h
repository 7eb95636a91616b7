#pragma once
// NODE in a play script: `Class` then optionally `.member` or `@selector`, `#tag` and
// `[frame.png]`.
//
//   Stage                     the Stage layer itself
//   Trick1A.catDoor           the node bound to member "catDoor" under a Trick1A layer
//   TopScene@onStart          the menu item or button whose selector is "onStart"
//   StageUi#3                 the first node tagged 3 in StageUi's subtree (StageUi included)
//   Sprite[ui/hand.png]       a sprite showing the frame "ui/hand.png"
//
// `Class` names a node by its class: the custom class a layout gave it, or its kind ("Layer",
// "Sprite", "MenuItem", ...). The rest is looked for in that node's subtree, the node included.
#include <optional>
#include <string>

namespace playscript {

struct NodeSpec {
    std::string className;
    std::string member;      // "" = any
    std::string selector;    // "" = any
    std::optional<int> tag;  // none = any
    std::optional<std::string> frame;

    bool hasQualifiers() const {
        return !member.empty() || !selector.empty() || tag.has_value() || frame.has_value();
    }
    /// The node pattern written back in script form.
    std::string text() const;
};

/// Parses a NODE from the start of `word`; `consumed` gets the number of characters used (the
/// caller decides what may follow, such as a `+DX,DY` offset). False with `error` on bad input.
bool parseNodeSpec(const std::string& word, NodeSpec& out, size_t& consumed, std::string& error);

}  // namespace playscript
