#pragma once
// Diagnostic log: printf-style formatted lines to stderr (logcat on Android), also kept in memory
// for tests and play scripts (the last 10,000 lines).
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Log {
public:
    static Log& instance();
    /// Formats and writes one line (no trailing newline needed).
    void write(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void vwrite(const char* fmt, va_list ap);
    /// Every line written since start (or the last clear), oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    /// Total lines ever written (a cursor that survives trimming).
    long total() const { return total_; }
    /// Line by absolute index (index < total()); "" when trimmed away.
    std::string line(long index) const;
    void clear();
    void setEcho(bool toStderr) { echo_ = toStderr; }
    /// Where lines go besides memory (default: stderr). Android sets logcat.
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

private:
    std::vector<std::string> lines_;
    long total_ = 0;
    bool echo_ = true;
    std::function<void(const std::string&)> sink_;
};

}  // namespace engine

/// The log as a free function: ENGINE_LOG("TrickSelector itemNo:%d", n);
#define ENGINE_LOG(...) ::engine::Log::instance().write(__VA_ARGS__)
