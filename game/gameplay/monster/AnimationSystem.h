#pragma once
// AnimationSystem: the creatures' sprite-sheet animation and their drawing. Every update it advances the
// frame clock of each creature in the camera view (looping or holding the last frame, switching to the
// creature's action state when a frame runs out), loads a state's frame time, count and looping when the
// state changed, and gathers every visible creature as one instance of its kind's atlas material: a matrix
// and the "_UVRect" of its frame. Render draws them with one instanced draw per material.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "ecs/Query.h"
#include "ecs/System.h"
#include "engine/render/Material.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/base/ActionState.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/monster/AnimationComponent.h"
#include "game/gameplay/monster/MonsterData.h"

namespace Vantor::Monster {

class AnimationSystem : public Ecs::System {
public:
    // One material's instances of the last update, in query order.
    struct Batch {
        std::shared_ptr<const Engine::Material> Material;
        std::vector<glm::mat4> Matrices;
        std::vector<glm::vec4> UVRects;
    };

    // Advances one frame clock by `dt` (`inCamera` false: frozen), picking up `actionState` when a frame ends.
    static void Tick(AnimationComponent& animation, bool inCamera, GamePlay::ActionState actionState, float dt);
    // Loads the parameters of the animation's state from `data`, the frame time scaled by the creature's speed.
    static void LoadState(AnimationComponent& animation, const MonsterData& data, const GamePlay::StatusComponent& status);

    // The last update's batches; those with no instance are empty.
    const std::vector<Batch>& Batches() const { return _batches; }
    // One instanced draw per non-empty batch.
    void Render(Engine::Renderer& renderer, int order);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // What the update knows of one monster index; Stamp says in which update it was looked up.
    struct Kind {
        const MonsterData* Data = nullptr;
        int Batch = -1;
        std::uint64_t Stamp = 0;
        bool Warned = false;
    };
    Kind& KindOf(int monsterIndex);

    Ecs::Query _clocks, _creatures;
    std::vector<Kind> _kinds;
    Kind _noKind;  // a negative index
    std::vector<Batch> _batches;
    std::vector<glm::vec4> _tints;
    Engine::PropertyBlock _properties;
    std::uint64_t _stamp = 0;
};

}  // namespace Vantor::Monster
