/*
 * Flips a toggle on a click and keeps its group exclusive. Both setters go through Set, which has
 * the group turn the others off before this toggle goes on; the group does so with Set(false),
 * which skips the group step and so does not recurse. The link has two sides, the toggle's
 * reference and the group's list, and SetGroup changes both.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/ToggleGroup.h"

namespace Engine {

void Toggle::Awake() {
    if (Node* mark = Checkmark.Get()) mark->SetActive(_isOn);
}

void Toggle::OnDestroy() {
    SetGroup(nullptr);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (ToggleGroup* group = _group.Get(); group && on) group->TurnOthersOff(*this, notify);
    // Done before the early return, so a mark assigned late is corrected even when the state stays
    // the same.
    if (Node* mark = Checkmark.Get()) mark->SetActive(on);
    if (on == _isOn) return;
    _isOn = on;
    if (notify) OnValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
    _group = Ref<ToggleGroup>(group);
    if (group) {
        group->Register(*this);
        // A toggle that joins while on wins, and the others go off silently.
        if (_isOn) group->TurnOthersOff(*this, false);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!Interactable) return;
    ToggleGroup* group = _group.Get();
    if (_isOn && group && !group->AllowSwitchOff) return;
    SetIsOn(!_isOn);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& t : _toggles)
        if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) return toggle;
    return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
    for (auto& t : _toggles)
        if (t.Get() == &toggle) return;
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Also drops references to toggles that have died.
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t.IsAlive() || t.Get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle& keep, bool notify) {
    // Indexed, with the size read again each time, because a listener may add or remove toggles
    // during the loop.
    for (size_t i = 0; i < _toggles.size(); ++i)
        if (Toggle* other = _toggles[i].Get(); other && other != &keep && other->IsOn())
            other->Set(false, notify);
}

}  // namespace Engine
