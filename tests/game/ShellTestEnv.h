#pragma once
// A clean world for the application-shell tests: a fresh save folder, a recording audio
// engine, a registry bridge with the desktop service stand-ins, the log kept quiet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "DesktopServices.h"
#include "engine/Audio.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "support/TempDir.h"

class ShellTestEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        saveDir = testsupport::makeTempDir("purrel-shell");
        ASSERT_FALSE(saveDir.empty());
        previousDir = engine::Settings::instance().saveDirectory();
        engine::Settings::instance().setSaveDirectory(saveDir);
        engine::AudioEngine::setInstance(&audio);
        DesktopServices::instance().reset();
        DesktopServices::instance().install(bridge);
        engine::JavaBridge::setInstance(&bridge);
        engine::Log::instance().setEcho(false);
        logStart = engine::Log::instance().total();
    }
    void TearDown() override {
        engine::JavaBridge::setInstance(nullptr);
        engine::AudioEngine::setInstance(nullptr);
        engine::Log::instance().setEcho(true);
        engine::Settings::instance().setSaveDirectory(previousDir);
        testsupport::removeTree(saveDir);
    }
    /// A log line written since the test began that contains the text.
    bool logged(const std::string& text) const {
        auto& log = engine::Log::instance();
        for (long i = logStart; i < log.total(); ++i)
            if (log.line(i).find(text) != std::string::npos) return true;
        return false;
    }
    /// The stored settings as a fresh process would read them from disk.
    engine::Settings reloaded() const {
        engine::Settings s;
        s.setSaveDirectory(saveDir);
        return s;
    }

    std::string saveDir, previousDir;
    engine::RecordingAudio audio;
    engine::RegistryBridge bridge;
    long logStart = 0;
};
