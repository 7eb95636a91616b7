/*
 * Draws a string as one textured quad, using a texture from a shared text cache, and turns font
 * names into font files. Setters run relayout(), which resolves the font, requests a texture for
 * the current pixels per point and sets the content size. Without a backend, or after the drawing
 * context was recreated, the label is marked dirty instead, and visit() lays it out before
 * drawing.
 */
#include "engine/Label.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/Caches.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"

namespace engine {

namespace {
float currentPixelsPerPoint() {
    float ppp = Director::instance().pixelsPerPoint();
    return ppp > 0 ? ppp : 1.f;
}
// Posted when the drawing context was recreated: every texture's pixels are gone.
const char* const kContextRecreated = "event_come_to_foreground";
// The bundled CJK font (copied into the resource tree by the build).
const char* const kDefaultFont = "fonts/NotoSansCJK-Bold.ttc";
}  // namespace

// ---------------------------------------------------------------- FontAliases

FontAliases::FontAliases() {
    aliases_["default"] = kDefaultFont;
    aliases_["HiraKakuProN-W6"] = kDefaultFont;
}

FontAliases& FontAliases::instance() {
    static FontAliases f;
    return f;
}

void FontAliases::set(const std::string& name, const std::string& path) {
    aliases_[name] = path;
}

// Tries the alias, then the name as a path, then the "default" alias, then the font directory;
// returns an empty string if all fail. A known alias whose file is missing goes straight to the
// directory, without trying "default".
std::string FontAliases::resolve(const std::string& name) const {
    namespace fs = std::filesystem;
    auto locate = [](const std::string& path) -> std::string {
        if (path.empty()) return {};
        if (path.front() == '/') {
            // The error_code form reports a bad path as false instead of throwing.
            std::error_code ec;
            return fs::is_regular_file(path, ec) ? path : std::string();
        }
        return Resources::instance().fullPath(path);
    };
    auto it = aliases_.find(name);
    if (it == aliases_.end()) {
        // A font file named directly ("fonts/x.ttf") is taken as it is.
        if (std::string p = locate(name); !p.empty() && fs::path(name).has_extension()) return p;
        it = aliases_.find("default");
    }
    if (it != aliases_.end())
        if (std::string p = locate(it->second); !p.empty()) return p;
    // Fall back to any font the resource tree carries.
    std::string dir = Resources::instance().fullPath("fonts");
    if (dir.empty()) return {};
    std::vector<std::string> found;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (ext == ".ttf" || ext == ".ttc" || ext == ".otf") found.push_back(e.path().string());
    }
    if (found.empty()) return {};
    // Directory order is unspecified; sorting makes the fallback font the same on each run.
    std::sort(found.begin(), found.end());
    return found.front();
}

// ---------------------------------------------------------------- Label

Label::Label() {
    anchor_ = Vec2(0.5f, 0.5f);
    NotificationCenter::instance().addObserver(this, kContextRecreated, [this](Ref*) {
        // The shared texts may be gone with the old context: every label lays its text out
        // anew when next drawn (after all labels have heard, so none takes a stale one).
        TextTextureCache::instance().removeAll();
        tex_.reset();
        dirty_ = true;
    });
}

Label::~Label() {
    // The observer captures this, so it must not outlive the label.
    NotificationCenter::instance().removeAllObservers(this);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     Size dimensions, TextAlign align) {
    Label* l = make<Label>();
    if (!l) return nullptr;
    // Fields are set directly, so the text is laid out once rather than once per setter.
    l->text_ = text;
    l->font_ = fontName;
    l->size_ = fontSize;
    l->dims_ = dimensions;
    l->align_ = align;
    l->relayout();
    return l;
}

void Label::setString(const std::string& text) {
    // An unchanged text still goes through while dirty_ is set, so that a pending layout is done;
    // the other setters follow the same rule.
    if (text == text_ && !dirty_) return;
    text_ = text;
    relayout();
}

void Label::setFontName(const std::string& f) {
    if (f == font_ && !dirty_) return;
    font_ = f;
    relayout();
}

void Label::setFontSize(float s) {
    if (s == size_ && !dirty_) return;
    size_ = s;
    relayout();
}

void Label::setAlignment(TextAlign a) {
    if (a == align_ && !dirty_) return;
    align_ = a;
    relayout();
}

void Label::setDimensions(Size d) {
    if (d == dims_ && !dirty_) return;
    dims_ = d;
    relayout();
}

void Label::relayout() {
    Director& dir = Director::instance();
    GraphicsBackend* backend = dir.backend();
    const float ppp = currentPixelsPerPoint();
    Size textSize;
    // The old texture stays held during the lookup, so if the cache answers with the same one, the
    // comparison below sees it and nothing is released.
    RefPtr<Texture> was = std::move(tex_);
    if (!backend) {
        dirty_ = true;  // laid out once a backend is there
    } else {
        // Cleared even if the steps below fail, so a missing font does not warn again on every
        // frame; a changed property or scale tries again.
        dirty_ = false;
        layoutPixelsPerPoint_ = ppp;
        if (!text_.empty() && size_ > 0) {
            TextRequest req;
            req.text = text_;
            req.fontPath = FontAliases::instance().resolve(font_);
            // Points become pixels here: size 20 at 1.5 pixels per point asks for 30, and a width
            // of 100 wraps at 150.
            req.pixelSize = size_ * ppp;
            req.wrapWidth = dims_.width > 0 ? int(dims_.width * ppp) : 0;
            req.align = align_;
            if (req.fontPath.empty()) {
                ENGINE_WARN("Label: no font file for \"%s\"", font_.c_str());
            } else if (Texture* t = TextTextureCache::instance().get(*backend, req, ppp)) {
                tex_ = t;
                textSize = t->contentSize();
            } else {
                ENGINE_WARN("Label: cannot lay out text in font %s", req.fontPath.c_str());
            }
        }
    }
    if (was && was.get() != tex_.get()) {
        const Texture* old = was.get();
        was.reset();  // let go before asking the cache
        TextTextureCache::instance().release(old);
    }
    // A fixed width with no height grows with the text: 200 by 0 around text 30 high gives 200 by
    // 30. Without a width, the height is ignored.
    if (dims_.width > 0)
        setContentSize(Size(dims_.width, dims_.height > 0 ? dims_.height : textSize.height));
    else
        setContentSize(textSize);
}

void Label::visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) {
    // Must precede the base visit, because it can change the content size and texture used there.
    // Hidden labels wait until they are shown.
    if (visible_ && (dirty_ || layoutPixelsPerPoint_ != currentPixelsPerPoint())) relayout();
    Node::visit(r, parentWorld, parentOpacity);
}

void Label::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (!tex_ || opacity == 0) return;
    const Size box = getContentSize();
    const Size ts = tex_->contentSize();
    float x = 0;
    // Without a fixed width the box fits the text and there is nothing to align. In a box 200
    // wide, text 120 wide starts at 40 centred and at 80 when right-aligned.
    if (dims_.width > 0) {
        if (align_ == TextAlign::Center)
            x = (box.width - ts.width) / 2;
        else if (align_ == TextAlign::Right)
            x = box.width - ts.width;
    }
    // Text in a taller box starts at its top.
    float y = box.height - ts.height;
    // With a fixed height of 50, text 30 high sits at y = 20; without one it sits at 0.
    if (dims_.height <= 0) y = 0;
    Color4B c{color_.r, color_.g, color_.b, opacity};
    r.drawTexturedQuad(tex_.get(), world, Rect(x, y, ts.width, ts.height), Rect(0, 0, 1, 1), false,
                       c);
}

}  // namespace engine
