// The browser build's property-list reader and writer (it stands in for the system library
// there), run natively: what it reads from our kinds of files, what it refuses, and that what it
// writes reads back the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "plist/plist.h"

namespace {

// A node as one line of text: d{key=...;} a[...,] s"..." i5 r0.5 b1 x(data bytes) t(date).
std::string dump(plist_t n) {
    // Containers recurse, so a whole tree becomes one string and a failed comparison shows exactly
    // where two trees part.
    std::ostringstream o;
    switch (plist_get_node_type(n)) {
        case PLIST_DICT: {
            o << "d{";
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(n, &it);
            // The end of the dictionary shows as a key left null, which is why both pointers are
            // reset on every turn. Entries come out in the dictionary's own order, so the dump
            // checks order too.
            for (;;) {
                char* key = nullptr;
                plist_t v = nullptr;
                plist_dict_next_item(n, it, &key, &v);
                if (!key) break;
                o << key << "=" << dump(v) << ";";
                // The key is a copy the caller must free, while the value still belongs to the
                // dictionary and must not be freed here.
                std::free(key);
            }
            // The iterator was allocated by plist_dict_new_iter and belongs to the caller.
            std::free(it);
            o << "}";
            break;
        }
        case PLIST_ARRAY:
            o << "a[";
            for (uint32_t i = 0; i < plist_array_get_size(n); ++i)
                o << dump(plist_array_get_item(n, i)) << ",";
            o << "]";
            break;
        case PLIST_STRING: {
            uint64_t len = 0;
            // The pointer looks into the node, so nothing is freed, and the length is passed on so
            // that a zero byte inside would not cut the text short.
            const char* p = plist_get_string_ptr(n, &len);
            o << "s\"" << std::string(p, len) << "\"";
            break;
        }
        case PLIST_UINT: {
            uint64_t v = 0;
            plist_get_uint_val(n, &v);
            // A negative number travels as its unsigned 64-bit pattern: -5 arrives as 2^64 - 5,
            // and the cast turns it back into i-5.
            o << "i" << int64_t(v);
            break;
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(n, &v);
            o << "r" << v;
            break;
        }
        case PLIST_BOOLEAN: {
            uint8_t v = 0;
            plist_get_bool_val(n, &v);
            // Without the cast the stream would print the byte as a character instead of 0 or 1.
            o << "b" << int(v);
            break;
        }
        case PLIST_DATA: {
            uint64_t len = 0;
            const char* p = plist_get_data_ptr(n, &len);
            o << "x(" << std::string(p, len) << ")";
            break;
        }
        case PLIST_DATE: {
            int32_t s = 0, us = 0;
            plist_get_date_val(n, &s, &us);
            // Seconds count from the start of 2001, so 2001-01-02T00:00:00Z gives t(86400). The
            // microseconds are left out of the text.
            o << "t(" << s << ")";
            break;
        }
        default:
            o << "?";
    }
    return o.str();
}

// A refusal is judged by the root staying null, not by the return code. The marker "(none)" can't
// be mistaken for a dump, since no dump starts with a bracket.
std::string read(const std::string& xml) {
    plist_t root = nullptr;
    plist_from_memory(xml.data(), uint32_t(xml.size()), &root);
    if (!root) return "(none)";
    std::string d = dump(root);
    plist_free(root);
    return d;
}

// The line breaks count here: the writer's test compares its output with this text byte for byte.
std::string doc(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD "
           "PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// Each body is wrapped by doc() and compared as a dump. The data row is base64, where aGk= stands
// for "hi", and &#x2665; must become the three UTF-8 bytes E2 99 A5.
TEST(PlistLite, ReadsWhatOurFilesHold) {
    struct Case {
        const char* body;
        const char* want;
    } cases[] = {
        {"<dict>\n\t<key>ud_suzu_count</key>\n\t<integer>13</integer>\n\t<key>on</key>\n\t<true/"
         ">\n</dict>",
         "d{ud_suzu_count=i13;on=b1;}"},
        {"<dict><key>frame</key><string>{{708,2},{64,92}}</string><key>rotated</key><false/></"
         "dict>",
         "d{frame=s\"{{708,2},{64,92}}\";rotated=b0;}"},
        {"<array><integer>-5</integer><real>0.25</real><dict/><array/><string/></array>",
         "a[i-5,r0.25,d{},a[],s\"\",]"},
        {"<string>Tap &quot;ROOM&quot; &amp; the &lt;key&gt; &#x2665; &#65;</string>",
         "s\"Tap \"ROOM\" & the <key> \xE2\x99\xA5 A\""},
        {"<string><![CDATA[a <b> & c]]></string>", "s\"a <b> & c\""},
        {"<data>aGk=\n</data>", "x(hi)"},
        {"<date>2001-01-02T00:00:00Z</date>", "t(86400)"},
        {"<!-- a note "
         "--><dict><key>k</key><integer>1</integer><key>k</key><integer>2</integer></dict>",
         "d{k=i2;}"},  // a repeated key keeps its last value
    };
    for (const auto& c : cases) EXPECT_EQ(read(doc(c.body)), c.want) << c.body;
}

TEST(PlistLite, RefusesWhatIsNotAPropertyList) {
    const char* cases[] = {
        "",
        "bplist00\x01\x02",
        "<plist><dict><key>a</key></dict></plist>",               // a key without a value
        "<plist><dict><integer>1</integer></dict></plist>",       // a value without a key
        "<plist><dict><key>a</key><integer>1</integer></plist>",  // unclosed
        "<plist><integer>12x</integer></plist>",
        "<plist><string>a &bogus; b</string></plist>",
        "<plist><string>a &#0; b</string></plist>",
        "<plist><unknown/></plist>",
        "<dict></dict>",  // no <plist> around it
    };
    // These go in without doc(), because some of the rows are about the wrapper itself.
    for (const char* c : cases) EXPECT_EQ(read(c), "(none)") << c;

    // Deep nesting is refused, not followed down the stack.
    std::string deep;
    // A reader that recursed once per level without a limit could exhaust the stack here and crash
    // the test run instead of returning.
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    EXPECT_EQ(read("<plist>" + deep + "</plist>"), "(none)");
}

TEST(PlistLite, WritesTheSettingsFileAsTheDesktopDoes) {
    plist_t root = plist_new_dict();
    // The dictionary takes over each value set on it, so freeing the root later frees them all.
    plist_dict_set_item(root, "ud_normal_clear_stage_no", plist_new_uint(1));
    plist_dict_set_item(root, "ud_suzu_count", plist_new_uint(uint64_t(int64_t(-2))));
    plist_dict_set_item(root, "ud_special_stage_status", plist_new_bool(1));
    plist_dict_set_item(root, "ud_suzu_count", plist_new_uint(1));  // replaces, keeps its place
    char* xml = nullptr;
    uint32_t len = 0;
    plist_to_xml(root, &xml, &len);
    plist_free(root);
    // An assertion rather than an expectation, because building a string from a null pointer below
    // is undefined.
    ASSERT_NE(xml, nullptr);
    std::string text(xml, len);
    plist_to_xml_free(xml);
    EXPECT_EQ(text, doc("<dict>\n\t<key>ud_normal_clear_stage_no</key>\n\t<integer>1</integer>\n"
                        "\t<key>ud_suzu_count</key>\n\t<integer>1</integer>\n"
                        "\t<key>ud_special_stage_status</key>\n\t<true/>\n</dict>"));
    EXPECT_EQ(read(text),
              "d{ud_normal_clear_stage_no=i1;ud_suzu_count=i1;ud_special_stage_status=b1;}");
}

TEST(PlistLite, EveryResourceFileReadsAndWritesBackTheSame) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(PURREL_RESOURCES)) {
        if (e.path().extension() != ".plist") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        plist_t root = nullptr;
        plist_from_memory(bytes.data(), uint32_t(bytes.size()), &root);
        // Stops the test at the first unreadable file, as the calls below need a root.
        ASSERT_NE(root, nullptr) << e.path();
        EXPECT_EQ(plist_get_node_type(root), PLIST_DICT) << e.path();
        char* xml = nullptr;
        uint32_t len = 0;
        plist_to_xml(root, &xml, &len);
        // Dumps are compared instead of bytes, so a source file may differ from the writer's
        // layout in spacing or comments.
        EXPECT_EQ(read(std::string(xml, len)), dump(root)) << e.path();
        plist_to_xml_free(xml);
        plist_free(root);
        ++files;
    }
    // Without this, a folder holding no property lists would pass with nothing checked.
    EXPECT_GT(files, 0) << "no property lists below " << PURREL_RESOURCES;
}

}  // namespace
