#pragma once
// A group of children by the road who chant for the bus to play its telolet
// horn. Activate (the bus came near) starts the chant; a telolet heard while
// they chant makes them cheer, falls them silent and earns the trip one
// telolet cheer. A group pays once until it is enabled again; Boo (the bus
// left) silences it with no cheer. The children turn to watch the bus.
//
// Scene wiring: Activate and Boo on the zone's player-entered and -left
// actions; `audio` the looping chant ("Bocah_Chant"); `crowd` the figures,
// each with an NPCAnimation listing the states below by index.
#include <vector>

#include "core/PlayerDetector.h"
#include "platform/engine/Ref.h"

namespace eng {
class AudioSource;
class GameObject;
}  // namespace eng

namespace game {

class NPCAnimation;

class TeloletGroup : public PlayerDetector {
public:
    static constexpr const char* kCheer = "Bocah_Cheer";
    // The figures' animation states by index: standing, waving at the bus, cheering.
    static constexpr int32_t kStand = 0, kChant = 1, kCheering = 2;
    static constexpr float kCheerSeconds = 3.0f;  // the children jump for joy, then stand again

    eng::Ref<eng::AudioSource> audio;
    bool isActive = false;
    bool giveBonus = false;
    std::vector<eng::Ref<eng::GameObject>> crowd;

    void Activate();
    void Boo();
    void HearTelolet();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Animate(int32_t state);
};

}  // namespace game
