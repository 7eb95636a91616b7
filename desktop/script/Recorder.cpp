/*
 * Collects the inputs of the frame in progress and turns them into script lines when frame()
 * closes it. event() sorts inputs by whether they take a frame; frame() writes out the pending
 * idle count, then the instant inputs, then the framed ones. text() builds the script afresh from
 * that state without changing it.
 */
#include "script/Recorder.h"

#include "script/TreeDump.h"

namespace playscript {

Recorder::Recorder(std::string path, std::vector<std::string> header)
    : path_(std::move(path)), header_(std::move(header)) {}

Recorder::~Recorder() {
    save();
}

void Recorder::event(const std::string& line, bool takesFrame) {
    (takesFrame ? framed_ : instant_).push_back(line);
}

void Recorder::flushIdle() {
    if (idle_ > 0) lines_.push_back("frames " + std::to_string(idle_));
    idle_ = 0;
}

void Recorder::frame() {
    // Idle frames came before these inputs, so they are written first.
    if (!instant_.empty() || !framed_.empty()) flushIdle();
    for (auto& l : instant_) lines_.push_back(std::move(l));
    instant_.clear();
    if (framed_.empty()) {
        // Instant inputs advance no frame on replay, so this frame still counts as idle.
        ++idle_;
    } else {
        // Normally one: the front end delivers one framed input per frame.
        for (auto& l : framed_) lines_.push_back(std::move(l));
        framed_.clear();
    }
    if (++framesSinceSave_ >= 600) {
        framesSinceSave_ = 0;
        save();
    }
}

std::string Recorder::text() const {
    std::string out;
    for (const auto& h : header_) out += "# " + h + "\n";
    const std::string down = "touch down ", up = "touch up ";
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string& l = lines_[i];
        if (l.rfind(down, 0) == 0 && i + 1 < lines_.size() &&
            lines_[i + 1] == up + l.substr(down.size())) {
            out += "tap " + l.substr(down.size()) + "\n";
            ++i;
            continue;
        }
        out += l + "\n";
    }
    // Inputs not yet closed by frame() are included.
    for (const auto& l : instant_) out += l + "\n";
    for (const auto& l : framed_) out += l + "\n";
    if (idle_ > 0) out += "frames " + std::to_string(idle_) + "\n";
    return out;
}

bool Recorder::save(std::string* error) {
    if (path_.empty()) return true;
    std::string e;
    bool ok = writeTextFile(path_, text(), e);
    if (error) *error = e;
    return ok;
}

}  // namespace playscript
