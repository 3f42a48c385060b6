#pragma once
// The store-rating prompt: asked at each trip result until the player
// agrees; "Later" and "Never" ask again next time. The answer lives in the
// preference store under "Rate" ("Already", "Later", "Never").
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class RateManager : public eng::Component {
public:
    static constexpr const char* kRateKey = "Rate";
    static constexpr const char* kAlready = "Already";
    static constexpr const char* kLater = "Later";
    static constexpr const char* kNever = "Never";

    static inline eng::Ref<RateManager> Instance;

    eng::Ref<eng::GameObject> ratePopup;
    std::string androidLink;  // the store page, a scene value

    // Called when a trip result opens: shows the prompt unless the player already agreed.
    static void Check();
    void Agree();
    void Later();
    void Never();

    void Awake() override;
    void OnDestroy() override;

private:
    void Answer(const char* answer);
};

}  // namespace game
