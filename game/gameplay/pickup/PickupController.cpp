/*
 * Places the stage's pickup and steers the arrow that leads the hero to it. SpawnPickup resolves
 * the stage's pickup name to a table index and passes it to the pickup system. Separately, Update
 * gathers the positions of all pickup entities each frame and lets PlaceArrow decide whether and
 * where the arrow shows. PlaceArrow works only on its arguments, so it can be called without a
 * scene.
 */
#include "game/gameplay/pickup/PickupController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <stdexcept>

#include "ecs/Transform.h"
#include "engine/app/DefaultWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/gameplay/BattleCamera.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/pickup/PickupComponent.h"
#include "game/gameplay/pickup/PickupSystem.h"

namespace Vantor::Pickup {

void PickupController::SpawnPickup() {
    auto instance = Instance();
    if (!instance.IsAlive() || !instance->_pickupDataSo) return;
    auto id = GamePlay::GamePlayController::CurrentPickupData();
    if (!id) return;
    int index = instance->_pickupDataSo->GetIndex(*id);
    if (index < 0) {
        // The insert succeeds only for a name not seen before, which limits the log to one line
        // per name however many stages ask for it.
        if (instance->_missing.insert(*id).second)
            Engine::Log::Error("Pickup \"{}\" is not in the pickup table; it is not placed", *id);
        return;
    }
    PickupSystem::SpawnPickup(index, instance->_pickupDataSo->GetPickupData(index).TypePrefab);
}

const PickupData& PickupController::GetPickupData(int index) {
    auto instance = Instance();
    if (!instance.IsAlive() || !instance->_pickupDataSo)
        throw std::out_of_range("no pickup table in the scene");
    return instance->_pickupDataSo->GetPickupData(index);
}

// Walks all pickups, giving up at the first one in view, and otherwise keeps the nearest by 3D
// distance; at equal distance the earlier one stays.
std::optional<PickupController::Arrow> PickupController::PlaceArrow(std::span<const glm::vec3> pickups,
                                                                    const glm::vec3& hero,
                                                                    const Engine::OrthographicCamera& camera,
                                                                    glm::vec2 screen) {
    if (pickups.empty()) return std::nullopt;
    float nearest = std::numeric_limits<float>::max();
    glm::vec3 target{0.0f};
    glm::vec2 targetScreen{0.0f};
    for (const glm::vec3& p : pickups) {
        const glm::vec2 s = camera.WorldToScreen({p.x, p.y}, screen);
        // A point behind the camera can still project inside the screen, so depth is tested too.
        const bool inFront = p.z - camera.Position.z >= 0.0f;
        if (s.x >= 0.0f && s.x <= screen.x && s.y >= 0.0f && s.y <= screen.y && inFront) return std::nullopt;
        const float d = glm::distance(p, hero);
        if (d < nearest) {
            nearest = d;
            target = p;
            targetScreen = s;
        }
    }
    const glm::vec3 offset = target - hero;
    const float length = glm::length(offset);
    // A pickup right at the hero has no direction; the zero vector avoids dividing by 0 and gives
    // a turn of -90.
    const glm::vec3 direction = length > 0.00001f ? offset / length : glm::vec3(0.0f);
    Arrow arrow;
    // Converts radians to degrees and subtracts 90 because the art points up: a pickup straight
    // above gives 90 - 90 = 0, one to the right 0 - 90 = -90.
    arrow.RotationZ = std::atan2(direction.y, direction.x) * 57.29578f - 90.0f;
    // On a 1920 pixel wide screen x is held within 100 to 1820, so 3000 becomes 1820. The inner
    // max matters on screens narrower than two margins: at 150 the upper bound would be 50, below
    // the lower one, which std::clamp does not allow.
    arrow.ScreenPoint = {std::clamp(targetScreen.x, ARROW_MARGIN, std::max(ARROW_MARGIN, screen.x - ARROW_MARGIN)),
                         std::clamp(targetScreen.y, ARROW_MARGIN, std::max(ARROW_MARGIN, screen.y - ARROW_MARGIN))};
    return arrow;
}

void PickupController::Awake() {
    Singleton::Awake();
    _pickupQuery =
        Engine::DefaultWorld::Get().Query().All<PickupComponent, Ecs::LocalTransform>().Build();
}

void PickupController::Update() {
    if (!_imgArrow.IsAlive()) return;
    auto camera = GamePlay::BattleCamera::Main();
    Engine::Node* hero = GamePlay::GamePlayController::PlayerTransform();
    _positions.clear();
    _pickupQuery.ForEach<const Ecs::LocalTransform>(
        [&](const Ecs::LocalTransform& t) { _positions.push_back(t.Position); });
    std::optional<Arrow> arrow;
    if (camera.IsAlive() && hero)
        arrow = PlaceArrow(_positions, hero->WorldPosition(), camera->Camera, Engine::Canvas::ScreenSize());
    // Without a camera or a hero no arrow was computed, so it is hidden here as well.
    _imgArrow->SetActive(arrow.has_value());
    if (!arrow) return;
    _imgArrow->LocalRotation = glm::angleAxis(glm::radians(arrow->RotationZ), glm::vec3(0.0f, 0.0f, 1.0f));
    if (auto* rect = _imgArrow->GetBehaviour<Engine::RectTransform>()) {
        // Both anchors sit at the same parent corner, so the anchored position is an offset from
        // that corner.
        rect->AnchorMin = rect->AnchorMax = glm::vec2(0.0f);
        rect->AnchoredPosition = Engine::Canvas::ScreenToCanvas(arrow->ScreenPoint);
    }
}

}  // namespace Vantor::Pickup
