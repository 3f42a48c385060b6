/*
 * Runs a layered state machine that tracks playback time, fades and events, and leaves the posing
 * to whoever reads its state. Setup calls fill the layers with states, transitions and events,
 * which refer to states by name or index, so a state must be added before anything that leads to
 * it. Step then advances the playing state of a layer, moves a running fade along, and lastly
 * looks for a transition to take. Parameters are shared by all layers and feed both the transition
 * conditions and the playback rate.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Registry.h"

namespace eng {

namespace {

// Shortest state length, in seconds; StateRate divides by the length, so it must stay above zero.
constexpr float kMinLength = 1e-4f;

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Crossings of the cycle point `t` by a step from `from` to `to` (either direction).
bool Crosses(float from, float to, float t, bool loop) {
    // A paused state stays on one point, and must not fire the event there again and again.
    if (to == from) return false;
    // The start of the step is left out and its end counted, so two steps meeting at t report it
    // once, not twice.
    if (!loop) return from < to ? (from < t && t <= to) : (to <= t && t < from);
    // Counts the whole cycles passed since t. From 0.9 to 1.1 with t = 0 the floors go from 0 to
    // 1, a crossing. A step over several cycles still reports one.
    if (from < to) return std::floor(to - t) > std::floor(from - t);
    // Backwards, ceil keeps the end of the step included: from 0.3 to 0.25 with t = 0.25 gives 1
    // against 0.
    return std::ceil(from - t) > std::ceil(to - t);
}

}  // namespace

float AnimatorStateInfo::cycleTime() const {
    if (!loop) return Clamp01(normalizedTime);
    // floor rather than truncation keeps backward play within the cycle: 2.25 gives 0.25, and
    // -0.25 gives 0.75.
    float f = normalizedTime - std::floor(normalizedTime);
    return f;
}

// Layer 0 exists from the start, so AddState has a layer to fall back on.
Animator::Animator() { layers_.emplace_back().name = "Base Layer"; }

int32_t Animator::AddLayer(std::string name, float weight) {
    Layer& l = layers_.emplace_back();
    l.name = std::move(name);
    l.weight = Clamp01(weight);
    return static_cast<int32_t>(layers_.size()) - 1;
}

AnimatorState& Animator::AddState(std::string name, float length, bool loop, int32_t layer) {
    if (layer < 0 || layer >= layerCount()) {
        Log("animator " + gameObject().name + ": no layer " + std::to_string(layer) + ", state " + name +
            " goes to layer 0");
        layer = 0;
    }
    Layer& l = layers_[static_cast<size_t>(layer)];
    // Adding a known name again retunes that state in place. Its index stays the same, so events,
    // the default and whatever is playing still point at it.
    int32_t existing = StateIndex(l, name);
    AnimatorState& s = existing >= 0 ? l.states[static_cast<size_t>(existing)] : l.states.emplace_back();
    s.name = std::move(name);
    s.length = std::max(length, kMinLength);
    s.loop = loop;
    // The first state of a layer becomes its default and starts playing from time 0 if nothing
    // else is.
    if (l.defaultState < 0) {
        l.defaultState = static_cast<int32_t>(l.states.size()) - 1;
        if (l.current.state < 0) l.current = {l.defaultState, 0.0f};
    }
    return s;
}

void Animator::SetDefaultState(std::string_view state, int32_t layer) {
    Layer* l = LayerAt(layer, "SetDefaultState");
    if (!l) return;
    int32_t idx = StateIndex(*l, state);
    if (idx < 0) {
        Log("animator " + gameObject().name + ": no state " + std::string(state));
        return;
    }
    // Not yet played: the new default is what plays.
    if (l->current.state == l->defaultState && l->current.time == 0.0f && l->next.state < 0) l->current = {idx, 0.0f};
    // A layer that has moved on keeps playing what it was; only the stored default changes.
    l->defaultState = idx;
}

void Animator::AddParameter(std::string name, AnimatorParameterType type) {
    for (auto& p : parameters_)
        if (p.name == name) {
            // Redeclaring a parameter changes its type alone; the stored values are left as they
            // were.
            p.type = type;
            return;
        }
    AnimatorParameter& p = parameters_.emplace_back();
    p.name = std::move(name);
    p.type = type;
}

void Animator::AddTransition(AnimatorTransition transition, int32_t layer) {
    Layer* l = LayerAt(layer, "AddTransition");
    if (!l) return;
    // With neither, the transition would be taken the first time it was checked, since an empty
    // condition list holds.
    if (transition.conditions.empty() && !transition.hasExitTime) {
        Log("animator " + gameObject().name + ": transition to " + transition.to + " has no condition and no exit time");
        return;
    }
    // CheckTransitions uses the target's index without testing it, so the target must exist by
    // now. The source is only compared by name later, and an empty one means any state.
    if (StateIndex(*l, transition.to) < 0) {
        Log("animator " + gameObject().name + ": transition to unknown state " + transition.to);
        return;
    }
    l->transitions.push_back(std::move(transition));
}

void Animator::AddEvent(std::string_view state, float normalizedTime, std::function<void()> fn, int32_t layer) {
    Layer* l = LayerAt(layer, "AddEvent");
    if (!l) return;
    int32_t idx = StateIndex(*l, state);
    if (idx < 0) {
        Log("animator " + gameObject().name + ": no state " + std::string(state));
        return;
    }
    // The event is tied to the state's index and to a point within one cycle, 0 to 1, so a looping
    // state can fire it on every pass.
    l->events.push_back({idx, Clamp01(normalizedTime), std::move(fn)});
}

int32_t Animator::GetLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

float Animator::GetLayerWeight(int32_t layer) const {
    const Layer* l = LayerAt(layer);
    return l ? l->weight : 0.0f;
}

void Animator::SetLayerWeight(int32_t layer, float weight) {
    if (Layer* l = LayerAt(layer, "SetLayerWeight")) l->weight = Clamp01(weight);
}

bool Animator::HasState(std::string_view state, int32_t layer) const { return FindState(state, layer) != nullptr; }

const AnimatorState* Animator::FindState(std::string_view state, int32_t layer) const {
    const Layer* l = LayerAt(layer);
    if (!l) return nullptr;
    int32_t idx = StateIndex(*l, state);
    return idx < 0 ? nullptr : &l->states[static_cast<size_t>(idx)];
}

// Used by calls that change a layer: a bad index is logged under the caller's name, and the call
// then does nothing.
Animator::Layer* Animator::LayerAt(int32_t layer, const char* what) {
    if (layer < 0 || layer >= layerCount()) {
        Log("animator " + gameObject().name + ": " + what + " on missing layer " + std::to_string(layer));
        return nullptr;
    }
    return &layers_[static_cast<size_t>(layer)];
}

// The silent counterpart for queries, which may be polled often; they return a neutral value for a
// missing layer.
const Animator::Layer* Animator::LayerAt(int32_t layer) const {
    if (layer < 0 || layer >= layerCount()) return nullptr;
    return &layers_[static_cast<size_t>(layer)];
}

int32_t Animator::StateIndex(const Layer& l, std::string_view name) const {
    for (size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorParameter* Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) const {
    const AnimatorParameter* p = Find(name);
    if (!p) {
        Log("animator " + gameObject().name + ": " + what + " of unknown parameter " + std::string(name));
        return nullptr;
    }
    // Types must match exactly: SetBool on a trigger is logged and ignored, and GetBool on one
    // returns false.
    if (p->type != type) {
        Log("animator " + gameObject().name + ": " + what + " of " + TypeName(p->type) + " parameter " +
            std::string(name));
        return nullptr;
    }
    return p;
}

AnimatorParameter* Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) {
    // Shares the const lookup. Casting const away is allowed because this overload only runs on a
    // non-const Animator.
    return const_cast<AnimatorParameter*>(static_cast<const Animator*>(this)->Param(name, type, what));
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Param(name, AnimatorParameterType::Float, "SetFloat")) p->floatValue = value;
}
void Animator::SetInteger(std::string_view name, int32_t value) {
    if (auto* p = Param(name, AnimatorParameterType::Int, "SetInteger")) p->intValue = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Param(name, AnimatorParameterType::Bool, "SetBool")) p->boolValue = value;
}
void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set until a transition that names it is taken or ResetTrigger clears it.
    if (auto* p = Param(name, AnimatorParameterType::Trigger, "SetTrigger")) p->boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Param(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->boolValue = false;
}
float Animator::GetFloat(std::string_view name) const {
    const auto* p = Param(name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->floatValue : 0.0f;
}
int32_t Animator::GetInteger(std::string_view name) const {
    const auto* p = Param(name, AnimatorParameterType::Int, "GetInteger");
    return p ? p->intValue : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* p = Param(name, AnimatorParameterType::Bool, "GetBool");
    return p ? p->boolValue : false;
}
bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

void Animator::Play(std::string_view state, int32_t layer, float normalizedTime) {
    Layer* l = LayerAt(layer, "Play");
    if (!l) return;
    int32_t idx = StateIndex(*l, state);
    if (idx < 0) {
        Log("animator " + gameObject().name + ": no state " + std::string(state) + " to play");
        return;
    }
    const AnimatorState& s = l->states[static_cast<size_t>(idx)];
    // A looping state may start several cycles in, which counts towards exit times; a one-shot
    // state is held to 0 to 1.
    l->current = {idx, s.loop ? normalizedTime : Clamp01(normalizedTime)};
    // Playing a state outright drops any fade in progress, including its target.
    l->next = {};
    l->fadeDuration = l->fadeElapsed = 0.0f;
}

void Animator::CrossFade(std::string_view state, float duration, int32_t layer, float normalizedTime) {
    Layer* l = LayerAt(layer, "CrossFade");
    if (!l) return;
    int32_t idx = StateIndex(*l, state);
    if (idx < 0) {
        Log("animator " + gameObject().name + ": no state " + std::string(state) + " to fade into");
        return;
    }
    // With no time to fade over, or nothing to fade from, the state starts at once.
    if (duration <= 0.0f || l->current.state < 0) {
        Play(state, layer, normalizedTime);
        return;
    }
    // Already there, or already heading there: keep the motion going.
    if ((l->next.state < 0 && l->current.state == idx) || l->next.state == idx) return;
    StartFade(*l, idx, duration, normalizedTime);
}

void Animator::StartFade(Layer& l, int32_t state, float duration, float normalizedTime) {
    if (l.next.state >= 0) l.current = l.next;  // a fade interrupted by another continues from its target
    const AnimatorState& s = l.states[static_cast<size_t>(state)];
    l.next = {state, s.loop ? normalizedTime : Clamp01(normalizedTime)};
    l.fadeDuration = duration;
    l.fadeElapsed = 0.0f;
}

AnimatorStateInfo Animator::Info(const Layer& l, const Playing& p) const {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const AnimatorState& s = l.states[static_cast<size_t>(p.state)];
    // Points at the layer's own state rather than a copy.
    info.state = &s;
    info.normalizedTime = p.time;
    info.length = s.length;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentState(int32_t layer) const {
    const Layer* l = LayerAt(layer);
    return l ? Info(*l, l->current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextState(int32_t layer) const {
    const Layer* l = LayerAt(layer);
    return l ? Info(*l, l->next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int32_t layer) const {
    const Layer* l = LayerAt(layer);
    return l && l->next.state >= 0;
}

float Animator::GetTransitionWeight(int32_t layer) const {
    const Layer* l = LayerAt(layer);
    // Outside a fade the weight is 0, all on the current state; this also keeps the division below
    // off zero. Within one it rises linearly: 0.1 s into a 0.4 s fade gives 0.25.
    if (!l || l->next.state < 0 || l->fadeDuration <= 0.0f) return 0.0f;
    return Clamp01(l->fadeElapsed / l->fadeDuration);
}

// Cycles per second: a 2 s state at speed 1.5 with a parameter value of 2 gives 1.5. A negative
// product plays backwards. A speed parameter that is missing or not a float counts as 1.
float Animator::StateRate(const AnimatorState& s) const {
    float multiplier = 1.0f;
    if (!s.speedParameter.empty()) {
        const AnimatorParameter* p = Param(s.speedParameter, AnimatorParameterType::Float, "speed of state");
        multiplier = p ? p->floatValue : 1.0f;
    }
    return s.speed * multiplier / s.length;
}

void Animator::Advance(Layer& l, Playing& p, float dt, bool fireEvents) {
    if (p.state < 0) return;
    // Kept apart from p, which an event's function may change through Play or CrossFade.
    const int32_t state = p.state;
    const AnimatorState& s = l.states[static_cast<size_t>(state)];
    float from = p.time;
    float to = from + StateRate(s) * dt;
    if (!s.loop) to = Clamp01(to);
    // Stored before the events fire, so their functions see the new time and a Play made by one of
    // them is not overwritten.
    p.time = to;
    if (!fireEvents) return;
    for (size_t i = 0; i < l.events.size(); ++i) {
        const Event& e = l.events[i];
        if (e.state != state || !Crosses(from, to, e.time, s.loop)) continue;
        e.fn();
        if (p.state != state) return;  // the event moved the layer elsewhere
    }
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const AnimatorParameter* p = Find(c.parameter);
        // An unknown parameter makes the transition fail quietly, without a log line on every
        // step.
        if (!p) return false;
        // Brings every type to a float for the threshold modes; a bool or trigger that is set
        // counts as 1.
        float v = p->type == AnimatorParameterType::Float ? p->floatValue
                  : p->type == AnimatorParameterType::Int ? static_cast<float>(p->intValue)
                                                          : (p->boolValue ? 1.0f : 0.0f);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = p->boolValue; break;
            case AnimatorConditionMode::IfNot: ok = !p->boolValue; break;
            case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called only for a transition being taken, so a trigger whose other conditions fail stays
// pending. Parameters are shared, so a trigger used up by one layer is already clear when later
// layers are checked in the same step.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        for (auto& p : parameters_)
            if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.boolValue = false;
}

void Animator::CheckTransitions(Layer& l) {
    // A running fade must finish before another transition is considered; CrossFade and Play can
    // still interrupt it.
    if (l.next.state >= 0 || l.current.state < 0) return;
    const AnimatorState& cur = l.states[static_cast<size_t>(l.current.state)];
    // Order of adding is priority: the first transition that fits wins, and at most one is taken
    // per check.
    for (const AnimatorTransition& t : l.transitions) {
        bool anyState = t.from.empty();
        if (!anyState && t.from != cur.name) continue;
        // Without this, an any-state transition would keep restarting its own target for as long
        // as its conditions held.
        if (anyState && t.to == cur.name) continue;
        // Compared with the total time, not the place in the cycle: 1.5 on a looping state means
        // halfway through its second pass, and the test then stays true.
        if (t.hasExitTime && l.current.time < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        ConsumeTriggers(t);
        int32_t idx = StateIndex(l, t.to);
        if (t.duration > 0.0f)
            StartFade(l, idx, t.duration, 0.0f);
        else
            l.current = {idx, 0.0f};
        return;
    }
}

void Animator::Step(float dt) {
    float d = dt * speed;
    for (Layer& l : layers_) {
        // During a fade only the target fires events; the outgoing state keeps moving but stays
        // silent.
        Advance(l, l.current, d, l.next.state < 0);
        // Tested afresh, because an event fired just above may have started or cancelled a fade.
        if (l.next.state >= 0) {
            Advance(l, l.next, d, true);
            // Fades run on dt without the animator's speed: at speed 2 a 0.2 s fade still takes
            // 0.2 s, and at speed 0 or below it still completes.
            l.fadeElapsed += std::fabs(dt);
            if (l.fadeElapsed >= l.fadeDuration) {
                // The target carries its time over, so the motion goes on without a jump.
                l.current = l.next;
                l.next = {};
                l.fadeDuration = l.fadeElapsed = 0.0f;
            }
        }
        // Comes last so that exit times see this step's time, and a layer whose fade has just
        // ended can leave again at once.
        CheckTransitions(l);
    }
}

// The chosen clock drives playback and fades alike.
void Animator::Update() { Step(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

void Animator::OnEnable() { Registry<Animator>::Add(*this, slot_); }
void Animator::OnDisable() { Registry<Animator>::Remove(slot_); }
const std::vector<Animator*>& Animator::all() { return Registry<Animator>::all(); }

}  // namespace eng
