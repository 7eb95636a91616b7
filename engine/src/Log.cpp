/*
 * Formats printf-style messages into a bounded in-memory history, then hands each one to a sink or
 * to stderr. Both write() overloads feed vwrite(), which stores the text under one shared mutex
 * and delivers it after unlocking. line() reads the history back by a running index that trimming
 * and clearing do not reset.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
constexpr size_t kKeptLines = 10000;
// Lines beyond kKeptLines are dropped this many at a time, so a full buffer is not shifted on
// every write.
constexpr size_t kTrimChunk = 1000;
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

Log& Log::instance() {
    static Log* log = new Log;  // never destroyed: static destructors may still log
    return *log;
}

void Log::write(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vwrite(Level::Diagnostic, fmt, ap);
    va_end(ap);
}

void Log::write(Level level, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vwrite(level, fmt, ap);
    va_end(ap);
}

void Log::setSink(std::function<void(const std::string&)> sink) {
    // An empty function must not be wrapped: the lambda would count as set, and calling it would
    // throw.
    if (!sink) {
        sink_ = nullptr;
        return;
    }
    sink_ = [sink = std::move(sink)](Level, const std::string& text) { sink(text); };
}

void Log::vwrite(Level level, const char* fmt, va_list ap) {
    if (!fmt) return;
    char buf[1024];
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(buf, sizeof buf, fmt, copy);
    va_end(copy);
    std::string text;
    if (n < 0) {
        text = fmt;
    } else if (static_cast<size_t>(n) < sizeof buf) {
        text.assign(buf, static_cast<size_t>(n));
    } else {
        // The extra byte holds vsnprintf's terminator: 1023 characters still fit buf, while 1024
        // need this second pass, which uses the untouched ap.
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), fmt, ap);
        text.resize(static_cast<size_t>(n));
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();

    Sink sink;
    bool echo;
    Level lowest;
    {
        std::lock_guard<std::mutex> lock(logMutex());
        lines_.push_back(text);
        ++total_;
        if (lines_.size() >= kKeptLines + kTrimChunk) {
            lines_.erase(lines_.begin(),
                         lines_.begin() + static_cast<long>(lines_.size() - kKeptLines));
        }
        // Settings are copied so the sink runs unlocked; the mutex is not recursive, so a sink
        // that logs would otherwise deadlock.
        sink = sink_;
        echo = echo_;
        lowest = echoLevel_;
    }
    // With echo off the sink is skipped too, but the line is already stored.
    if (!echo) return;
    if (sink) {
        sink(level, text);
    } else if (level >= lowest) {
        const char* mark = level == Level::Error     ? "error: "
                           : level == Level::Warning ? "warning: "
                                                     : "";
        std::fprintf(stderr, "%s%s\n", mark, text.c_str());
    }
}

std::string Log::line(long index) const {
    std::lock_guard<std::mutex> lock(logMutex());
    if (index < 0 || index >= total_) return "";
    // With total_ 11000 and 10000 lines kept, first is 1000: index 1000 reads lines_[0] and 999
    // gives "".
    long first = total_ - static_cast<long>(lines_.size());
    if (index < first) return "";
    return lines_[static_cast<size_t>(index - first)];
}

void Log::clear() {
    std::lock_guard<std::mutex> lock(logMutex());
    lines_.clear();
}

}  // namespace engine
