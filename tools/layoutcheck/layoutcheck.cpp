// layoutcheck: validates the layout files of a resource tree.
//
//   layoutcheck --resources DIR --contracts FILE [ccbi/name.ccbi ...]
//
// Without file arguments it checks every ccbi/*.ccbi below DIR. For each file: it parses; every
// atlas it names exists with its texture; every frame it names is in those atlases; every image
// exists; and the members, selectors and timelines of its custom class match the contract file
// (docs/layout-format.md, "Checking files"). Problems go to stderr as "FILE:LINE: what"; the
// exit status is 0 when there were none (warnings do not count), 1 otherwise, 2 on bad usage.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/LayoutParser.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;
using namespace engine::layout;

namespace {

// Totals for the whole run, raised by error() and warning(). Main derives the exit status from
// errors alone, so a problem has to go through error() to fail the run.
int errors = 0, warnings = 0;

void error(const std::string& file, int line, const std::string& what) {
    ++errors;
    if (line > 0)
        std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, what.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", file.c_str(), what.c_str());
}

void warning(const std::string& file, const std::string& what) {
    ++warnings;
    std::fprintf(stderr, "%s: warning: %s\n", file.c_str(), what.c_str());
}

// ------------------------------------------------------------------ contracts

struct Entry {
    std::string name, kind;  // kind: a node kind for members, menu|control for selectors
    // Lifts only the demand that the item be present; an optional member that is bound must still
    // have a fitting kind.
    bool optional = false;
    int line = 0;
};

// What one class expects of its layout, merged from all lines that start with its name, wherever
// they stand in the contract file.
struct Contract {
    std::vector<Entry> members, selectors, timelines;
    int line = 0;
};

// "class" is not among them, so a contract cannot ask for a custom class by kind; kindFits lets
// one pass as a node or layer.
const std::set<std::string> kMemberKinds = {"node",   "layer",     "colorlayer",
                                            "sprite", "nineslice", "label",
                                            "menu",   "menuitem",  "controlbutton"};

// Reads one entry per line. A bad line is reported and reading goes on, so one run can show
// several mistakes while the good lines still land in out.
bool readContracts(const std::string& path, std::map<std::string, Contract>& out) {
    std::ifstream in(path);
    if (!in) {
        error(path, 0, "cannot read the contract file");
        return false;
    }
    std::string text;
    int lineNo = 0;
    bool ok = true;
    while (std::getline(in, text)) {
        ++lineNo;
        // Cut before splitting into words, so a # starts a comment even in the middle of a word.
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        // The class comes into being with its first mention. A line holding just the name
        // therefore declares an empty contract, and any member or selector its layout binds is an
        // error.
        Contract& c = out[w[0]];
        if (!c.line) c.line = lineNo;
        if (w.size() == 1) continue;
        // Taken off before the word counts below, which leave it out: "Shop member title label
        // optional" is five words here and four at the member check.
        bool optional = w.back() == "optional";
        if (optional) w.pop_back();
        auto bad = [&](const std::string& why) {
            error(path, lineNo, why);
            ok = false;
        };
        if (w[1] == "member") {
            if (w.size() != 4)
                bad("a member entry is CLASS member NAME KIND [optional]");
            else if (!kMemberKinds.count(w[3]))
                bad("unknown member kind \"" + w[3] + "\"");
            else
                c.members.push_back({w[2], w[3], optional, lineNo});
        } else if (w[1] == "selector") {
            if (w.size() != 4)
                bad("a selector entry is CLASS selector NAME menu|control [optional]");
            else if (w[3] != "menu" && w[3] != "control")
                bad("a selector kind is menu or control");
            else
                c.selectors.push_back({w[2], w[3], optional, lineNo});
        } else if (w[1] == "timeline") {
            if (w.size() != 3)
                bad("a timeline entry is CLASS timeline NAME [optional]");
            else
                c.timelines.push_back({w[2], "", optional, lineNo});
        } else {
            bad("unknown entry \"" + w[1] + "\" (member, selector or timeline)");
        }
    }
    return ok;
}

// Does a node of kind `have` (a custom class counts as a layer) satisfy contract kind `want`?
bool kindFits(const std::string& want, const std::string& have) {
    if (want == "node") return true;
    // A custom class reports the kind "class" and is accepted here. The relation runs one way: a
    // contract asking for a colorlayer does not accept a plain layer.
    if (want == "layer")
        return have == "layer" || have == "colorlayer" || have == "menu" || have == "class";
    return want == have;
}

// ------------------------------------------------------------------ atlases

struct Atlas {
    // Stays false until plist, frames and texture have all been checked; frames is filled only at
    // that point.
    bool ok = false;
    std::set<std::string> frames;
};

// Lets layouts that share an atlas load it once. References handed out by loadAtlas stay valid
// because later inserts into a std::map do not move its elements.
std::map<std::string, Atlas> atlasCache;

const Atlas& loadAtlas(const AtlasSpec& a, const std::string& file) {
    // The texture is part of the key, since the same plist paired with another texture can pass or
    // fail on its own.
    std::string key = a.plist + "|" + a.texture;
    auto it = atlasCache.find(key);
    if (it != atlasCache.end()) {
        // The cause was printed at first use; this adds an error at the place where the current
        // file names the atlas.
        if (!it->second.ok)
            error(file, a.line, "atlas \"" + a.plist + "\" is unusable (see above)");
        return it->second;
    }
    // Inserted before the checks, so each early return below leaves a cached failure with no
    // frames.
    Atlas& at = atlasCache[key];
    auto& res = engine::Resources::instance();
    if (!res.exists(a.plist)) {
        error(file, a.line, "missing atlas \"" + a.plist + "\"");
        return at;
    }
    std::optional<engine::PlistValue> p = engine::PlistValue::load(a.plist);
    if (!p || !p->isDict() || !(*p)["frames"].isDict()) {
        error(file, a.line, "atlas \"" + a.plist + "\" is not an atlas property list");
        return at;
    }
    std::string texture = a.texture;
    // A texture named in the plist counts from the plist's folder: ui/a.plist naming b.png gives
    // ui/b.png. With no name, the last six characters are replaced, giving ui/a.png.
    if (texture.empty()) {
        std::string dir =
            a.plist.find('/') == std::string::npos ? "" : a.plist.substr(0, a.plist.rfind('/') + 1);
        std::string name = (*p)["metadata"]["textureFileName"].asString();
        texture = name.empty()
                      ? a.plist.substr(0, a.plist.size() - (a.plist.size() > 6 ? 6 : 0)) + ".png"
                      : dir + name;
    }
    if (!res.exists(texture)) {
        error(file, a.line, "atlas \"" + a.plist + "\": missing texture \"" + texture + "\"");
        return at;
    }
    for (const auto& [name, v] : (*p)["frames"].dict()) at.frames.insert(name);
    at.ok = true;
    return at;
}

// ------------------------------------------------------------------ one file

void checkFile(const std::string& rel, const std::map<std::string, Contract>& contracts,
               std::set<std::string>& classesSeen) {
    // Problems that prevent parsing end the check at once. After a successful parse they are
    // collected without stopping, first the resources, then the contract of the root class.
    auto& res = engine::Resources::instance();
    std::string full = res.fullPath(rel);
    std::error_code ec;
    if (full.empty() || fs::is_directory(full, ec)) {
        error(rel, 0, "missing file");
        return;
    }
    if (fs::file_size(full, ec) > kMaxFileBytes) {
        error(rel, 0, "file larger than 1 MiB");
        return;
    }
    std::optional<std::string> text = res.read(rel, kMaxFileBytes);
    if (!text) {
        error(rel, 0, "unreadable file");
        return;
    }
    Document doc;
    ParseError perr;
    if (!parseLayout(*text, doc, perr)) {
        error(rel, perr.line, perr.what);
        return;
    }

    // Union over all atlases of the file: a frame is found if any of them has it. An unusable
    // atlas adds nothing, so its frames are reported too.
    std::set<std::string> frames;
    for (const AtlasSpec& a : doc.atlases) {
        const Atlas& at = loadAtlas(a, rel);
        frames.insert(at.frames.begin(), at.frames.end());
    }
    // Covers both forms of a picture: an image is looked up as a resource of its own, anything
    // else as a frame in the set above. A node without a picture passes.
    auto picture = [&](const std::optional<Picture>& p) {
        if (!p) return;
        if (p->isImage) {
            if (!res.exists(p->name)) error(rel, p->line, "missing image \"" + p->name + "\"");
        } else if (!frames.count(p->name)) {
            error(rel, p->line, "frame \"" + p->name + "\" is not in the atlases this file names");
        }
    };

    // Gathered from the whole tree before any comparison, because a missing member can only be
    // known once every node has been visited.
    struct Bound {
        std::string name, kind;
        int line;
    };
    std::vector<Bound> members, selectors;
    forEachNode(doc.root, [&](const NodeSpec& n) {
        picture(n.picture);
        for (const auto& s : n.states) picture(s);
        if (!n.member.empty()) members.push_back({n.member, n.kind, n.memberLine});
        // Translated to the two words contracts use, so that the comparison below can match kinds
        // directly.
        if (!n.selector.empty())
            selectors.push_back(
                {n.selector, n.kind == "menuitem" ? "menu" : "control", n.selectorLine});
    });
    for (const TimelineSpec& t : doc.timelines)
        for (const TrackSpec& tr : t.tracks)
            if (tr.property == TrackProperty::Sound) {
                // Sound and frame keys name resources and are looked up; tracks of other
                // properties are passed over here.
                for (const KeySpec& k : tr.keys)
                    if (!res.exists(k.sound))
                        error(rel, k.line, "missing sound \"" + k.sound + "\"");
            } else if (tr.property == TrackProperty::Frame)
                for (const KeySpec& k : tr.keys)
                    if (!frames.count(k.frame))
                        error(rel, k.line,
                              "frame \"" + k.frame + "\" is not in the atlases this file names");

    // Contracts belong to the root's custom class. Any other root is finished here, with its
    // resources already checked.
    if (doc.root.kind != "class") return;
    const std::string& cls = doc.root.className;
    // Noted before the contract lookup; main compares this set with the contracts to find classes
    // that no layout uses.
    classesSeen.insert(cls);
    auto it = contracts.find(cls);
    if (it == contracts.end()) {
        warning(rel,
                "class " + cls + " has no entry in the contract file; its members are not checked");
        return;
    }
    const Contract& c = it->second;
    // First direction: whatever the layout binds must be declared. If a contract lists a name
    // twice, its first entry decides the kind.
    for (const Bound& b : members) {
        auto e = std::find_if(c.members.begin(), c.members.end(),
                              [&](const Entry& x) { return x.name == b.name; });
        if (e == c.members.end())
            error(rel, b.line, "member \"" + b.name + "\" is not in the contract of " + cls);
        else if (!kindFits(e->kind, b.kind))
            error(rel, b.line,
                  "member \"" + b.name + "\" is a " +
                      (b.kind == "class" ? "custom class" : b.kind) + "; " + cls + " expects a " +
                      e->kind);
    }
    // Opposite direction: whatever the contract requires must be bound. No node exists to point
    // at, so the message carries the root's line.
    for (const Entry& e : c.members)
        if (!e.optional && std::none_of(members.begin(), members.end(),
                                        [&](const Bound& b) { return b.name == e.name; }))
            error(rel, doc.root.line, cls + " needs member \"" + e.name + "\" (" + e.kind + ")");
    for (const Bound& b : selectors) {
        // Name and kind must both match. A menu selector onPlay does not meet a control entry
        // onPlay: it is reported as undeclared, and the required entry as missing.
        auto e = std::find_if(c.selectors.begin(), c.selectors.end(),
                              [&](const Entry& x) { return x.name == b.name && x.kind == b.kind; });
        if (e == c.selectors.end())
            error(rel, b.line,
                  b.kind + " selector \"" + b.name + "\" is not in the contract of " + cls);
    }
    for (const Entry& e : c.selectors)
        if (!e.optional && std::none_of(selectors.begin(), selectors.end(), [&](const Bound& b) {
                return b.name == e.name && b.kind == e.kind;
            }))
            error(rel, doc.root.line, cls + " needs " + e.kind + " selector \"" + e.name + "\"");
    // Timelines are compared in this direction only; a layout may have more of them than its
    // contract lists.
    for (const Entry& e : c.timelines)
        if (!e.optional && std::none_of(doc.timelines.begin(), doc.timelines.end(),
                                        [&](const TimelineSpec& t) { return t.name == e.name; }))
            error(rel, doc.root.line, cls + " needs timeline \"" + e.name + "\"");
}

int usage() {
    std::fprintf(stderr,
                 "usage: layoutcheck --resources DIR --contracts FILE [ccbi/name.ccbi ...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources, contractsPath;
    std::vector<std::string> files;
    // An option given last, without its value, falls through to the "--" test and ends in the
    // usage message, as does an unknown option.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--resources" && i + 1 < argc)
            resources = argv[++i];
        else if (a == "--contracts" && i + 1 < argc)
            contractsPath = argv[++i];
        else if (a.rfind("--", 0) == 0)
            return usage();
        else
            files.push_back(a);
    }
    if (resources.empty() || contractsPath.empty()) return usage();
    engine::Log::instance().setEcho(false);
    // Every lookup in loadAtlas and checkFile goes through this shared instance, so the root is
    // set before the first check.
    engine::Resources::instance().setRoot(resources);

    std::map<std::string, Contract> contracts;
    // The result can be ignored because each failure was already counted by error(); the files are
    // still checked against whatever was read.
    readContracts(contractsPath, contracts);

    // Looks only at the top level of ccbi. A missing folder is just a warning, so a tree without
    // layouts does not fail for that reason.
    if (files.empty()) {
        std::error_code ec;
        fs::path dir = fs::path(resources) / "ccbi";
        if (!fs::is_directory(dir, ec)) {
            warning(dir.string(), "no layout files yet");
        } else {
            for (const auto& e : fs::directory_iterator(dir, ec))
                if (e.path().extension() == ".ccbi")
                    files.push_back("ccbi/" + e.path().filename().string());
            if (ec) error(dir.string(), 0, "cannot list the layout files: " + ec.message());
        }
        std::sort(files.begin(), files.end());
    }
    std::set<std::string> classesSeen;
    for (const std::string& f : files) checkFile(f, contracts, classesSeen);

    // Skipped for a single file, where nearly every other class in the contracts would be reported
    // as unused. Classes with an empty contract are left out too.
    if (files.size() > 1)
        for (const auto& [cls, c] : contracts)
            if (!classesSeen.count(cls) &&
                (!c.members.empty() || !c.selectors.empty() || !c.timelines.empty()))
                warning(contractsPath, "no layout file has the class " + cls);

    std::fprintf(stderr, "layoutcheck: %zu file(s), %d error(s), %d warning(s)\n", files.size(),
                 errors, warnings);
    return errors ? 1 : 0;
}
