#pragma once
// Set-up for the layout tests: the drawing fixture plus a small atlas ("test.plist" with a few
// frames) and a picture in the temporary resource root, and a way to count live objects.
#include <string>
#include <vector>

#include "DrawingFixture.h"
#include "engine/Layout.h"
#include "engine/Log.h"

namespace enginetest {

class LayoutTest : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        fake.imageWidth = 400;  // room for the frames of the test atlas
        fake.imageHeight = 64;
        engine::Log::instance().clear();
        writeAtlas("atlas/test.plist", "test.png",
                   {"door_closed.png", "door_open.png", "key.png", "key_on.png", "btn.png",
                    "btn_on.png", "cat1.png", "cat2.png"});
        writeFile("pics/wall.png", "not really a png; the fake backend decodes any file");
    }

    /// An atlas plist with 40 x 60 pixel frames side by side, and its texture file.
    void writeAtlas(const std::string& plist, const std::string& texture,
                    const std::vector<std::string>& frames) {
        std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\"><dict><key>frames</key><dict>\n";
        int x = 0;
        for (const std::string& f : frames) {
            xml += "<key>" + f + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
                   ",0},{40,60}}</string><key>offset</key><string>{0,0}</string><key>rotated</"
                   "key><false/>"
                   "<key>sourceSize</key><string>{40,60}</string></dict>\n";
            x += 40;
        }
        xml +=
            "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
            "<key>textureFileName</key><string>" +
            texture + "</string></dict></dict></plist>\n";
        writeFile(plist, xml);
        std::string dir = plist.substr(0, plist.rfind('/') + 1);
        writeFile(dir + texture, "fake png");
    }

    /// True when some log line written since SetUp contains every piece.
    static bool logged(const std::vector<std::string>& pieces) {
        for (const std::string& line : engine::Log::instance().lines()) {
            bool all = true;
            for (const std::string& p : pieces) all = all && line.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    static std::string logText() {
        std::string all;
        for (const std::string& line : engine::Log::instance().lines()) all += line + "\n";
        return all;
    }

    /// Runs n frames of 1/60 s.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop();
    }
};

}  // namespace enginetest
