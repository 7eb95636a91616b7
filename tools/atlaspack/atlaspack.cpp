// Build-time art tool.
//
//   atlaspack atlas [--half <half.png>] <out.plist> <frames-root> <frame.svg>...
//       Renders every SVG at 2 pixels per point, packs them on shelves with 2 px of padding and
//       writes <out.png> (next to the plist, same stem) and the frame list <out.plist>. A frame's
//       name is its SVG path below <frames-root> with ".svg" replaced by ".png".
//   atlaspack render [--half <half>] <in.svg> <out.png|out.jpg>
//       Renders one SVG at 2 pixels per point into a picture.
//   atlaspack prepare [--half <half>] <in.png|in.jpg> <out.png|out.jpg>
//       Prepares a picture made elsewhere the way rendered ones are (below).
//   atlaspack icon <in.svg> <out.png> <pixels>
//       Renders one square SVG scaled to a square picture of that many pixels (desktop icons).
//
// Pictures are written ready to upload, so that the game does no pixel work when it loads them:
// the fully transparent pixels next to visible ones carry their neighbours' colour (two pixels
// deep, as the game's own edge bleeding), so that filtering draws no dark rim; a picture with no
// transparent pixel at all is written without an alpha channel, which tells the game it is
// opaque; and with --half, the half-size picture (halved with the game's own filter, then bled)
// is written to <half> for the screens that never sample the full size.
//
// An SVG's width and height attributes are its size in design points. Output files are written
// next to their final name and renamed into place, so an interrupted build never leaves a
// half-written picture behind.
#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>
#include <plist/plist.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/TexturePrep.h"
#include "engine/ImageHalving.h"

namespace fs = std::filesystem;

namespace {

constexpr double kPixelsPerPoint = 2.0;
constexpr int kPadding = 2;
constexpr int kMaxAtlasWidth = 4096;

struct Art {
    std::string name;  // frame name ("ui/hand.png") or the file it came from
    fs::path source;
    RsvgHandle* handle = nullptr;
    int width = 0;  // pixels
    int height = 0;
    int x = 0;
    int y = 0;
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "atlaspack: %s\n", what.c_str());
    std::exit(1);
}

// Opens an SVG and works out its pixel size from its width/height in points.
void load(Art& art) {
    GError* error = nullptr;
    art.handle = rsvg_handle_new_from_file(art.source.c_str(), &error);
    if (!art.handle) {
        std::string msg = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        fail(art.source.string() + ": cannot read SVG: " + msg);
    }
    rsvg_handle_set_dpi(art.handle, 96.0);
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(art.handle, &w, &h)) {
        gboolean hasViewBox = FALSE;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(art.handle, nullptr, nullptr, nullptr, nullptr,
                                             &hasViewBox, &viewBox);
        if (!hasViewBox) fail(art.source.string() + ": needs width and height (in points)");
        w = viewBox.width;
        h = viewBox.height;
    }
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192)
        fail(art.source.string() + ": unusable size " + std::to_string(w) + "x" +
             std::to_string(h));
    art.width = static_cast<int>(std::ceil(w * kPixelsPerPoint - 1e-6));
    art.height = static_cast<int>(std::ceil(h * kPixelsPerPoint - 1e-6));
}

void draw(cairo_t* cr, const Art& art) {
    RsvgRectangle viewport{double(art.x), double(art.y), double(art.width), double(art.height)};
    cairo_save(cr);
    cairo_rectangle(cr, art.x, art.y, art.width, art.height);
    cairo_clip(cr);
    GError* error = nullptr;
    if (!rsvg_handle_render_document(art.handle, cr, &viewport, &error)) {
        std::string msg = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        fail(art.source.string() + ": cannot render: " + msg);
    }
    cairo_restore(cr);
}

fs::path temporaryBeside(const fs::path& out) {
    return out.parent_path() / ("." + out.filename().string() + ".tmp");
}

void moveIntoPlace(const fs::path& tmp, const fs::path& out) {
    std::error_code ec;
    fs::rename(tmp, out, ec);
    if (ec) fail("cannot write " + out.string() + ": " + ec.message());
}

