#pragma once
// The speed read-out of the dashboard and of the driver indicator: the
// vehicle's own speed in whole km/h in large digits, and an arc filled to the
// share of the top speed. It rewrites its texts only when the whole number
// changes, into room the strings already have, so a frame costs no allocation.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class CarController;
class Image;
class Text;
}  // namespace eng

namespace game {

class Speedometer : public eng::Component {
public:
    eng::Ref<eng::CarController> car;
    eng::Ref<eng::Text> speedText, speedText2;  // the dashboard's digits and the driver indicator's
    eng::Ref<eng::Image> speedArc;              // filled to speed / car's top speed
    // The dial's arc, as shares of a full turn from the bottom, clockwise: it
    // starts past the gap at the bottom and covers arcShare of the turn.
    float arcStart = 0.125f;
    float arcShare = 0.75f;

    int32_t shownSpeed() const { return shown_; }

    void LateUpdate() override;

private:
    int32_t shown_ = -1;
};

}  // namespace game
