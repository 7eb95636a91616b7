#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
constexpr size_t kKeptLines = 10000;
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
    vwrite(fmt, ap);
    va_end(ap);
}

void Log::vwrite(const char* fmt, va_list ap) {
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
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), fmt, ap);
        text.resize(static_cast<size_t>(n));
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();

    std::function<void(const std::string&)> sink;
    bool echo;
    {
        std::lock_guard<std::mutex> lock(logMutex());
        lines_.push_back(text);
        ++total_;
        if (lines_.size() > kKeptLines) {
            // Trim in chunks so that writing stays cheap.
            lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(lines_.size() - kKeptLines));
        }
        sink = sink_;
        echo = echo_;
    }
    if (!echo) return;
    if (sink) {
        sink(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

std::string Log::line(long index) const {
    std::lock_guard<std::mutex> lock(logMutex());
    if (index < 0 || index >= total_) return "";
    long first = total_ - static_cast<long>(lines_.size());
    if (index < first) return "";
    return lines_[static_cast<size_t>(index - first)];
}

void Log::clear() {
    std::lock_guard<std::mutex> lock(logMutex());
    lines_.clear();
}

}  // namespace engine
