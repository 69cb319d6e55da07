#pragma once
// RendererSystem: the visibility culling of the battle. Every update it takes the main camera's six view
// planes, marks each entity with a RendererComponent as in or out of the view by its world position (a
// point test, no margin) and switches its companion sprite and particle renderers when that changed.
#include <array>
#include <optional>

#include "ecs/Query.h"
#include "ecs/System.h"
#include "engine/render/OrthographicCamera.h"

namespace Vantor::GamePlay {

class RendererSystem : public Ecs::System {
public:
    // True when `p` is inside or on every plane.
    static bool IsVisible(const std::array<Engine::Plane, 6>& planes, const Ecs::float3& p);

    // A fixed camera for worlds without a scene (tests, benchmarks); unset, the battle camera is used.
    void SetCamera(std::optional<Engine::OrthographicCamera> camera) { _camera = camera; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::optional<Engine::OrthographicCamera> _camera;
    std::optional<std::array<Engine::Plane, 6>> _planes;  // refilled every update
    // Top-level entities are placed by their own transform; children by their world matrix.
    Ecs::Query _roots, _children, _all;
};

}  // namespace Vantor::GamePlay
