#pragma once
// Draws a sprite (or a plain colour rectangle when none) over its rectangle.
// A filled image shows only fillAmount of it: across (Horizontal), up
// (Vertical) or as a pie slice (Radial360) from fillOrigin. The whole
// rectangle takes presses, whatever the fill.
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace eng {

enum class ImageType : uint8_t { Simple, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
    // 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int32_t fillOrigin = 0;
    float fillAmount = 1.0f;  // drawing clamps it to 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;

    float clampedFill() const { return Clamp01(fillAmount); }
};

}  // namespace eng
