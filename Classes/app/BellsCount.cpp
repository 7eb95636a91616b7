/*
 * Writes a count as a label on a plate. Making the label and rewriting it both end in the same fit
 * step, which measures the text just set and derives position and scale from the field.
 */
#include "BellsCount.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace common {

namespace {
constexpr const char* kFont = "HiraKakuProN-W6";
constexpr float kFontSize = 25;

std::string text(int count) {
    // The longest int, -2147483648, takes 11 characters and the terminator.
    char s[16];
    std::snprintf(s, sizeof s, "%d", count);
    return s;
}

void fit(engine::Label* label, const engine::Rect& field) {
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(field.midX(), field.midY());
    const engine::Size s = label->getContentSize();
    float scale = 1;
    if (s.width > field.size.width && s.width > 0) scale = field.size.width / s.width;
    // Height is tested after the width's shrink, so one scale serves both: a 116 x 40 text in a 58
    // x 30 field gets 0.5 from its width, and the 20 points of height left then pass.
    if (s.height * scale > field.size.height && s.height > 0) scale = field.size.height / s.height;
    label->setScale(std::min(1.0f, scale));
}
}  // namespace

engine::Label* BellsCount::attach(engine::Sprite* plate, const engine::Rect& field, int count,
                                  engine::Color3B color) {
    if (!plate) return nullptr;
    engine::Label* label = engine::Label::create(text(count), kFont, kFontSize);
    if (!label) return nullptr;
    label->setColor(color);
    plate->addChild(label);
    fit(label, field);
    return label;
}

void BellsCount::update(engine::Label* label, const engine::Rect& field, int count) {
    if (!label) return;
    label->setString(text(count));
    fit(label, field);
}

}  // namespace common
