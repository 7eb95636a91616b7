#pragma once
// Everything one run of purrel sets up: the resource root, the save folder, time and chance,
// fonts, the drawing backend (window or offscreen), audio, the desktop stand-ins of the Java
// services, the application object, and the hooks that play scripts use.
#include <functional>
#include <memory>
#include <string>

#include "AppDelegate.h"
#include "Options.h"
#include "TeeAudio.h"
#include "engine/JavaBridge.h"
#include "headless/HeadlessGles.h"
#include "script/Recorder.h"
#include "script/Runner.h"
#include "script/SaveFolder.h"
#include "sdl/SdlAudio.h"
#include "sdl/SdlWindow.h"

class Session {
  public:
    explicit Session(Options opt) : opt_(std::move(opt)) {}
    ~Session();

    /// Resources, save folder (emptied first with --fresh-save), seed, clock, fonts. False with
    /// `error` when the resource tree or the save folder is unusable.
    bool prepare(std::string& error);
    /// Offscreen drawing at the frame size (--size, else 640 x 1136), through --renderer
    /// (software unless gles is asked for).
    bool openHeadless(std::string& error);
    /// A window; false when there is no display.
    bool openWindow(std::string& error);
    /// Audio, bridge, frame size, then the application's start-up (the splash runs).
    void startGame();

    /// One frame of 1/60 s (no pacing: the window loop waits itself).
    void frame();
    /// PNG of the game picture.
    bool screenshot(const std::string& file, std::string& error);
    /// Headless GL only: draws the picture, destroys and remakes the context, draws it again;
    /// false with `error` unless both pictures are the same.
    bool loseContext(std::string& error);
    /// Where F12 puts its pictures: screenshots/ in the save folder (the game's data folder).
    std::string screenshotFolder() const;
    /// A screenshot under a new name with the local date and time in screenshotFolder();
    /// `file` is the path written.
    bool saveScreenshot(std::string& file, std::string& error);

    const Options& options() const { return opt_; }
    playscript::ScriptHost& host() { return host_; }
    backends::SdlWindow* window() { return window_.get(); }
    engine::GraphicsBackend* graphics() { return graphics_; }
    TeeAudio* audio() { return audio_.get(); }
    engine::RegistryBridge& bridge() { return bridge_; }
    AppDelegate& app() { return *app_; }
    /// Starts writing the session to `path` (header comments say how to replay it).
    void startRecording(const std::string& path);
    playscript::Recorder* recorder() { return recorder_.get(); }
    /// Writes the --dump file if one was asked for.
    bool writeDump(std::string& error);

  private:
    Options opt_;
    std::unique_ptr<backends::SdlWindow> window_;
    std::unique_ptr<engine::GraphicsBackend> headless_;
    engine::GraphicsBackend* graphics_ = nullptr;
    std::function<bool(const std::string&)> savePng_;  // the frame as a PNG
    backends::HeadlessGles* gles_ = nullptr;           // when headless runs draw through GL
    std::unique_ptr<backends::SdlAudio> sdlAudio_;
    std::unique_ptr<TeeAudio> audio_;
    engine::RegistryBridge bridge_;
    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<playscript::Recorder> recorder_;
    playscript::SaveFolderLock saveLock_;  // held while the game runs on the save folder
    playscript::ScriptHost host_;
};
