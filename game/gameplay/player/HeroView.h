#pragma once
// HeroView: the hero's look as the controllers drive it: facing, idle or run, the bow-shot action and the
// death, played on real time. Drawn as a plain sprite until the layered character takes its place.
#include "engine/core/Behaviour.h"

namespace Vantor::Player {

class HeroView : public Engine::Behaviour {
public:
    enum class Pose { Idle, Run, Shoot, Dead };

    static constexpr float SHOT_SECONDS = 0.25f;  // how long the bow-shot action holds the facing

    // Faces right (true) or left.
    void SetFacingRight(bool right) { _facingRight = right; }
    bool IsFacingRight() const { return _facingRight; }
    void SetRunning(bool running);
    void PlayShot();
    // The death pose; from then on the view keeps time in real seconds.
    void PlayDeath();
    // True while the bow shot plays.
    bool IsPlayingAction() const { return _shotLeft > 0.0f; }
    Pose CurrentPose() const;
    bool UsesUnscaledTime() const { return _unscaled; }

protected:
    void Update() override;

private:
    bool _facingRight = true;
    bool _running = false;
    bool _dead = false;
    bool _unscaled = false;
    float _shotLeft = 0.0f;
};

}  // namespace Vantor::Player
