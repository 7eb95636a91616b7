#pragma once
// The text of a layout file parsed into plain values (docs/layout-format.md). No nodes are made
// here and nothing outside the text is looked at, so the layout checker and the fuzz target use
// it as it is; LayoutReader turns a parsed document into a node tree.
//
// parseLayout() never throws and bounds everything it allocates by the limits below, whatever
// the bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine::layout {

// Limits (docs/layout-format.md, "Errors and limits").
inline constexpr size_t kMaxFileBytes = 1u << 20;
inline constexpr size_t kMaxLineBytes = 4096;
inline constexpr int kMaxDepth = 32;
inline constexpr int kMaxNodes = 4096;
inline constexpr int kMaxTimelines = 256;
inline constexpr int kMaxKeyframes = 65536;
inline constexpr double kMaxCoord = 100000;
inline constexpr double kMaxLabelBox = 4096;
inline constexpr double kMaxFontSize = 1000;
inline constexpr double kMaxTime = 3600;
inline constexpr int64_t kMaxInt = 1000000000;

/// A length in points, or a fraction of the parent's width or height.
struct Coord {
    double value = 0;
    bool percent = false;
    /// Points, given the parent's extent along this axis.
    float resolve(float parentExtent) const {
        return percent ? float(value / 100.0 * parentExtent) : float(value);
    }
};

enum class Corner { BottomLeft, BottomRight, TopLeft, TopRight, Top, Bottom, Left, Right, Center };

struct Position {
    Corner corner = Corner::BottomLeft;
    Coord x, y;
    /// The point in the parent's space, given the parent's content size.
    Vec2 resolve(Size parent) const;
};

/// A picture: an atlas frame name, or an image file (isImage).
struct Picture {
    std::string name;
    bool isImage = false;
    int line = 0;
};

struct ColorSpec {
    uint8_t r = 255, g = 255, b = 255;
};

enum class Align { Left, Center, Right };

struct NodeSpec {
    std::string kind;       // "node", "layer", ..., or "class"
    std::string className;  // kind "class": the registered class name
    std::string id;
    int line = 0;

    // every node
    std::optional<Position> pos;
    std::optional<std::pair<Coord, Coord>> size;
    std::optional<Vec2> anchor;
    std::optional<float> scaleX, scaleY, rotation;
    std::optional<int> tag, z;
    std::optional<bool> visible, cascadeOpacity, ignoreAnchor;
    std::optional<ColorSpec> color;
    std::optional<int> opacity;
    std::string member;
    int memberLine = 0;
    std::string selector;  // menuitem, controlbutton
    int selectorLine = 0;

    // sprite, nineslice
    std::optional<Picture> picture;
    bool flipX = false, flipY = false;
    // nineslice, controlbutton: insets left, top, right, bottom
    std::optional<std::vector<float>> insets;

    // label
    std::optional<std::string> text, font;
    std::optional<float> fontSize;
    std::optional<Align> align;
    std::optional<std::pair<float, float>> dimensions;

    // menuitem: normal, selected, disabled; controlbutton: normal, highlighted, disabled
    std::optional<Picture> states[3];
    std::optional<bool> enabled;

    // controlbutton
    std::optional<std::pair<float, float>> preferredSize;
    std::optional<std::string> title, titleFont;
    std::optional<float> titleSize;
    std::optional<ColorSpec> titleColor;
    std::optional<bool> zoomOnTouch;

    std::vector<NodeSpec> children;
};

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible, Frame, Sound };
/// Same order as engine::Ease.
enum class KeyEase { Linear, In, Out, InOut, BackOut, BounceOut };

struct KeySpec {
    double time = 0;  // seconds
    int line = 0;
    KeyEase ease = KeyEase::Linear;
    Position position;   // position
    float a = 0, b = 0;  // scale x/y, rotation, opacity (a)
    bool flag = false;   // visible
    std::string frame;   // frame
    std::string sound;   // sound: the effect played when the key is reached
};

struct TrackSpec {
    std::string target;  // node id ("root" = the root)
    TrackProperty property = TrackProperty::Position;
    int line = 0;
    std::vector<KeySpec> keys;
};

struct TimelineSpec {
    std::string name;
    bool autoplay = false;
    double length = 0;  // seconds; the last key's time unless given
    int line = 0;
    std::vector<TrackSpec> tracks;
};

struct AtlasSpec {
    std::string plist, texture;  // texture "" = from the plist's metadata
    int line = 0;
};

struct Document {
    std::vector<AtlasSpec> atlases;
    NodeSpec root;
    std::vector<TimelineSpec> timelines;
    int nodeCount = 0;
};

struct ParseError {
    int line = 0;  // 0 = the file as a whole
    std::string what;
};

/// Parses a whole file. On failure `err` says where and what, and `out` is unspecified.
bool parseLayout(const std::string& text, Document& out, ParseError& err);

/// Walks the tree depth-first, parents before children.
template <class F>
void forEachNode(const NodeSpec& n, F&& f) {
    f(n);
    for (const NodeSpec& c : n.children) forEachNode(c, f);
}

const char* trackPropertyName(TrackProperty p);

}  // namespace engine::layout
