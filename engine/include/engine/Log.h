#pragma once
// Diagnostic log: printf-style formatted lines, each with a level, kept in memory for tests and
// play scripts (the last 10,000 lines, whatever their level) and echoed to stderr (logcat on
// Android). The echo shows warnings and errors only unless told otherwise (purrel --verbose).
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Log {
  public:
    /// How much a line matters: the game's own diagnostics, something that went wrong but the
    /// run carries on (a missing picture, an unreadable save), or a failure of the run itself.
    enum class Level { Diagnostic = 0, Warning = 1, Error = 2 };
    using Sink = std::function<void(Level, const std::string&)>;

    static Log& instance();
    /// Formats and writes one diagnostic line (no trailing newline needed).
    void write(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    /// The same at a given level.
    void write(Level level, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
    void vwrite(Level level, const char* fmt, va_list ap);
    /// The lines written since start (or the last clear), oldest first: at least the last 10000,
    /// older ones dropped a thousand at a time; the text as written, without any level mark.
    const std::vector<std::string>& lines() const { return lines_; }
    /// Total lines ever written (a cursor that survives trimming).
    long total() const { return total_; }
    /// Line by absolute index (index < total()); "" when trimmed away.
    std::string line(long index) const;
    void clear();
    /// Switches the echo off or on (memory keeps every line either way).
    void setEcho(bool on) { echo_ = on; }
    /// The lowest level echoed to stderr (default: Warning). A sink gets every line.
    void setEchoLevel(Level lowest) { echoLevel_ = lowest; }
    Level echoLevel() const { return echoLevel_; }
    /// Where lines go besides memory, instead of stderr, each with its level (Android sets
    /// logcat, which filters by priority itself).
    void setSink(Sink sink) { sink_ = std::move(sink); }
    /// A sink that takes only the text.
    void setSink(std::function<void(const std::string&)> sink);
    void setSink(std::nullptr_t) { sink_ = nullptr; }

  private:
    std::vector<std::string> lines_;
    long total_ = 0;
    bool echo_ = true;
    Level echoLevel_ = Level::Warning;
    Sink sink_;
};

}  // namespace engine

/// The log as a free function: ENGINE_LOG("TrickSelector itemNo:%d", n) is a diagnostic;
/// ENGINE_WARN for what went wrong while the game carries on, ENGINE_ERROR for failures.
#define ENGINE_LOG(...) ::engine::Log::instance().write(__VA_ARGS__)
#define ENGINE_WARN(...) ::engine::Log::instance().write(::engine::Log::Level::Warning, __VA_ARGS__)
#define ENGINE_ERROR(...) ::engine::Log::instance().write(::engine::Log::Level::Error, __VA_ARGS__)