// The surface's pixels as straight (not premultiplied) RGBA, rounded as cairo's own PNG
// writer rounds them.
engine::Image pixelsOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    engine::Image img;
    img.width = cairo_image_surface_get_width(surface);
    img.height = cairo_image_surface_get_height(surface);
    img.rgba.resize(size_t(img.width) * img.height * 4);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint32_t px = *reinterpret_cast<const uint32_t*>(src + size_t(y) * stride + x * 4);
            const unsigned a = px >> 24;
            uint8_t* d = &img.rgba[(size_t(y) * img.width + x) * 4];
            if (a == 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            const unsigned c[3] = {(px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff};
            for (int k = 0; k < 3; ++k) d[k] = uint8_t((c[k] * 255 + a / 2) / a);
            d[3] = uint8_t(a);
        }
    return img;
}

bool isOpaque(const engine::Image& img) {
    for (size_t i = 3; i < img.rgba.size(); i += 4)
        if (img.rgba[i] != 255) return false;
    return true;
}

bool isJpeg(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    return ext == ".jpg" || ext == ".jpeg";
}

void writeJpeg(const engine::Image& img, const fs::path& out, const fs::path& tmp) {
    // JPEG has no alpha: the picture was drawn on white, take its colour channels.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, img.width, img.height);
    if (pixbuf) {
        guchar* dst = gdk_pixbuf_get_pixels(pixbuf);
        int dstride = gdk_pixbuf_get_rowstride(pixbuf);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                std::copy_n(&img.rgba[(size_t(y) * img.width + x) * 4], 3,
                            dst + size_t(y) * dstride + x * 3);
    }
    GError* error = nullptr;
    bool ok =
        pixbuf && gdk_pixbuf_save(pixbuf, tmp.c_str(), "jpeg", &error, "quality", "92", nullptr);
    if (pixbuf) g_object_unref(pixbuf);
    if (!ok) {
        std::string msg = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        fail("cannot write " + out.string() + ": " + msg);
    }
}

void writePng(const engine::Image& img, const fs::path& out, const fs::path& tmp) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(img.width);
    png.height = png_uint_32(img.height);
    std::vector<uint8_t> rgb;
    const void* data = img.rgba.data();
    if (isOpaque(img)) {  // no alpha channel: the game reads that as "opaque"
        png.format = PNG_FORMAT_RGB;
        rgb.resize(size_t(img.width) * img.height * 3);
        for (size_t i = 0, n = size_t(img.width) * img.height; i < n; ++i)
            std::copy_n(&img.rgba[i * 4], 3, &rgb[i * 3]);
        data = rgb.data();
    } else {
        png.format = PNG_FORMAT_RGBA;
    }
    if (!png_image_write_to_file(&png, tmp.c_str(), 0, data, 0, nullptr))
        fail("cannot write " + out.string() + ": " + png.message);
}

// Writes a picture ready to upload (see the top of this file); `img` is bled on the way.
void writePicture(engine::Image& img, const fs::path& out) {
    if (!out.parent_path().empty()) fs::create_directories(out.parent_path());
    fs::path tmp = temporaryBeside(out);
    if (isJpeg(out)) {
        writeJpeg(img, out, tmp);
    } else {
        backends::bleedEdges(img);
        writePng(img, out, tmp);
    }
    moveIntoPlace(tmp, out);
}

// Writes `full` (bled on the way) and, when `half` is named, its half-size picture.
void writePictures(engine::Image& full, const fs::path& out, const fs::path& half) {
    // Halving weighs colours by alpha, so it gives the same picture before or after bleeding.
    if (!half.empty()) {
        engine::Image small = engine::halveImage(full);
        writePicture(small, half);
    }
    writePicture(full, out);
}

