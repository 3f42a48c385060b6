#pragma once
// An animation controller: layers of named states, each with a length in
// seconds set by the scene and looping or not, and bool/int/float/trigger
// parameters. Playback advances with game time (or real time) times `speed`,
// the state's own speed and, when the state names one, a float parameter
// (so "speed" = -1 runs a door animation backwards). A state that does not
// loop holds at its ends. Renderers read the current state and its
// normalised time to pose doors, barrier arms, wipers and walking figures.
//
// Transitions are optional: from a state (or any state) to another when all
// their parameter conditions hold, optionally only after an exit time.
// Triggers are consumed by the transition they fire.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace eng {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    int32_t intValue = 0;
    bool boolValue = false;  // also a trigger's "set" flag
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::string speedParameter;  // float parameter multiplying speed; empty for none
    std::string tag;
};

enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.0f;  // cross-fade seconds
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of `from` after which the transition may fire
};

// What a layer is playing, as the renderer and game code read it.
struct AnimatorStateInfo {
    const AnimatorState* state = nullptr;  // none before anything plays
    float normalizedTime = 0.0f;  // 0..1 over one length; grows past 1 while looping
    float length = 0.0f;
    bool loop = false;

    bool valid() const { return state != nullptr; }
    bool IsName(std::string_view name) const { return state && state->name == name; }
    bool IsTag(std::string_view tag) const { return state && state->tag == tag; }
    std::string_view name() const { return state ? std::string_view(state->name) : std::string_view(); }
    // Position inside the current cycle, 0..1.
    float cycleTime() const;
};

class Animator : public Component {
public:
    float speed = 1.0f;         // whole controller; negative runs backwards
    bool unscaledTime = false;  // advance with real time (menus that run while the game is paused)

    Animator();

    // Building, by the scene. Layer 0 exists from the start; the first state
    // added to a layer is its default state, entered when the animator wakes.
    int32_t AddLayer(std::string name, float weight = 1.0f);
    AnimatorState& AddState(std::string name, float length, bool loop = false, int32_t layer = 0);
    void SetDefaultState(std::string_view state, int32_t layer = 0);
    void AddParameter(std::string name, AnimatorParameterType type);
    void AddTransition(AnimatorTransition transition, int32_t layer = 0);
    // Calls `fn` each time playback of `state` passes `normalizedTime` (0..1) in either direction.
    void AddEvent(std::string_view state, float normalizedTime, std::function<void()> fn, int32_t layer = 0);

    int32_t layerCount() const { return static_cast<int32_t>(layers_.size()); }
    int32_t GetLayerIndex(std::string_view name) const;  // -1 when absent
    float GetLayerWeight(int32_t layer) const;
    void SetLayerWeight(int32_t layer, float weight);
    bool HasState(std::string_view state, int32_t layer = 0) const;
    const AnimatorState* FindState(std::string_view state, int32_t layer = 0) const;

    // Parameters. Setting or reading one that was never added, or with another
    // type, logs a line and changes nothing (reads give 0 / false).
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int32_t value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int32_t GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }

    // Jumps to `state` at `normalizedTime`, ending any cross-fade. An unknown
    // state or layer logs a line and changes nothing.
    void Play(std::string_view state, int32_t layer = 0, float normalizedTime = 0.0f);
    // Blends from what plays now into `state` over `duration` seconds.
    void CrossFade(std::string_view state, float duration, int32_t layer = 0, float normalizedTime = 0.0f);

    AnimatorStateInfo GetCurrentState(int32_t layer = 0) const;
    // The state being faded into, or an invalid info when not in a cross-fade.
    AnimatorStateInfo GetNextState(int32_t layer = 0) const;
    bool IsInTransition(int32_t layer = 0) const;
    // Weight of the next state in the running cross-fade, 0..1 (0 when none).
    float GetTransitionWeight(int32_t layer = 0) const;

    // Advances playback by `dt` seconds of the animator's clock (Update does this each frame).
    void Step(float dt);

    static const std::vector<Animator*>& all();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Event {
        int32_t state;
        float time;
        std::function<void()> fn;
    };
    struct Playing {
        int32_t state = -1;
        float time = 0.0f;  // normalised
    };
    struct Layer {
        std::string name;
        float weight = 1.0f;
        std::deque<AnimatorState> states;  // stable addresses: infos and scenes keep pointers
        std::vector<AnimatorTransition> transitions;
        std::vector<Event> events;
        int32_t defaultState = -1;
        Playing current;
        Playing next;
        float fadeDuration = 0.0f;
        float fadeElapsed = 0.0f;
    };

    Layer* LayerAt(int32_t layer, const char* what);
    const Layer* LayerAt(int32_t layer) const;
    int32_t StateIndex(const Layer& l, std::string_view name) const;
    AnimatorParameter* Param(std::string_view name, AnimatorParameterType type, const char* what);
    const AnimatorParameter* Param(std::string_view name, AnimatorParameterType type, const char* what) const;
    const AnimatorParameter* Find(std::string_view name) const;
    float StateRate(const AnimatorState& s) const;  // normalised time per second
    void Advance(Layer& l, Playing& p, float dt, bool fireEvents);
    void CheckTransitions(Layer& l);
    void ConsumeTriggers(const AnimatorTransition& t);
    bool ConditionsHold(const AnimatorTransition& t) const;
    AnimatorStateInfo Info(const Layer& l, const Playing& p) const;
    void StartFade(Layer& l, int32_t state, float duration, float normalizedTime);

    std::vector<Layer> layers_;
    std::vector<AnimatorParameter> parameters_;
    int32_t slot_ = -1;
};

}  // namespace eng
