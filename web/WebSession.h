#pragma once
// One run of the game in a browser page: the resource tree preloaded at /res, the save folder
// at /save (IndexedDB), fonts, WebGL drawing on #canvas, Web Audio (recorded too, for play
// scripts), the desktop stand-ins of the Java services shown as page elements, the application
// object, and the hooks that play scripts use.
#include <memory>
#include <string>

#include "AppDelegate.h"
#include "TeeAudio.h"
#include "engine/JavaBridge.h"
#include "script/Runner.h"
#include "web/WebAudio.h"
#include "web/WebGraphics.h"

/// What the page asks for (Module.purrelConfig, read at start-up).
struct WebConfig {
    std::string scriptName;     // shown in messages ("fresh_game.play"); empty = interactive play
    std::string scriptText;     // the play script itself, fetched by the page
    bool freshSave = false;     // empty the save folder first
    int width = 0, height = 0;  // canvas pixels (0: the page's size)
    long seed = -1;             // -1: the platform's default (scripts) or a random one (play)
    int clockHour = -1, clockMinute = 0;
};

class WebSession {
  public:
    explicit WebSession(WebConfig c) : cfg_(std::move(c)) {}
    ~WebSession();

    /// Everything up to the splash; false with `error` when the canvas has no WebGL.
    bool start(std::string& error);
    /// One frame of 1/60 s, then the save folder is pushed if the store was written.
    void frame();
    /// Runs the configured script to its end; prints "NAME: all N commands held" or the
    /// "NAME:LINE: what failed" line, and returns whether it held.
    bool runScript();

    const WebConfig& config() const { return cfg_; }
    playscript::ScriptHost& host() { return host_; }
    backends::WebGraphics& graphics() { return *graphics_; }
    AppDelegate& app() { return *app_; }

  private:
    WebConfig cfg_;
    std::unique_ptr<backends::WebGraphics> graphics_;
    std::unique_ptr<backends::WebAudio> webAudio_;
    std::unique_ptr<TeeAudio> audio_;
    engine::RegistryBridge bridge_;
    std::unique_ptr<AppDelegate> app_;
    playscript::ScriptHost host_;
};
