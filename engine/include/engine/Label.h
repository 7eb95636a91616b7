#pragma once
// A text label: UTF-8 text in a named font at a size in points, coloured, aligned, optionally
// wrapped to a width. The text is laid out by the backend into a texture when it changes.
// Font names go through FontAliases ("HiraKakuProN-W6" names a bundled CJK font).
#include <map>
#include <string>

#include "engine/Backend.h"
#include "engine/Node.h"

namespace engine {

class Label : public Node {
  public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         Size dimensions = {}, TextAlign align = TextAlign::Left);
    Label();
    ~Label() override;
    const char* kindName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& f);
    const std::string& getFontName() const { return font_; }
    void setFontSize(float s);
    float getFontSize() const { return size_; }
    void setAlignment(TextAlign a);
    TextAlign getAlignment() const { return align_; }
    /// Wrap width and box; zero width = one line per '\n', content size from the text.
    void setDimensions(Size d);

    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;
    void visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) override;

  private:
    void relayout();
    std::string text_, font_;
    float layoutPixelsPerPoint_ = 0;  // the Director's pixels per point at the last layout
    float size_ = 24;
    TextAlign align_ = TextAlign::Left;
    Size dims_;
    bool dirty_ = true;
    RefPtr<Texture> tex_;
};

/// Maps font names to font files below the resource root (or absolute paths).
class FontAliases {
  public:
    static FontAliases& instance();
    void set(const std::string& name, const std::string& path);
    /// Resolved absolute path for a font name; unknown names use the default alias "default".
    /// When the aliased file is missing, the first font file in the resource tree's fonts/
    /// folder is used; "" when there is none.
    std::string resolve(const std::string& name) const;

  private:
    FontAliases();
    std::map<std::string, std::string> aliases_;
};

}  // namespace engine
