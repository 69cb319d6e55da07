#pragma once
// UIDailyReward: one day's cell of the daily reward: the claimed mark, the ready mark and the claim button,
// which only the ready day can press. Set the fields in the builder.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace Vantor::Daily {

class UIDailyReward : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Node> _objectClaimed;
    Engine::Ref<Engine::Node> _objectReadyClaim;
    Engine::Ref<Engine::Button> _btnClaim;

    // Neither mark; the button cannot be pressed.
    void SetNotReadyClaim();
    // The ready mark; the button runs `action`.
    void SetReadyClaim(std::function<void()> action);
    // The claimed mark; the button cannot be pressed.
    void SetClaimed();
    bool IsReady() const { return _btnClaim && _btnClaim->Interactable; }

protected:
    void Awake() override;

private:
    std::function<void()> _onClaim;
};

}  // namespace Vantor::Daily
