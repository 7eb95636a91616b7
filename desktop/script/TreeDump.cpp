#include "script/TreeDump.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "script/NodeQuery.h"

namespace playscript {

namespace {

void appendString(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void appendNumber(std::string& out, double v) {
    double r = std::round(v * 1000) / 1000;
    if (r == 0) r = 0;  // no "-0"
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.3f", r);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    out += s;
}

void dumpNode(const engine::Node* n, std::string& out, int depth) {
    std::string pad(static_cast<size_t>(depth) * 2, ' ');
    out += pad + "{";
    out += "\"class\": ";
    appendString(out, n->className());
    out += ", \"kind\": ";
    appendString(out, n->kindName());
    out += ", \"member\": ";
    appendString(out, memberName(n));
    out += ", \"selector\": ";
    appendString(out, selectorName(n));
    out += ", \"tag\": " + std::to_string(n->getTag());
    out += std::string(", \"visible\": ") + (n->isVisible() ? "true" : "false");
    out += ", \"x\": ";
    appendNumber(out, n->getPositionX());
    out += ", \"y\": ";
    appendNumber(out, n->getPositionY());
    out += ", \"scale\": ";
    appendNumber(out, n->getScale());
    out += ", \"rotation\": ";
    appendNumber(out, n->getRotation());
    out += ", \"opacity\": " + std::to_string(n->getOpacity());
    out += ", \"frame\": ";
    appendString(out, frameName(n));
    const auto& children = n->getChildren();
    if (children.empty()) {
        out += ", \"children\": []}";
        return;
    }
    out += ", \"children\": [\n";
    for (size_t i = 0; i < children.size(); ++i) {
        dumpNode(children[i], out, depth + 1);
        out += i + 1 < children.size() ? ",\n" : "\n";
    }
    out += pad + "]}";
}

}  // namespace

std::string dumpTree(const engine::Node* root) {
    if (!root) return "null\n";
    std::string out;
    dumpNode(root, out, 0);
    out += "\n";
    return out;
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
