#pragma once
// The pooled effect manager: one object pool per row of the effect table, made on the manager's first
// frame. ShowVfx places a pooled effect at a position, plays it and, given a duration, switches it off
// after that many seconds of game time (which returns it to its pool).
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Node.h"
#include "game/core/mn/VfxData.h"
#include "game/core/mn/VfxObject.h"
#include "game/core/scripts/KeyValuePairExtension.h"
#include "game/core/scripts/ObjectPool.h"
#include "game/core/scripts/Singleton.h"

namespace Core::Vfx {

class VfxMN : public Core::DesignPattern::Singleton<VfxMN> {
public:
    static constexpr const char* DATA_FILE = "vfx";
    // A duration that keeps the effect on until someone switches it off.
    static constexpr float KEEP_ACTIVE = -1.0f;

    using VfxPool = Core::DesignPattern::ObjectPool<VfxObject>;
    using VfxPoolRow = Core::Extension::KeyValuePairExtension<TypeVfx, std::shared_ptr<VfxPool>>;

    // The shown effect's node, or null when there is no live manager (or, logged, when the kind has no
    // pool: not in the table, or asked before the manager's first frame).
    static Engine::Node* ShowVfx(TypeVfx typeVfx, glm::vec3 position, float duration = KEEP_ACTIVE);

    // Scene setting, read on the first frame; the data asset "vfx" is read at creation otherwise.
    void SetVfxData(VfxData data) { _vfxData = std::move(data); }
    const VfxData& GetVfxData() const { return _vfxData; }
    const std::vector<VfxPoolRow>& Pools() const { return _vfxs; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Init();
    Engine::Node* Show(TypeVfx typeVfx, glm::vec3 position, float duration);
    Engine::Routine DeactivateAfter(Engine::Ref<VfxObject> effect, uint64_t showing, float duration);
    void DrawEffects();

    VfxData _vfxData;
    std::vector<VfxPoolRow> _vfxs;
    int _drawHook = 0;
};

}  // namespace Core::Vfx
