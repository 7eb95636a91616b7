#pragma once
// Text layout through SDL2_ttf: UTF-8 with '\n', greedy wrapping to a width (between words, and
// between any two CJK characters except before closing punctuation or after opening brackets),
// left/centre/right alignment, white glyphs on transparent.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Backend.h"

typedef struct _TTF_Font TTF_Font;

namespace backends {

class TextRenderer {
  public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// See GraphicsBackend::renderText. False when the font file cannot be opened.
    bool render(const engine::TextRequest& req, engine::Image& out);

    /// The lines `text` breaks into at `wrapWidth` pixels (0 = only at '\n'); false when the font
    /// is unusable. Exposed for tests.
    bool layoutLines(const engine::TextRequest& req, std::vector<std::string>& lines);

  private:
    /// The font file's one face, set to `pixelSize`; nullptr when it cannot be opened or sized.
    TTF_Font* font(const std::string& path, int pixelSize);
    struct OpenFont {
        TTF_Font* font;
        int pixelSize;  // the size it is set to now
    };
    std::map<std::string, OpenFont> fonts_;
    std::set<std::string> failed_;
    bool ready_ = false;
};

}  // namespace backends
