#pragma once
// Where the enabled mesh renderers are, so that finding what a camera sees
// costs what is in view rather than what exists. Static renderers
// (Renderer::isStatic) sit in a grid of cells on the ground plane; their
// bounds are read once after they are enabled and again whenever they are in
// view and changed mesh; one found moved is followed as a moving one from
// then on. Moving renderers sit in a flat list whose bounds follow their
// transforms each frame, only when they moved.
//
// Once a frame (the renderer asks first, or the engine's render step headless)
// the index brings bounds up to date, works out which renderers any enabled
// camera sees, switches detail levels of those in view and tells components
// of the renderers' objects that became visible or invisible
// (VisibilityListener). One index per engine.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subsystem.h"
#include "platform/render/ViewVolume.h"

namespace eng {

class Camera;
class GameObject;
class LODGroup;
class Mesh;
class MeshRenderer;

// What a cull looks from: the view volume, the eye, and per layer the farthest drawn distance.
struct CullView {
    ViewVolume volume;
    Vector3 eye{0.0f};
    uint32_t layerMask = 0xFFFFFFFFu;
    float farDistance = 1000.0f;
    const float* layerDistances = nullptr;  // 32 values, 0 meaning farDistance; may be none

    CullView(const Matrix4& viewProj, const Vector3& eyePosition) : volume(viewProj), eye(eyePosition) {}
    // The view of an enabled camera, at the current screen size.
    static CullView Of(const Camera& camera);
};

class RendererIndex : public Subsystem {
public:
    // Ground cells of the static grid are this many metres on a side.
    static constexpr float kCellSize = 64.0f;

    struct Entry {
        MeshRenderer* renderer = nullptr;  // none for a free slot
        Matrix4 world{1.0f};
        Vector3 centre{0.0f};
        float radius = 0.0f;
        const Mesh* mesh = nullptr;  // the mesh the bounds were taken from
        uint32_t meshVersion = 0;
        uint32_t transformVersion = 0;
        LODGroup* lod = nullptr;
        int32_t cell = -1;      // static: its grid cell; moving: -1
        int32_t position = -1;  // place in its cell's list, the moving list or the pending list
        int32_t seenAt = -1;    // place in the list of renderers in view, or -1
        uint32_t seenFrame = 0;
        bool isStatic = false;
        bool pending = true;    // bounds not read yet
        bool alwaysDrawn = false;  // sky surfaces are never culled
    };

    RendererIndex() = default;
    RendererIndex(const RendererIndex&) = delete;
    RendererIndex& operator=(const RendererIndex&) = delete;

    // The current engine's index, made on first use.
    static RendererIndex& Get();
    // The current engine's index, or none (while the engine shuts down).
    static RendererIndex* Find();

    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void SetLODGroup(MeshRenderer& r, LODGroup* group);

    // Brings bounds, detail levels and visibility up to date; once per frame, later calls do nothing.
    void Refresh();
    // Forces the next Refresh to run even within the same frame (tests, benchmarks).
    void Invalidate() { refreshedFrame_ = -1; }
    // Appends the ids of renderers `view` sees (frustum, layer mask, layer distance, detail cut-off).
    void Cull(const CullView& view, std::vector<uint32_t>& out) const;

    const Entry& entry(uint32_t id) const { return entries_[id]; }
    bool IsVisible(const MeshRenderer& r) const;
    size_t size() const { return entries_.size() - free_.size(); }
    size_t cellCount() const { return cells_.size(); }

    void Render() override { Refresh(); }

private:
    struct Cell {
        std::vector<uint32_t> ids;
        Vector3 lo{0.0f}, hi{0.0f};  // grows to hold every member's sphere
        bool empty = true;
    };

    void ReadBounds(Entry& e);
    void Place(uint32_t id);
    void Unplace(uint32_t id);
    static void RemoveAt(std::vector<uint32_t>& list, int32_t position, std::vector<Entry>& entries);
    void CullMembers(const CullView& view, const std::vector<uint32_t>& ids, bool testEach,
                     std::vector<uint32_t>& out) const;
    bool Accept(const CullView& view, const Entry& e) const;
    void Notify(GameObject& o, bool visible);

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> pending_;
    std::vector<uint32_t> moving_;
    std::vector<Cell> cells_;
    std::unordered_map<uint64_t, int32_t> cellOf_;
    std::vector<uint32_t> seen_;      // in view of some camera at the last refresh
    std::vector<uint32_t> culled_;    // one camera's cull, reused
    std::vector<uint32_t> nowSeen_;   // this refresh's union over cameras
    std::vector<uint32_t> moved_;     // static renderers found moved while in view
    std::vector<Ref<GameObject>> becameVisible_, becameInvisible_;
    std::vector<Ref<GameObject>> leftWhileSeen_;  // disabled while in view
    uint32_t frame_ = 0;
    int64_t refreshedFrame_ = -1;
};

}  // namespace eng