cairo_surface_t* newSurface(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
        fail("cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " picture");
    return s;
}

// Shelf packing: tallest first, rows left to right. Returns the atlas height for `width`.
int packShelves(std::vector<Art*>& arts, int width) {
    int x = kPadding, y = kPadding, shelf = 0;
    for (Art* a : arts) {
        if (x + a->width + kPadding > width && x > kPadding) {
            y += shelf + kPadding;
            x = kPadding;
            shelf = 0;
        }
        a->x = x;
        a->y = y;
        x += a->width + kPadding;
        shelf = std::max(shelf, a->height);
    }
    return y + shelf + kPadding;
}

// Takes "--half <path>" from just after the command word, if it is there.
fs::path takeHalfOption(int& argc, char**& argv) {
    if (argc < 4 || std::string(argv[2]) != "--half") return {};
    fs::path half = argv[3];
    if (half.empty()) fail("--half needs a file name");
    // The command word stays where it was; the option is dropped.
    argv[3] = argv[1];
    argv += 2;
    argc -= 2;
    return half;
}

int atlasCommand(int argc, char** argv) {
    const fs::path half = takeHalfOption(argc, argv);
    if (argc < 4)
        fail("usage: atlaspack atlas [--half <half.png>] <out.plist> <frames-root> <frame.svg>...");
    fs::path plistPath = argv[2];
    fs::path root = fs::absolute(argv[3]).lexically_normal();
    fs::path pngPath = plistPath;
    pngPath.replace_extension(".png");

    std::vector<Art> arts;
    for (int i = 4; i < argc; ++i) {
        Art a;
        a.source = fs::absolute(argv[i]).lexically_normal();
        fs::path rel = a.source.lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..")
            fail(a.source.string() + " is not below " + root.string());
        rel.replace_extension(".png");
        a.name = rel.generic_string();
        load(a);
        arts.push_back(a);
    }
    if (arts.empty()) fail("an atlas needs at least one frame");
    std::sort(arts.begin(), arts.end(), [](const Art& l, const Art& r) { return l.name < r.name; });
    for (size_t i = 1; i < arts.size(); ++i)
        if (arts[i].name == arts[i - 1].name) fail("frame " + arts[i].name + " appears twice");

    std::vector<Art*> order;
    long long area = 0;
    int widest = 0;
    for (Art& a : arts) {
        order.push_back(&a);
        area += (long long)(a.width + kPadding) * (a.height + kPadding);
        widest = std::max(widest, a.width + 2 * kPadding);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Art* l, const Art* r) { return l->height > r->height; });

    // Try a few widths around the square root of the area and keep the smallest sheet.
    int base = std::max(widest, int(std::sqrt(double(area))));
    int bestWidth = 0, bestHeight = 0;
    long long bestArea = -1;
    for (double f : {1.0, 1.15, 1.3, 1.5, 1.75, 2.0, 2.5}) {
        int w = std::max(widest, int(base * f));
        w = std::min(std::max(w, widest), std::max(kMaxAtlasWidth, widest));
        w = (w + 3) / 4 * 4;
        int h = packShelves(order, w);
        long long a = (long long)w * h;
        // Prefer sheets that are not absurdly tall.
        if (h > 2 * w) a = a * 5 / 4;
        if (bestArea < 0 || a < bestArea) {
            bestArea = a;
            bestWidth = w;
            bestHeight = h;
        }
    }
    packShelves(order, bestWidth);

    cairo_surface_t* sheet = newSurface(bestWidth, bestHeight);
    cairo_t* cr = cairo_create(sheet);
    for (const Art& a : arts) draw(cr, a);
    cairo_destroy(cr);
    engine::Image pixels = pixelsOf(sheet);
    cairo_surface_destroy(sheet);
    writePictures(pixels, pngPath, half);

    // The frame list as the engine's sprite-frame cache reads it (format 2).
    auto rect = [](int x, int y, int w, int h) {
        return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) +
               "," + std::to_string(h) + "}}";
    };
    auto size = [](int w, int h) {
        return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
    };
    plist_t frames = plist_new_dict();
    for (const Art& a : arts) {
        plist_t f = plist_new_dict();
        plist_dict_set_item(f, "frame",
                            plist_new_string(rect(a.x, a.y, a.width, a.height).c_str()));
        plist_dict_set_item(f, "offset", plist_new_string("{0,0}"));
        plist_dict_set_item(f, "rotated", plist_new_bool(0));
        plist_dict_set_item(f, "sourceColorRect",
                            plist_new_string(rect(0, 0, a.width, a.height).c_str()));
        plist_dict_set_item(f, "sourceSize", plist_new_string(size(a.width, a.height).c_str()));
        plist_dict_set_item(frames, a.name.c_str(), f);
    }
    plist_t metadata = plist_new_dict();
    plist_dict_set_item(metadata, "format", plist_new_uint(2));
    plist_dict_set_item(metadata, "size", plist_new_string(size(bestWidth, bestHeight).c_str()));
    plist_dict_set_item(metadata, "textureFileName",
                        plist_new_string(pngPath.filename().string().c_str()));
    plist_t doc = plist_new_dict();
    plist_dict_set_item(doc, "frames", frames);
    plist_dict_set_item(doc, "metadata", metadata);
    char* xml = nullptr;
    uint32_t xmlLength = 0;
    plist_to_xml(doc, &xml, &xmlLength);
    plist_free(doc);
    if (!xml) fail("cannot write the frame list of " + plistPath.string());

    fs::path tmp = temporaryBeside(plistPath);
    {
        std::ofstream f(tmp, std::ios::binary);
        f.write(xml, xmlLength);
        if (!f) fail("cannot write " + plistPath.string());
    }
    plist_to_xml_free(xml);
    moveIntoPlace(tmp, plistPath);
    for (Art& a : arts) g_object_unref(a.handle);
    return 0;
}

