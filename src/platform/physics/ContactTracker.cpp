/*
 * Turns one step's contacts into what began and ended by comparing them with the pairs held from
 * the step before. Begin, the Offer calls and End run in that order; End walks the sorted offers
 * beside the sorted touching_ list and fills changes_, which Next then hands out. Leave may run
 * between calls of Next and edits the same lists, so a departing collider is not reported again.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

// Enough for a busy street without growing during the first steps.
constexpr size_t kPairsReserved = 256;
constexpr size_t kChangesReserved = 64;

}  // namespace

ContactTracker::ContactTracker() {
    offered_.reserve(kPairsReserved);
    touching_.reserve(kPairsReserved);
    nextTouching_.reserve(kPairsReserved);
    changes_.reserve(kChangesReserved);
}

void ContactTracker::Begin() { offered_.clear(); }

void ContactTracker::Offer(int32_t a, int32_t b, int32_t manifold, float distance, bool trigger) {
    // Lower id first, so (7, 3) and (3, 7) count as one pair.
    if (a > b) std::swap(a, b);
    offered_.push_back({Key(a, b), a, b, manifold, distance, trigger});
}

void ContactTracker::End() {
    std::sort(offered_.begin(), offered_.end(), [](const Offered& x, const Offered& y) {
        return x.key != y.key ? x.key < y.key : x.distance < y.distance;
    });
    nextTouching_.clear();
    changes_.clear();
    delivered_ = 0;
    size_t j = 0;
    // Solid pairs end silently; only triggers report an exit.
    auto left = [&](const Pair& p) {
        if (!p.trigger) return;
        Change e;
        e.kind = Change::Exit;
        e.a = p.a;
        e.b = p.b;
        changes_.push_back(e);
    };
    for (size_t i = 0; i < offered_.size(); ++i) {
        const Offered& o = offered_[i];
        if (i > 0 && offered_[i - 1].key == o.key) continue;  // the deepest contact of the pair came first
        while (j < touching_.size() && touching_[j].key < o.key) left(touching_[j++]);
        const bool was = j < touching_.size() && touching_[j].key == o.key;
        // Starting needs a close enough contact, but a pair already held stays while it is offered
        // at any distance: a trigger entered at -0.01 is kept at 0.01, which avoids flicker at the
        // edge.
        if (was || o.distance <= (o.trigger ? 0.0f : kSolidContact)) {
            nextTouching_.push_back({o.key, o.a, o.b, o.trigger});
            if (!was) {
                Change e;
                e.kind = o.trigger ? Change::Enter : Change::Touch;
                e.a = o.a;
                e.b = o.b;
                e.manifold = o.manifold;
                changes_.push_back(e);
            }
        }
        if (was) ++j;
    }
    while (j < touching_.size()) left(touching_[j++]);
    std::swap(touching_, nextTouching_);
}

bool ContactTracker::Next(Change& out) {
    while (delivered_ < changes_.size()) {
        const Change& e = changes_[delivered_++];
        if (e.a < 0) continue;  // taken by Leave
        out = e;
        return true;
    }
    return false;
}

// Next advances delivered_ before the caller acts, so an enter being delivered right now no longer
// counts as waiting and still earns its exit.
bool ContactTracker::EnterWaiting(int32_t a, int32_t b) const {
    for (size_t i = delivered_; i < changes_.size(); ++i)
        if (changes_[i].kind == Change::Enter && changes_[i].a == a && changes_[i].b == b) return true;
    return false;
}

void ContactTracker::Leave(int32_t id, std::vector<Parting>& partings) {
    auto involves = [id](int32_t a, int32_t b) { return a == id || b == id; };
    for (const Pair& p : touching_)
        if (p.trigger && involves(p.a, p.b) && !EnterWaiting(p.a, p.b)) partings.push_back({p.a, p.b});
    // End already dropped pairs with a pending exit from touching_, so those partings can only be
    // found here.
    for (size_t i = delivered_; i < changes_.size(); ++i) {
        Change& e = changes_[i];
        if (e.a < 0 || !involves(e.a, e.b)) continue;
        if (e.kind == Change::Exit) partings.push_back({e.a, e.b});
        e.a = e.b = -1;  // delivered now (an exit) or never (an enter or touch of a collider that is gone)
    }
    touching_.erase(std::remove_if(touching_.begin(), touching_.end(),
                                   [&](const Pair& p) { return involves(p.a, p.b); }),
                    touching_.end());
}

}  // namespace eng
