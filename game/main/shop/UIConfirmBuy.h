#pragma once
// UIConfirmBuy: the popup that asks to confirm a purchase: it shows a copy of the offer cell and invokes
// OnConfirm on its confirm button; cancel and close hide it. The popup is the behaviour's own node.
#include <functional>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/main/shop/UIItemShop.h"

namespace Vantor::Shop {

class UIConfirmBuy : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Node> Container;  // where the copy of the cell goes
    Engine::Ref<Engine::Button> BtnConfirm;
    Engine::Ref<Engine::Button> BtnCancel;
    Engine::Ref<Engine::Button> BtnClose;
    Engine::Ref<Engine::Node> Panel;
    std::function<void()> OnConfirm;
    // Makes an empty offer cell under the given parent, for the copy.
    std::function<UIItemShop*(Engine::Node& parent)> PrefabCell;

    // Shows the popup with a copy of the cell (the previous copy goes).
    void Open(const UIItemShop& uiItemShop);
    void Close();
    bool IsOpen() const { return GetNode().ActiveInHierarchy(); }
    UIItemShop* CurrentCopy() const { return _currentObjBuy.Get(); }
    // Used by the shop's tutorial.
    Engine::Node* TransConfirm() const { return BtnConfirm ? &BtnConfirm->GetNode() : nullptr; }
    Engine::Node* TransPanel() const { return Panel.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<UIItemShop> _currentObjBuy;
};

}  // namespace Vantor::Shop
