/*
 * Tracks enabled mesh renderers and works out once per frame which of them the cameras see. Add
 * queues a renderer in pending_; the next Refresh reads its bounds and places it in a grid cell
 * when static, or in moving_ otherwise. Refresh then culls for each camera, chooses detail levels,
 * re-places static entries that changed and notifies listeners of what came into or left view. An
 * id stays fixed while its renderer is registered, whereas an entry's position and seenAt point
 * into lists that swap removal reorders, so they must be updated together with those lists.
 */
#include "platform/render/RendererIndex.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/LODGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VisibilityListener.h"

namespace eng {

namespace {

constexpr int32_t kLayers = 32;

// Packs the x and z cell numbers into one key, ignoring height. Floor puts -0.5 cells in cell -1
// instead of 0, and the cast to uint32_t keeps a negative z from spilling into the x half.
uint64_t CellKey(const Vector3& p) {
    const auto cx = int32_t(std::floor(p.x / RendererIndex::kCellSize));
    const auto cz = int32_t(std::floor(p.z / RendererIndex::kCellSize));
    return (uint64_t(uint32_t(cx)) << 32) | uint64_t(uint32_t(cz));
}

}  // namespace

CullView CullView::Of(const Camera& camera) {
    CullView view(camera.projectionMatrix() * camera.worldToCameraMatrix(), camera.transform().position());
    view.layerMask = camera.cullingMask;
    view.farDistance = camera.farClipPlane;
    // Points into the camera's own storage, so a view must not outlive its camera.
    view.layerDistances = camera.layerCullDistances.data();
    return view;
}

RendererIndex& RendererIndex::Get() { return Engine::Get().Service<RendererIndex>(); }

RendererIndex* RendererIndex::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindService<RendererIndex>() : nullptr;
}

