#pragma once
// Puzzles keep their state in tags; a selector learns which button called it from the sender's.
#include "engine/Node.h"

/// The tag of the node that sent a selector, or -1 (untagged) when the sender is not a node.
inline int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : -1;
}
