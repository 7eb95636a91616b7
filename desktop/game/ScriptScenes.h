#pragma once
// The scenes a play script can open directly (`open title`, `open stage 3`, ...), by the words
// that follow "open". Each entry of the table in ScriptScenes.cpp is one call of a scene factory.
#include <string>
#include <vector>

#include "engine/Layer.h"

/// Builds the scene `words` name: "title", "select TAB", "diary TAB", "stage N", "opening",
/// "result N first|repeat" (TAB 0 normal, 1 special; N a stage number, -1..-5 for the special
/// stages). nullptr with `error` set when the words are wrong or the scene cannot be built.
engine::Scene* openSceneForScript(const std::vector<std::string>& words, std::string& error);

/// The forms the table knows, for messages ("title | select TAB | ...").
std::string scriptSceneForms();