void RendererIndex::Add(MeshRenderer& r) {
    if (r.indexId_ >= 0) return;
    uint32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = uint32_t(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[id];
    e = Entry{};
    e.renderer = &r;
    LODGroup* lod = r.GetComponent<LODGroup>();
    e.lod = lod && lod->isActiveAndEnabled() ? lod : nullptr;
    // Builders usually set the mesh and the place after adding the renderer: read bounds at the next refresh.
    e.position = int32_t(pending_.size());
    pending_.push_back(id);
    r.indexId_ = int32_t(id);
}

void RendererIndex::Remove(MeshRenderer& r) {
    if (r.indexId_ < 0) return;
    const auto id = uint32_t(r.indexId_);
    Entry& e = entries_[id];
    // position refers to whichever list holds the entry: pending_, a cell's ids or moving_.
    if (e.pending)
        RemoveAt(pending_, e.position, entries_);
    else
        Unplace(id);
    if (e.seenAt >= 0) {
        const auto at = size_t(e.seenAt);
        seen_[at] = seen_.back();
        entries_[seen_[at]].seenAt = int32_t(at);
        seen_.pop_back();
        // Kept so that the next Refresh can still report the object as invisible after its entry
        // is freed.
        leftWhileSeen_.emplace_back(&r.gameObject());
    }
    e = Entry{};
    e.renderer = nullptr;
    free_.push_back(id);
    r.indexId_ = -1;
}

void RendererIndex::SetLODGroup(MeshRenderer& r, LODGroup* group) {
    if (r.indexId_ >= 0) entries_[size_t(r.indexId_)].lod = group;
}

bool RendererIndex::IsVisible(const MeshRenderer& r) const {
    return r.indexId_ >= 0 && entries_[size_t(r.indexId_)].seenAt >= 0;
}

// Swap removal: the last id fills the gap and its entry learns the new position. Removing position
// 0 from [4, 7, 9] leaves [9, 7], and entry 9 gets position 0.
void RendererIndex::RemoveAt(std::vector<uint32_t>& list, int32_t position, std::vector<Entry>& entries) {
    const auto at = size_t(position);
    list[at] = list.back();
    entries[list[at]].position = int32_t(at);
    list.pop_back();
}

void RendererIndex::ReadBounds(Entry& e) {
    const MeshRenderer& r = *e.renderer;
    const Transform& t = r.transform();
    e.world = t.localToWorldMatrix();
    e.transformVersion = t.version();
    const Mesh* mesh = r.drawnMesh();
    e.mesh = mesh;
    e.meshVersion = mesh ? mesh->version() : 0;
    const Material* m = r.sharedMaterial();
    // Sky skips the volume and distance tests, though the layer mask still applies to it.
    e.alwaysDrawn = m && m->shader == ShaderKind::Sky;
    if (!mesh) {
        e.centre = Vector3(e.world[3]);
        e.radius = 0.0f;
        return;
    }
    const Bounds& b = mesh->bounds();
    e.centre = Vector3(e.world * Vector4(b.center, 1.0f));
    // The largest axis scale keeps the sphere big enough under uneven scaling: extents (3, 4, 0)
    // at scale (1, 2, 1) give radius 5 * 2 = 10.
    const float scale = std::max({glm::length(Vector3(e.world[0])), glm::length(Vector3(e.world[1])),
                                  glm::length(Vector3(e.world[2]))});
    e.radius = glm::length(b.extents) * scale;
}

void RendererIndex::Place(uint32_t id) {
    Entry& e = entries_[id];
    e.pending = false;
    // Entries that are always drawn stay out of the grid even when static, because Cull drops a
    // whole cell that lies outside the view.
    if (!e.isStatic || e.alwaysDrawn) {
        e.cell = -1;
        e.position = int32_t(moving_.size());
        moving_.push_back(id);
        return;
    }
    const uint64_t key = CellKey(e.centre);
    auto it = cellOf_.find(key);
    if (it == cellOf_.end()) {
        it = cellOf_.emplace(key, int32_t(cells_.size())).first;
        cells_.emplace_back();
    }
    Cell& c = cells_[size_t(it->second)];
    // The cell's box grows to hold whole spheres, so it may reach past the grid square. Unplace
    // does not shrink it, which costs some culling but hides nothing.
    const Vector3 lo = e.centre - Vector3(e.radius), hi = e.centre + Vector3(e.radius);
    if (c.empty) {
        c.lo = lo;
        c.hi = hi;
        c.empty = false;
    } else {
        c.lo = glm::min(c.lo, lo);
        c.hi = glm::max(c.hi, hi);
    }
    e.cell = it->second;
    e.position = int32_t(c.ids.size());
    c.ids.push_back(id);
}

void RendererIndex::Unplace(uint32_t id) {
    Entry& e = entries_[id];
    if (e.cell >= 0)
        RemoveAt(cells_[size_t(e.cell)].ids, e.position, entries_);
    else
        RemoveAt(moving_, e.position, entries_);
    e.cell = -1;
    e.position = -1;
}

bool RendererIndex::Accept(const CullView& view, const Entry& e) const {
    const int32_t layer = e.renderer->gameObject().layer;
    // Layers outside 0 to 31 have no mask bit or distance, so such entries pass both layer tests
    // and the shift stays in range.
    const bool named = layer >= 0 && layer < kLayers;
    if (named && (view.layerMask & (1u << unsigned(layer))) == 0) return false;
    if (e.alwaysDrawn) return true;
    if (named && view.layerDistances) {
        const float limit = view.layerDistances[layer];
        // Measured to the near side of the sphere: at distance 110 and radius 15, an entry passes
        // a limit of 100. The detail group's cut below uses the centre alone.
        if (limit > 0.0f && glm::length(e.centre - view.eye) - e.radius > limit) return false;
    }
    if (e.lod) {
        const float cut = e.lod->cullDistance();
        if (cut > 0.0f && glm::length(e.centre - view.eye) > cut) return false;
    }
    return true;
}

void RendererIndex::CullMembers(const CullView& view, const std::vector<uint32_t>& ids, bool testEach,
                                std::vector<uint32_t>& out) const {
    for (uint32_t id : ids) {
        const Entry& e = entries_[id];
        if (testEach && !e.alwaysDrawn && view.volume.Outside(e.centre, e.radius)) continue;
        if (Accept(view, e)) out.push_back(id);
    }
}

void RendererIndex::Cull(const CullView& view, std::vector<uint32_t>& out) const {
    for (const Cell& c : cells_) {
        if (c.ids.empty()) continue;
        // Only a cell partly in view needs its members tested one by one; layer and distance rules
        // still apply to members of a cell wholly inside.
        const Overlap o = view.volume.Classify(c.lo, c.hi);
        if (o != Overlap::Outside) CullMembers(view, c.ids, o == Overlap::Partly, out);
    }
    CullMembers(view, moving_, true, out);
}

void RendererIndex::Refresh() {
    // Further calls in the same frame do nothing, so renderers added after the first call wait for
    // the next frame.
    if (refreshedFrame_ == Time::frameCount) return;
    refreshedFrame_ = Time::frameCount;
    ++frame_;
    for (uint32_t id : pending_) {
        // Copied once, at first placing; changing the renderer's flag later has no effect until it
        // is enabled again.
        entries_[id].isStatic = entries_[id].renderer->isStatic;
        ReadBounds(entries_[id]);
        Place(id);
    }
    pending_.clear();
    for (uint32_t id : moving_) {
        Entry& e = entries_[id];
        const Mesh* mesh = e.renderer->drawnMesh();
        if (e.renderer->transform().version() != e.transformVersion || mesh != e.mesh ||
            (mesh && mesh->version() != e.meshVersion))
            ReadBounds(e);
    }

    // What the cameras see; the nearest camera distance picks detail levels.
    nowSeen_.clear();
    for (const Camera* camera : Camera::all()) {
        const Rect area = camera->pixelRect();
        if (!camera->isActiveAndEnabled() || area.width <= 0.0f || area.height <= 0.0f) continue;
        const CullView view = CullView::Of(*camera);
        culled_.clear();
        Cull(view, culled_);
        for (uint32_t id : culled_) {
            Entry& e = entries_[id];
            // Several cameras may see one entry; the stamp lets it into nowSeen_ once.
            if (e.seenFrame != frame_) {
                e.seenFrame = frame_;
                nowSeen_.push_back(id);
            }
        }
    }
    moved_.clear();
    for (uint32_t id : nowSeen_) {
        Entry& e = entries_[id];
        bool changed = false;
        if (e.lod) {
            float nearest = INFINITY;
            for (const Camera* camera : Camera::all())
                if (camera->isActiveAndEnabled())
                    nearest = std::min(nearest, glm::length(e.centre - camera->transform().position()));
            changed = e.lod->Choose(nearest);
        }
        if (e.isStatic) {
            // A static renderer that moves anyway is followed as a moving one from then on.
            const bool moved = e.renderer->transform().version() != e.transformVersion;
            const Mesh* mesh = e.renderer->drawnMesh();
            changed = changed || moved || mesh != e.mesh || (mesh && mesh->version() != e.meshVersion);
            if (changed) moved_.push_back(id);
            if (moved) e.isStatic = false;
        }
        if (changed) ReadBounds(e);
    }
    // Unplace relies on the old cell and position, which ReadBounds leaves alone, so the new
    // bounds can already be in place here.
    for (uint32_t id : moved_) {
        Unplace(id);
        Place(id);
    }

    // Changes since the last refresh.
    becameVisible_.clear();
    becameInvisible_.clear();
    for (auto& o : leftWhileSeen_) becameInvisible_.push_back(std::move(o));
    leftWhileSeen_.clear();
    // These comparisons need the last refresh's seen_ and seenAt, so they must come before the
    // reset and swap below.
    for (uint32_t id : seen_)
        if (entries_[id].seenFrame != frame_) becameInvisible_.emplace_back(&entries_[id].renderer->gameObject());
    for (uint32_t id : nowSeen_)
        if (entries_[id].seenAt < 0) becameVisible_.emplace_back(&entries_[id].renderer->gameObject());
    // Old places are all cleared before new ones are written, so an entry in both lists ends up
    // with its new index.
    for (uint32_t id : seen_) entries_[id].seenAt = -1;
    seen_.swap(nowSeen_);
    for (size_t i = 0; i < seen_.size(); ++i) entries_[seen_[i]].seenAt = int32_t(i);
    // Listeners run last, when the lists agree again, since a callback may enable or disable
    // renderers.
    for (const auto& o : becameInvisible_)
        if (GameObject* g = o.get()) Notify(*g, false);
    for (const auto& o : becameVisible_)
        if (GameObject* g = o.get()) Notify(*g, true);
}

void RendererIndex::Notify(GameObject& o, bool visible) {
    const auto& components = o.components();
    // Walks by index and rereads the size, as a listener that adds a component could invalidate
    // iterators.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* listener = dynamic_cast<VisibilityListener*>(c)) {
            if (visible)
                listener->OnBecameVisible();
            else
                listener->OnBecameInvisible();
        }
    }
}

}  // namespace eng
