#pragma once
// An on/off widget. A click flips it (in a group that does not allow all-off, a click on the one that is
// on does nothing). OnValueChanged fires on every change except the silent SetIsOnWithoutNotify.
// Checkmark, when set, is shown exactly while the toggle is on.
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class ToggleGroup;

class Toggle : public Behaviour, public PointerHandler {
public:
    bool Interactable = true;
    Ref<Node> Checkmark;
    UiEvent<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // Joins a group (null: leaves it).
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return _group.Get(); }

    void OnPointerClick(const PointerEvent&) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

}  // namespace Engine
