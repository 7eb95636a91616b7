#pragma once
// The node tree as JSON, for `dump FILE` and for comparing a recorded session with its replay.
//
// One object per node: "class", "kind", "member", "selector", "tag", "visible", "x", "y",
// "scale", "rotation", "opacity", "frame", "children". Numbers are rounded to 1/1000 so that
// two runs of the same inputs give the same text.
#include <string>

#include "engine/Node.h"

namespace playscript {

std::string dumpTree(const engine::Node* root);

/// Writes `text` to `path` (creating parent folders). False with `error` on failure.
bool writeTextFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace playscript
