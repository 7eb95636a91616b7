// purrel in a browser page: reads what the page asks for (Module.purrelConfig), opens the save
// folder, starts the game, then either runs a play script to its end or plays: touch, mouse and
// keys through the html5 events, tilt from the page, the banner strip and offer-wall panel as
// page elements, the page's visibility as the background and foreground (docs/web.md).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "WebInput.h"
#include "WebSession.h"
#include "web/WebStorage.h"

namespace {

std::unique_ptr<WebSession> g_session;
std::unique_ptr<WebInput> g_input;

// clang-format off
EM_JS(char*, purrel_config_text, (const char* key), {
    var c = Module.purrelConfig || {};
    var v = c[UTF8ToString(key)];
    if (v === undefined || v === null) v = "";
    v = String(v);
    var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
// clang-format on

// clang-format off
EM_JS(void, purrel_page_finished, (int ok), {
    Module.purrelResult = { done: true, ok: !!ok };
    if (Module.onPurrelFinished) Module.onPurrelFinished(!!ok);
});
// clang-format on

// clang-format off
EM_JS(void, purrel_page_failed, (const char* why), {
    var text = UTF8ToString(why);
    console.error("purrel: " + text);
    Module.purrelResult = { done: true, ok: false, error: text };
    if (Module.onPurrelFailed) Module.onPurrelFailed(text);
});
// clang-format on

std::string configText(const char* key) {
    char* p = purrel_config_text(key);
    std::string s = p ? p : "";
    std::free(p);
    return s;
}

long configNumber(const char* key, long fallback) {
    std::string s = configText(key);
    if (s.empty()) return fallback;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    return end && !*end ? v : fallback;
}

WebConfig readConfig() {
    WebConfig c;
    c.scriptName = configText("scriptName");
    c.scriptText = configText("scriptText");
    c.freshSave = configText("fresh") == "1" || configText("fresh") == "true";
    c.width = int(configNumber("width", 0));
    c.height = int(configNumber("height", 0));
    c.seed = configNumber("seed", -1);
    std::string clock = configText("clock");
    int hh = 0, mm = 0;
    if (std::sscanf(clock.c_str(), "%d:%d", &hh, &mm) == 2 && hh >= 0 && hh < 24 && mm >= 0 &&
        mm < 60) {
        c.clockHour = hh;
        c.clockMinute = mm;
    }
    return c;
}

void begin(bool storeOk) {
    WebConfig cfg = readConfig();
    const bool scripted = !cfg.scriptName.empty();
    g_session = std::make_unique<WebSession>(std::move(cfg));
    std::string error;
    if (!g_session->start(error)) {
        purrel_page_failed(error.c_str());
        return;
    }
    if (scripted) {
        bool ok = g_session->runScript();
        purrel_page_finished(ok ? 1 : 0);
        return;
    }
    g_input = std::make_unique<WebInput>(*g_session);
    g_input->play();
}

}  // namespace

int main() {
    backends::WebStorage::open("/save", begin);
    return 0;  // the runtime stays: the game runs on the page's events
}
