#pragma once
// HeroView: the hero's look as the controllers drive it: facing, idle or run, the bow-shot action and the
// death, played on real time. It drives the layered character on the same object when there is one; without
// one it keeps the same state for a plain sprite.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "platform/rig/CharacterRig.h"

namespace Vantor::Player {

class HeroView : public Engine::Behaviour {
public:
    enum class Pose { Idle, Run, Shoot, Dead };

    static constexpr float SHOT_SECONDS = 0.25f;  // how long the bow-shot action holds the facing

    // Faces right (true) or left.
    void SetFacingRight(bool right);
    // Faces the camera (the pose before the first shot).
    void SetFacingDown();
    bool IsFacingRight() const { return _facingRight; }
    void SetRunning(bool running);
    void PlayShot();
    // The death pose; from then on the view keeps time in real seconds.
    void PlayDeath();
    // True while the bow shot plays.
    bool IsPlayingAction() const;
    Pose CurrentPose() const;
    bool UsesUnscaledTime() const { return _unscaled; }
    // The layered character this view drives, or null.
    Platform::Rig::CharacterRig* Rig() const { return _rig.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Platform::Rig::CharacterRig> _rig;
    bool _facingRight = true;
    bool _running = false;
    bool _dead = false;
    bool _unscaled = false;
    float _shotLeft = 0.0f;
};

}  // namespace Vantor::Player
