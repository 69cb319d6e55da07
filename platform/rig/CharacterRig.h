#pragma once
// CharacterRig: our layered four-direction 2D character. A behaviour on the character's node: it holds the
// appearance (body parts and equipment slots), the facing, and the animation (idle / run loops, the bow
// shot, death), and draws its layers from the hero atlas with the engine renderer at the node's position.
// Animation runs on scaled time, or on unscaled time once switched (the death plays while the game is
// paused). Rigs draw themselves each frame once InstallDrawing was called for the app; Draw draws one.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Atlas.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "platform/rig/RigAction.h"
#include "platform/rig/RigAppearance.h"
#include "platform/rig/RigDirection.h"
#include "platform/rig/RigLayer.h"

namespace Engine {
class App;
class Renderer;
}  // namespace Engine

namespace Platform::Rig {

// The animated offset of the whole character this frame (world units, radians, 0..1), plus the weapon's.
struct RigPose {
    glm::vec2 Offset{0.0f};
    float Rotation = 0.0f;
    float Alpha = 1.0f;
    glm::vec2 WeaponOffset{0.0f};
};

class CharacterRig : public Engine::Behaviour {
public:
    static constexpr float BOW_SHOT_SECONDS = 0.3f;
    static constexpr float DEATH_SECONDS = 0.8f;
    static constexpr float PIXELS_PER_UNIT = 100.0f;

    // --- appearance
    const RigAppearance& Appearance() const { return _appearance; }
    void SetAppearance(const RigAppearance& appearance);
    // The appearance text of what the rig shows now.
    std::string ExportAppearance() const;
    // Replaces the whole look from a text; a text that cannot be read is logged and leaves the rig as it was.
    bool ImportAppearance(std::string_view text);
    // Puts a look into a slot (EMPTY takes it off an equipment slot); false when refused (logged).
    bool Equip(RigLayer layer, int look);
    void Unequip(RigLayer layer) { Equip(layer, RigAppearance::EMPTY); }
    // Wears an item by its item type name ("Helmet"): the layer of that type gets the look chosen by the
    // item's key (any stable text, such as its definition id; the same key always gives the same look).
    // False, silently, for types that are not drawn on the character (jewelry, currencies...).
    bool EquipItem(std::string_view itemType, std::string_view itemKey);
    static int LookOfKey(RigLayer layer, std::string_view itemKey);

    // --- facing
    RigDirection Direction() const { return _direction; }
    void SetDirection(RigDirection direction) { _direction = direction; }
    // Facing right: the side cells drawn mirrored.
    bool IsFlipped() const { return _direction == RigDirection::Right; }

    // --- animation
    // The looping state: Idle or Run (other values are ignored). Kept under an action; ignored once dead.
    void SetState(RigAction state);
    RigAction State() const { return _state; }
    // Starts the bow shot again from its start; ignored once dead.
    void PlayBowShot();
    // A one-shot action (the bow shot) is playing.
    bool IsPlayingAction() const { return _action == RigAction::BowShot; }
    // Enters the death state; it plays once and holds. Further actions and states are ignored.
    void PlayDeath();
    bool IsDead() const { return _action == RigAction::Death; }
    bool IsDeathFinished() const { return IsDead() && _actionTime >= DEATH_SECONDS; }
    // What is shown now: the action when one plays, otherwise the state.
    RigAction CurrentAction() const { return _action == RigAction::Idle ? _state : _action; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
    bool UsesUnscaledTime() const { return _unscaledTime; }
    // Advances the animation by `seconds` (the frame step does this with the frame's delta).
    void Advance(float seconds);
    RigPose CurrentPose() const;

    // --- drawing
    // The atlas drawn from; without one set before the first frame, the generated hero atlas (loaded once;
    // missing art is logged and the rig draws nothing).
    void SetAtlas(std::shared_ptr<const Engine::Atlas> atlas);
    const std::shared_ptr<const Engine::Atlas>& GetAtlas() const { return _atlas; }
    static std::shared_ptr<const Engine::Atlas> HeroAtlas();
    void SetOrder(int order) { _order = order; }
    void SetTint(Engine::Color tint) { _tint = tint; }
    // Draws the worn layers back to front at the node's world position, scaled by its local scale.
    void Draw(Engine::Renderer& renderer) const;
    // The atlas cell a layer is drawn from now ("helmet_1_left"), empty when the slot is empty.
    std::string CellName(RigLayer layer) const;
    // Draws every active rig of the app in its render step, in the order they were enabled.
    static void InstallDrawing(Engine::App& app);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    std::string CellName(RigLayer layer, RigDirection direction) const;
    void RebuildSprites();

    RigAppearance _appearance;
    RigDirection _direction = RigDirection::Down;
    RigAction _state = RigAction::Idle;
    RigAction _action = RigAction::Idle;  // Idle: no action
    float _stateTime = 0.0f;
    float _actionTime = 0.0f;
    bool _unscaledTime = false;
    int _order = 0;
    Engine::Color _tint{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<const Engine::Atlas> _atlas;
    // Per layer and direction, resolved when the look or atlas changes, so drawing does no lookups.
    std::array<std::array<Engine::Sprite, 4>, RIG_LAYER_COUNT> _sprites{};
    std::array<std::array<bool, 4>, RIG_LAYER_COUNT> _hasSprite{};
};

}  // namespace Platform::Rig
