// Contact sheet of the built resource tree: every atlas frame and every picture in one labelled
// grid, for looking the art over in one go.
//
//   contactsheet <resources-dir> <out.png> [filter...]
//
// With filters only entries whose label contains one of them are drawn.
#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kCell = 220;  // picture area of one cell, pixels
constexpr int kLabel = 34;  // label band under it
// Upper bound only: with fewer entries main narrows the sheet, so 3 entries give a sheet 660
// pixels wide.
constexpr int kColumns = 10;

// Copying an entry copies just the surface pointer, and every frame of one atlas points at the
// same texture. No single entry may destroy its image.
struct Entry {
    std::string label;
    cairo_surface_t* image = nullptr;  // the whole texture or picture
    int x = 0, y = 0, w = 0, h = 0;    // part of it shown
};

// Decodes with gdk-pixbuf and repacks the pixels into a new cairo surface, which the caller
// receives. A file that cannot be decoded gives null, with the reason already printed.
cairo_surface_t* loadPicture(const fs::path& path) {
    GError* error = nullptr;
    GdkPixbuf* pb = gdk_pixbuf_new_from_file(path.c_str(), &error);
    if (!pb) {
        if (error) {
            std::fprintf(stderr, "contactsheet: %s: %s\n", path.c_str(), error->message);
            g_error_free(error);
        }
        return nullptr;
    }
    int w = gdk_pixbuf_get_width(pb), h = gdk_pixbuf_get_height(pb);
    int n = gdk_pixbuf_get_n_channels(pb), stride = gdk_pixbuf_get_rowstride(pb);
    bool alpha = gdk_pixbuf_get_has_alpha(pb);
    const guchar* src = gdk_pixbuf_get_pixels(pb);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* dst = cairo_image_surface_get_data(s);
    // Cairo chooses its own row length, which may differ from the pixbuf's, so source and target
    // rows are addressed with separate strides.
    int dstride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const guchar* p = src + y * stride + x * n;
            // Without an alpha channel there is no p[3] belonging to this pixel, so it counts as
            // opaque.
            unsigned a = alpha ? p[3] : 255;
            // ARGB32 is one native-endian word with alpha on top and colours premultiplied by it:
            // red 200 at alpha 128 is stored as 200 * 128 / 255 = 100.
            uint32_t px =
                (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
            *reinterpret_cast<uint32_t*>(dst + y * dstride + x * 4) = px;
        }
    }
    // The pixels were written behind cairo's back; this tells it to drop anything it has cached
    // for the surface.
    cairo_surface_mark_dirty(s);
    g_object_unref(pb);
    return s;
}

// "{{2,4},{30,40}}" gives x=2, y=4, w=30, h=40. When the text stops matching early the result is
// false and the remaining outputs keep their old values.
bool readRect(const std::string& s, int& x, int& y, int& w, int& h) {
    return std::sscanf(s.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) == 4;
}

// A missing node or one of another type reads as an empty string, so callers can pass a lookup
// result straight in. libplist hands out an allocated copy, which is freed here.
std::string plistString(plist_t node) {
    if (!node || plist_get_node_type(node) != PLIST_STRING) return "";
    char* v = nullptr;
    plist_get_string_val(node, &v);
    std::string out = v ? v : "";
    free(v);
    return out;
}

