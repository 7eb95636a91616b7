#pragma once
// A rectangle of a texture, as stored in an atlas (possibly rotated 90 degrees and trimmed).
// A rotated frame is stored turned 90 degrees clockwise: the picture's top-left corner lies at
// the top-right corner of its rectangle in the texture, its left edge along the top.
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    /// `rectPx`: where the frame lies in the texture (pixels; for a rotated frame the rectangle
    /// has the untransformed width/height, i.e. it occupies height x width in the texture).
    /// `offsetPx`: centre offset of the trimmed rectangle against the original, y up.
    /// `originalPx`: size before trimming.
    static SpriteFrame* create(Texture* tex, Rect rectPx, bool rotated, Vec2 offsetPx,
                               Size originalPx, std::string name = "");
    /// The whole texture as one frame.
    static SpriteFrame* createWithTexture(Texture* tex, std::string name = "");

    Texture* texture() const { return tex_.get(); }
    const Rect& rectInPixels() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 offsetInPixels() const { return offset_; }
    Size originalSizeInPixels() const { return original_; }
    /// Original (untrimmed) size in points.
    Size originalSize() const;
    /// Trimmed rectangle size in points.
    Size rectSize() const;
    /// Name in its atlas ("ui/hand.png") or the image path it was made from.
    const std::string& name() const { return name_; }
    /// Texture coordinates (0..1, v down) of the rectangle the frame occupies in its texture.
    Rect uvRect() const;
    /// Same for a part of the frame: `subPx` in frame pixels, x right and y down from the trimmed
    /// picture's top-left corner, in the picture's own (unrotated) orientation. For a rotated
    /// frame the result is the occupied texture area, to be drawn with rotatedUV.
    Rect uvRect(const Rect& subPx) const;

  private:
    RefPtr<Texture> tex_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size original_;
    std::string name_;
};

}  // namespace engine
