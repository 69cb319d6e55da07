#pragma once
// Picks one of a list of options. A click opens the option list on top of its canvas (a node named
// "DropdownList" under the canvas node, items "Items/Item <i>"); a click on an item selects it and closes
// the list, a click beside the list closes it. OnValueChanged fires when the selected index changes.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Dropdown : public Behaviour, public PointerHandler {
public:
    bool Interactable = true;
    Ref<Text> Caption;
    float ItemHeight = 0.0f;  // 0: the dropdown's own height
    UiEvent<int> OnValueChanged;

    void SetOptions(std::vector<std::string> options);
    const std::vector<std::string>& Options() const { return _options; }
    int Value() const { return _value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool IsOpen() const { return _list.IsAlive(); }
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent&) override;

protected:
    void Awake() override { RefreshCaption(); }
    void OnDisable() override { Close(); }

private:
    void Set(int index, bool notify);
    void RefreshCaption();

    std::vector<std::string> _options;
    int _value = 0;
    Ref<Node> _list;
};

}  // namespace Engine
