#pragma once
// Text layout with stb_truetype: lines broken as WebLineBreak says, the font at `pixelSize` pixels
// to the em, lines one line-skip apart (ascent - descent + line gap), left/centre/right alignment,
// white glyphs on transparent. Collections (.ttc) use their first face. Font files are read once
// and kept.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace backends {

class WebText {
  public:
    /// Points the game's font names ("HiraKakuProN-W6", "default") at the font the resource
    /// tree carries (fonts/NotoSansCJK-subset.otf, the page's cut-down font, else
    /// fonts/NotoSansCJK.ttc, else fonts/NotoSansCJK-Bold.ttc, else the first font file in
    /// fonts/ by name). Returns the path chosen, "" when there is none (with a warning).
    static std::string registerBundledFont(const std::string& resourceRoot);

    WebText();
    ~WebText();
    WebText(const WebText&) = delete;
    WebText& operator=(const WebText&) = delete;

    /// See GraphicsBackend::renderText. False when the font file cannot be read or parsed.
    bool render(const engine::TextRequest& req, engine::Image& out);

  private:
    struct Face;
    Face* face(const std::string& path);
    std::map<std::string, std::unique_ptr<Face>> faces_;
    std::map<std::string, bool> failed_;
};

}  // namespace backends
