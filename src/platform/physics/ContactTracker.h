#pragma once
// Which pairs of colliders touch, from one physics step to the next, and what
// that changes: trigger enter and exit, and collision enter.
//
// Algorithm: after each step the world offers one contact per Bullet manifold
// (its deepest point), naming the two colliders by their stable ids. The
// offers are sorted by pair key, the deepest first within a pair, and merged
// with last step's sorted list of touching pairs:
//   - a pair that penetrates starts touching (a solid pair from kSolidContact
//     apart, a trigger pair only once it overlaps);
//   - a pair keeps touching while Bullet keeps any contact point for it, which
//     gives a small margin so a body resting on an edge does not flicker;
//   - a touching trigger pair that is no longer offered has left.
// A collider that leaves the world (disabled, deactivated, destroyed) takes
// its pairs with it at once, through Leave: its touching trigger pairs become
// exits then and there, so a listener never holds on to a collider that is
// gone. A pair whose enter is still waiting to be delivered leaves without a
// word, and an exit still waiting is handed over with the rest.
//
// Data: the offers, the touching pairs (this step's and last step's, swapped)
// and the changes of the step, all reused, so a warm step does not allocate.
// Changes are delivered in order through Next; Leave may run in between (a
// callback switching a collider off), which is why the cursor lives here.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

class ContactTracker {
public:
    // Solids count as touching from this close (metres); triggers only once they overlap.
    static constexpr float kSolidContact = 0.01f;

    struct Change {
        enum Kind : uint8_t { Enter, Exit, Touch } kind = Enter;
        int32_t a = -1, b = -1;  // collider ids, a < b
        int32_t manifold = -1;   // Bullet's manifold of the contact, for a touch
        // For a touch, filled in by the world before any callback runs.
        Vector3 point{0.0f}, normal{0.0f};
        Vector3 velocityA{0.0f}, velocityB{0.0f};
    };
    // A trigger pair that ended because one of its colliders left the world.
    struct Parting {
        int32_t a, b;  // collider ids, a < b
    };

    ContactTracker();

    // Collecting one step's contacts: Begin, an Offer per manifold, then End.
    void Begin();
    void Offer(int32_t a, int32_t b, int32_t manifold, float distance, bool trigger);
    void End();

    std::vector<Change>& changes() { return changes_; }
    // The next change to deliver, in order; false once all are delivered.
    bool Next(Change& out);

    // Takes every pair of collider `id` out of the tracker. Its trigger pairs
    // that were reported entered, and its exits not yet delivered, are
    // appended to `partings`.
    void Leave(int32_t id, std::vector<Parting>& partings);

private:
    struct Pair {
        uint64_t key;
        int32_t a, b;
        bool trigger;
    };
    struct Offered {
        uint64_t key;
        int32_t a, b;
        int32_t manifold;
        float distance;  // smallest contact distance; below zero means penetrating
        bool trigger;
    };
    static uint64_t Key(int32_t a, int32_t b) {
        return (static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b);
    }
    bool EnterWaiting(int32_t a, int32_t b) const;

    std::vector<Offered> offered_;
    std::vector<Pair> touching_, nextTouching_;
    std::vector<Change> changes_;
    size_t delivered_ = 0;  // changes_ before this index were delivered (or taken by Leave)
};

}  // namespace eng
