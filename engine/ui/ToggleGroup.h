#pragma once
// Keeps at most one of its toggles on: turning one on turns the others off (silently when it was silent).
#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool AllowSwitchOff = false;

    // The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    const std::vector<Ref<Toggle>>& Toggles() const { return _toggles; }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void TurnOthersOff(Toggle& keep, bool notify);

    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace Engine