// Adds the frames of an atlas plist; returns the texture it names (empty when not an atlas).
fs::path addAtlas(const fs::path& root, const fs::path& plistPath, std::vector<Entry>& out) {
    std::ifstream f(plistPath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    plist_t doc = nullptr;
    plist_from_memory(bytes.data(), uint32_t(bytes.size()), &doc);
    if (!doc) return {};
    plist_t frames = plist_dict_get_item(doc, "frames");
    plist_t meta = plist_dict_get_item(doc, "metadata");
    // The empty path tells main that this plist claims no picture, so nothing gets left out of the
    // picture pass because of it.
    if (!frames || plist_get_node_type(frames) != PLIST_DICT) {
        plist_free(doc);
        return {};
    }
    std::string texName =
        plistString(meta ? plist_dict_get_item(meta, "textureFileName") : nullptr);
    // The texture name counts from the plist's own folder. Without one, ui/a.plist falls back to
    // ui/a.png.
    fs::path texPath =
        plistPath.parent_path() / (texName.empty() ? plistPath.stem().string() + ".png" : texName);
    cairo_surface_t* texture = loadPicture(texPath);
    if (texture) {
        std::string atlas = plistPath.lexically_relative(root).generic_string();
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(frames, &it);
        // Collected apart so that only this atlas's frames are sorted; entries of earlier atlases
        // keep their place.
        std::vector<Entry> mine;
        for (;;) {
            char* key = nullptr;
            plist_t val = nullptr;
            plist_dict_next_item(frames, it, &key, &val);
            // A null key marks the end of the dictionary. Otherwise the key is an allocated copy
            // that has to be freed on each round.
            if (!key) break;
            Entry e;
            e.label = atlas + " : " + key;
            e.image = texture;
            // With no "frame" string the rectangle stays all zero, and main then draws an empty
            // cell labelled "0x0 px".
            readRect(plistString(plist_dict_get_item(val, "frame")), e.x, e.y, e.w, e.h);
            mine.push_back(e);
            free(key);
        }
        free(it);
        std::sort(mine.begin(), mine.end(),
                  [](const Entry& a, const Entry& b) { return a.label < b.label; });
        out.insert(out.end(), mine.begin(), mine.end());
    }
    plist_free(doc);
    return texPath;
}

// The pattern makes transparent areas visible. Squares are cut at the right and bottom edges:
// main's 216 pixel area ends in a strip 6 wide.
void drawChecker(cairo_t* cr, int x, int y, int w, int h) {
    for (int j = 0; j < h; j += 10)
        for (int i = 0; i < w; i += 10) {
            bool dark = ((i / 10) + (j / 10)) % 2;
            cairo_set_source_rgb(cr, dark ? 0.80 : 0.90, dark ? 0.80 : 0.90, dark ? 0.82 : 0.92);
            cairo_rectangle(cr, x + i, y + j, std::min(10, w - i), std::min(10, h - j));
            cairo_fill(cr);
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: contactsheet <resources-dir> <out.png> [filter...]\n");
        return 2;
    }
    fs::path root = argv[1];
    std::vector<std::string> filters(argv + 3, argv + argc);
    if (!fs::is_directory(root)) {
        std::fprintf(stderr, "contactsheet: %s is not a folder\n", root.c_str());
        return 1;
    }
    std::vector<fs::path> files;
    for (auto& de : fs::recursive_directory_iterator(root))
        if (de.is_regular_file()) files.push_back(de.path());
    // Directory iteration has no fixed order; sorting makes repeated runs lay the sheet out alike.
    std::sort(files.begin(), files.end());

    std::vector<Entry> entries;
    // Holds absolute, normalized paths, so a texture named through ".." in a plist still equals
    // the path found by the directory walk.
    std::set<fs::path> textures;
    for (auto& p : files)
        if (p.extension() == ".plist") {
            fs::path t = addAtlas(root, p, entries);
            if (!t.empty()) textures.insert(fs::absolute(t).lexically_normal());
        }
    // Needs the complete texture set, hence a second pass: a.png sorts before b.plist, which may
    // name it as its texture.
    for (auto& p : files) {
        std::string ext = p.extension().string();
        if (ext != ".png" && ext != ".jpg") continue;
        if (textures.count(fs::absolute(p).lexically_normal())) continue;
        Entry e;
        e.label = p.lexically_relative(root).generic_string();
        e.image = loadPicture(p);
        if (!e.image) continue;
        e.w = cairo_image_surface_get_width(e.image);
        e.h = cairo_image_surface_get_height(e.image);
        entries.push_back(e);
    }
    // An entry stays if any filter occurs in its label, case included; the break keeps one that
    // matches two filters from appearing twice.
    if (!filters.empty()) {
        std::vector<Entry> kept;
        for (auto& e : entries)
            for (auto& f : filters)
                if (e.label.find(f) != std::string::npos) {
                    kept.push_back(e);
                    break;
                }
        entries = kept;
    }
    // Has to come before the grid is sized, since zero entries would make cols zero and the row
    // count divides by it.
    if (entries.empty()) {
        std::fprintf(stderr, "contactsheet: nothing to show\n");
        return 1;
    }

    int cols = std::min<int>(kColumns, int(entries.size()));
    // Rounds up: 23 entries in 10 columns give (23 + 9) / 10 = 3 rows, so the sheet is 762 pixels
    // high.
    int rows = int((entries.size() + cols - 1) / cols);
    int W = cols * kCell, H = rows * (kCell + kLabel);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        int cx = int(i % cols) * kCell, cy = int(i / cols) * (kCell + kLabel);
        drawChecker(cr, cx + 2, cy + 2, kCell - 4, kCell - 4);
        if (e.w > 0 && e.h > 0) {
            // Shrinks to fit but never enlarges: a 424x106 frame gets scale 0.5 and is drawn
            // 212x53, centred in the cell.
            double s = std::min({1.0, double(kCell - 8) / e.w, double(kCell - 8) / e.h});
            double dw = e.w * s, dh = e.h * s;
            double dx = cx + (kCell - dw) / 2, dy = cy + (kCell - dh) / 2;
            cairo_save(cr);
            // The clip hides neighbouring frames of the same texture. It is set before the scaling
            // because dx, dy, dw and dh are sheet pixels.
            cairo_rectangle(cr, dx, dy, dw, dh);
            cairo_clip(cr);
            cairo_translate(cr, dx, dy);
            cairo_scale(cr, s, s);
            // The offset puts the frame's top left corner at the translated origin. Cairo fixes
            // the source to the transform in force now, so this must follow the translate and
            // scale.
            cairo_set_source_surface(cr, e.image, -e.x, -e.y);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        // Label: name on the first line, pixel size on the second.
        std::string name = e.label;
        std::string size = std::to_string(e.w) + "x" + std::to_string(e.h) + " px";
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
        cairo_set_font_size(cr, 11);
        cairo_text_extents_t ext;
        std::string tail = name;
        // Shortens from the front because the end of the path or frame name tells entries apart.
        // It stops once the text fits or fewer than 6 bytes are left.
        for (;;) {
            cairo_text_extents(cr, name.c_str(), &ext);
            if (ext.width <= kCell - 6 || tail.size() < 6) break;
            tail.erase(0, 1);
            name = "..." + tail;
        }
        cairo_move_to(cr, cx + 3, cy + kCell + 13);
        cairo_show_text(cr, name.c_str());
        cairo_set_source_rgb(cr, 0.45, 0.45, 0.5);
        cairo_move_to(cr, cx + 3, cy + kCell + 28);
        cairo_show_text(cr, size.c_str());
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(sheet, argv[2]) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contactsheet: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("contactsheet: %zu entries in %s (%dx%d)\n", entries.size(), argv[2], W, H);
    return 0;
}