// Draws one loaded SVG at its pixel size into `out` and lets go of it.
int renderInto(Art& a, const fs::path& out, const fs::path& half = {}) {
    cairo_surface_t* surface = newSurface(a.width, a.height);
    cairo_t* cr = cairo_create(surface);
    std::string ext = out.extension().string();
    if (ext == ".jpg" || ext == ".jpeg") {  // no alpha in a JPEG: draw on white
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    draw(cr, a);
    cairo_destroy(cr);
    engine::Image pixels = pixelsOf(surface);
    cairo_surface_destroy(surface);
    g_object_unref(a.handle);
    writePictures(pixels, out, half);
    return 0;
}

int renderCommand(int argc, char** argv) {
    const fs::path half = takeHalfOption(argc, argv);
    if (argc != 4) fail("usage: atlaspack render [--half <half>] <in.svg> <out.png|out.jpg>");
    Art a;
    a.source = argv[2];
    load(a);
    return renderInto(a, argv[3], half);
}

// A picture made by other means (a PNG or JPEG among the sources), prepared as rendered ones.
int prepareCommand(int argc, char** argv) {
    const fs::path half = takeHalfOption(argc, argv);
    if (argc != 4) fail("usage: atlaspack prepare [--half <half>] <in.png|in.jpg> <out>");
    GError* error = nullptr;
    GdkPixbuf* loaded = gdk_pixbuf_new_from_file(argv[2], &error);
    if (!loaded) {
        std::string msg = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        fail(std::string(argv[2]) + ": cannot read: " + msg);
    }
    GdkPixbuf* rgba = gdk_pixbuf_add_alpha(loaded, FALSE, 0, 0, 0);
    g_object_unref(loaded);
    if (!rgba || gdk_pixbuf_get_bits_per_sample(rgba) != 8)
        fail(std::string(argv[2]) + ": unusable");
    engine::Image pixels;
    pixels.width = gdk_pixbuf_get_width(rgba);
    pixels.height = gdk_pixbuf_get_height(rgba);
    pixels.rgba.resize(size_t(pixels.width) * pixels.height * 4);
    const guchar* src = gdk_pixbuf_read_pixels(rgba);
    const int stride = gdk_pixbuf_get_rowstride(rgba);
    for (int y = 0; y < pixels.height; ++y)
        std::copy_n(src + size_t(y) * stride, size_t(pixels.width) * 4,
                    &pixels.rgba[size_t(y) * pixels.width * 4]);
    g_object_unref(rgba);
    // Clear pixels keep no colour of their own: bleeding gives them their neighbours'.
    for (size_t i = 0; i < pixels.rgba.size(); i += 4)
        if (!pixels.rgba[i + 3]) pixels.rgba[i] = pixels.rgba[i + 1] = pixels.rgba[i + 2] = 0;
    writePictures(pixels, argv[3], half);
    return 0;
}

int iconCommand(int argc, char** argv) {
    if (argc != 5) fail("usage: atlaspack icon <in.svg> <out.png> <pixels>");
    Art a;
    a.source = argv[2];
    load(a);
    int size = std::atoi(argv[4]);
    if (size < 8 || size > 1024)
        fail(std::string("icon size ") + argv[4] + " is not 8..1024 pixels");
    if (a.width != a.height) fail(a.source.string() + ": an icon must be square");
    a.width = a.height = size;
    return renderInto(a, argv[3]);
}

}  // namespace

int main(int argc, char** argv) {
    std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "atlas") return atlasCommand(argc, argv);
    if (cmd == "render") return renderCommand(argc, argv);
    if (cmd == "prepare") return prepareCommand(argc, argv);
    if (cmd == "icon") return iconCommand(argc, argv);
    std::fprintf(
        stderr,
        "usage: atlaspack atlas [--half <half.png>] <out.plist> <frames-root> <frame.svg>...\n"
        "       atlaspack render [--half <half>] <in.svg> <out.png|out.jpg>\n"
        "       atlaspack prepare [--half <half>] <in.png|in.jpg> <out.png|out.jpg>\n"
        "       atlaspack icon <in.svg> <out.png> <pixels>\n");
    return 2;
}
