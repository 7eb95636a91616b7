#include "script/TreeDump.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "script/NodeQuery.h"

namespace playscript {

namespace {

using Json = nlohmann::ordered_json;  // keys in the order written

// Rounded to 1/1000 so that two runs of the same inputs give the same text; whole numbers
// are written without a fraction.
Json number(double v) {
    double r = std::round(v * 1000) / 1000;
    if (r == 0) r = 0;  // no "-0"
    if (std::isfinite(r) && r == std::floor(r) && std::fabs(r) < 1e15)
        return Json(static_cast<long long>(r));
    return Json(r);
}

Json nodeJson(const engine::Node* n) {
    Json j;
    j["class"] = n->className();
    j["kind"] = n->kindName();
    j["member"] = memberName(n);
    j["selector"] = selectorName(n);
    j["tag"] = n->getTag();
    j["visible"] = n->isVisible();
    j["x"] = number(n->getPositionX());
    j["y"] = number(n->getPositionY());
    j["scale"] = number(n->getScale());
    j["rotation"] = number(n->getRotation());
    j["opacity"] = n->getOpacity();
    j["frame"] = frameName(n);
    Json children = Json::array();
    for (const engine::Node* c : n->getChildren()) children.push_back(nodeJson(c));
    j["children"] = std::move(children);
    return j;
}

}  // namespace

std::string dumpTree(const engine::Node* root) {
    if (!root) return "null\n";
    // Names come from layout files: a broken UTF-8 sequence is shown as U+FFFD, not thrown.
    return nodeJson(root).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool writeTextFile(const std::string& path, const std::string& text, std::string& error) {
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    f << text;
    f.close();
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace playscript
