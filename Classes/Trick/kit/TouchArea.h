#pragma once
// The rectangles the drag and tap puzzles test a finger against.
//
// A node's rectangle takes the node's position as its centre and its content size cut to whole
// points; scale, rotation and anchor point are not considered, so the node must stand unscaled in
// the same space as the touch (a direct child of a layer at the screen's origin). A finger is a
// 7 by 7 point square whose lower-left corner is the touch location. "Meets" is
// Rect::intersects: touching edges count.
#include "engine/Geometry.h"
#include "engine/Node.h"

struct TouchArea {
    static constexpr int kFingerSize = 7;

    /// The node's rectangle: origin (x - w/2, y - h/2) with w and h whole points and the halves
    /// by integer division; an empty rectangle at the origin for no node.
    static engine::Rect nodeRect(const engine::Node* n) {
        if (!n) return engine::Rect();
        int w = int(n->getContentSize().width);
        int h = int(n->getContentSize().height);
        engine::Vec2 p = n->getPosition();
        return engine::Rect(p.x - float(w / 2), p.y - float(h / 2), float(w), float(h));
    }

    /// The square a fingertip covers at `at`.
    static engine::Rect finger(engine::Vec2 at) {
        return engine::Rect(at.x, at.y, float(kFingerSize), float(kFingerSize));
    }
};
