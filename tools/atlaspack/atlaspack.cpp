// Build-time art tool.
//
//   atlaspack atlas <out.plist> <frames-root> <frame.svg>...
//       Renders every SVG at 2 pixels per point, packs them on shelves with 2 px of padding and
//       writes <out.png> (next to the plist, same stem) and the frame list <out.plist>. A frame's
//       name is its SVG path below <frames-root> with ".svg" replaced by ".png".
//   atlaspack render <in.svg> <out.png|out.jpg>
//       Renders one SVG at 2 pixels per point into a picture.
//   atlaspack icon <in.svg> <out.png> <pixels>
//       Renders one square SVG scaled to a square picture of that many pixels (desktop icons).
//
// An SVG's width and height attributes are its size in design points. Output files are written
// next to their final name and renamed into place, so an interrupted build never leaves a
// half-written picture behind.
#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>
#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

void writeSurface(cairo_surface_t* surface, const fs::path& out) {
    fs::create_directories(out.parent_path());
    fs::path tmp = temporaryBeside(out);
    std::string ext = out.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    if (ext == ".jpg" || ext == ".jpeg") {
        int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        // JPEG has no alpha: the picture was drawn on white, take its colour channels.
        cairo_surface_flush(surface);
        GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
        if (pixbuf) {
            const unsigned char* src = cairo_image_surface_get_data(surface);
            int sstride = cairo_image_surface_get_stride(surface);
            guchar* dst = gdk_pixbuf_get_pixels(pixbuf);
            int dstride = gdk_pixbuf_get_rowstride(pixbuf);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint32_t px = *reinterpret_cast<const uint32_t*>(src + y * sstride + x * 4);
                    guchar* d = dst + y * dstride + x * 3;
                    d[0] = (px >> 16) & 0xff;
                    d[1] = (px >> 8) & 0xff;
                    d[2] = px & 0xff;
                }
        }
        GError* error = nullptr;
        bool ok = pixbuf &&
                  gdk_pixbuf_save(pixbuf, tmp.c_str(), "jpeg", &error, "quality", "92", nullptr);
        if (pixbuf) g_object_unref(pixbuf);
        if (!ok) {
            std::string msg = error ? error->message : "unknown error";
            if (error) g_error_free(error);
            fail("cannot write " + out.string() + ": " + msg);
        }
    } else if (cairo_surface_write_to_png(surface, tmp.c_str()) != CAIRO_STATUS_SUCCESS) {
        fail("cannot write " + out.string());
    }
    moveIntoPlace(tmp, out);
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

int atlasCommand(int argc, char** argv) {
    if (argc < 4) fail("usage: atlaspack atlas <out.plist> <frames-root> <frame.svg>...");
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
    writeSurface(sheet, pngPath);
    cairo_surface_destroy(sheet);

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
int renderInto(Art& a, const fs::path& out) {
    cairo_surface_t* surface = newSurface(a.width, a.height);
    cairo_t* cr = cairo_create(surface);
    std::string ext = out.extension().string();
    if (ext == ".jpg" || ext == ".jpeg") {  // no alpha in a JPEG: draw on white
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    draw(cr, a);
    cairo_destroy(cr);
    writeSurface(surface, out);
    cairo_surface_destroy(surface);
    g_object_unref(a.handle);
    return 0;
}

int renderCommand(int argc, char** argv) {
    if (argc != 4) fail("usage: atlaspack render <in.svg> <out.png|out.jpg>");
    Art a;
    a.source = argv[2];
    load(a);
    return renderInto(a, argv[3]);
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
    if (cmd == "icon") return iconCommand(argc, argv);
    std::fprintf(stderr,
                 "usage: atlaspack atlas <out.plist> <frames-root> <frame.svg>...\n"
                 "       atlaspack render <in.svg> <out.png|out.jpg>\n"
                 "       atlaspack icon <in.svg> <out.png> <pixels>\n");
    return 2;
}
