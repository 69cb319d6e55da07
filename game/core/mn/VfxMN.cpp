/*
 * Turns the effect table into object pools and runs the effects taken from them. Awake registers
 * the templates and settles the table, Start builds the pools and hooks drawing into the render
 * phase, and OnDestroy takes the hook out again. A show request picks the pool by kind, places and
 * plays an object, and may start a routine that switches it off later.
 */
#include "game/core/mn/VfxMN.h"

#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/core/mn/VfxTemplates.h"
#include "game/core/ui/PanelTemplates.h"

namespace Core::Vfx {

void VfxMN::Awake() {
    Singleton::Awake();
    RegisterVfxTemplates();
    // A table that is already filled wins over the asset; a failed load leaves it empty, so no
    // pools are made.
    if (_vfxData._vfxs.empty())
        if (auto table = Engine::Assets::Load<VfxData>(DATA_FILE)) _vfxData = *table;
}

void VfxMN::Start() {
    Init();
    if (Engine::App* app = Engine::App::Current())
        _drawHook = app->AddFrameHook(Engine::FramePhase::Render, [this] { DrawEffects(); });
}

void VfxMN::OnDestroy() {
    // The hook captures this, so it must be gone before the manager is; 0 means none was added.
    if (_drawHook != 0)
        if (Engine::App* app = Engine::App::Current()) app->RemoveFrameHook(_drawHook);
    _drawHook = 0;
}

void VfxMN::Init() {
    _vfxs.clear();
    for (const VfxRow& row : _vfxData.GetVfxs()) {
        const Engine::Prefab* found = Core::UI::PanelTemplates::Find(row.Value);
        if (!found) {
            Engine::Log::Error("Effect template '{}' is not registered", row.Value);
            continue;
        }
        // Every pooled object carries the handle the manager plays and times.
        Engine::Prefab prefab{found->Name, [build = found->Build](Engine::Node& node) {
                                  if (build) build(node);
                                  // A template that made its own handle keeps it, because a second
                                  // one would carry no particles.
                                  if (!node.GetBehaviour<VfxObject>()) node.AddBehaviour<VfxObject>();
                              }};
        _vfxs.push_back({row.Key, std::make_shared<VfxPool>(std::move(prefab), &GetNode())});
    }
}

Engine::Node* VfxMN::ShowVfx(TypeVfx typeVfx, glm::vec3 position, float duration) {
    auto manager = Instance();
    if (!manager || manager->IsDestroyPending()) return nullptr;
    return manager->Show(typeVfx, position, duration);
}

Engine::Node* VfxMN::Show(TypeVfx typeVfx, glm::vec3 position, float duration) {
    VfxPool* pool = nullptr;
    for (const VfxPoolRow& row : _vfxs)
        if (row.Key == typeVfx) {
            pool = row.Value.get();
            break;
        }
    if (!pool) {
        Engine::Log::Error("No effect pool of kind {}", static_cast<int>(typeVfx));
        return nullptr;
    }
    // The order below matters: Play copies the node's position into the particles, and the count
    // must rise before the routine receives it.
    VfxObject* effect = pool->Get(true);
    if (!effect) return nullptr;
    effect->GetNode().SetWorldPosition(position);
    effect->BeginShowing();
    effect->Play();
    if (duration != KEEP_ACTIVE)
        StartRoutine(DeactivateAfter(Engine::Ref<VfxObject>(effect), effect->Showing(), duration));
    return &effect->GetNode();
}

// Showing 1 may end early and its object return as showing 2; the first timer then finds 2 instead
// of 1 and leaves it on. The Ref covers an object destroyed during the wait.
Engine::Routine VfxMN::DeactivateAfter(Engine::Ref<VfxObject> effect, uint64_t showing, float duration) {
    co_await Engine::Wait(duration);
    // Shown again meanwhile: that showing decides when it ends.
    if (VfxObject* live = effect.Get(); live && live->Showing() == showing) live->GetNode().SetActive(false);
}

void VfxMN::DrawEffects() {
    Engine::App* app = Engine::App::Current();
    if (!app) return;
    for (const VfxPoolRow& row : _vfxs)
        for (const auto& ref : row.Value->GetObjects())
            if (VfxObject* effect = ref.Get(); effect && effect->GetNode().ActiveInHierarchy() && effect->Particles)
                effect->Particles->Draw(app->GetRenderer());
}

}  // namespace Core::Vfx
