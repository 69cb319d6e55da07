/*
 * Shows a fresh copy of the tapped cell and passes the confirm tap on to its owner. OnConfirm is
 * read at the moment of the tap, so the owner may set it after Open. Confirming does not hide the
 * popup; the owner calls Close once the purchase went through.
 */
#include "game/main/shop/UIConfirmBuy.h"

#include "engine/ui/RectTransform.h"

namespace Vantor::Shop {

void UIConfirmBuy::Awake() {
    Engine::Ref<UIConfirmBuy> self(this);
    if (BtnConfirm)
        BtnConfirm->OnClick.AddListener([self] {
            if (self && self->OnConfirm) self->OnConfirm();
        });
    for (Engine::Ref<Engine::Button>* button : {&BtnCancel, &BtnClose})
        if (*button)
            (*button)->OnClick.AddListener([self] {
                if (self) self->Close();
            });
}

void UIConfirmBuy::Open(const UIItemShop& uiItemShop) {
    GetNode().SetActive(true);
    // The old copy goes before the early returns, so CurrentCopy is null when no new one can be
    // made.
    if (UIItemShop* previous = _currentObjBuy.Get()) previous->GetNode().Destroy();
    _currentObjBuy = {};
    Engine::Node* container = Container.Get();
    if (!container || !PrefabCell) return;
    UIItemShop* copy = PrefabCell(*container);
    if (!copy) return;
    // The copy is a look only: it takes the container's place and size and answers no taps.
    if (auto* rect = copy->GetNode().GetBehaviour<Engine::RectTransform>())
        if (auto* area = container->GetBehaviour<Engine::RectTransform>()) {
            rect->AnchoredPosition = {0, 0};
            rect->SizeDelta = area->SizeDelta;
        }
    if (copy->BtnClick) copy->BtnClick->Interactable = false;
    if (uiItemShop.ItemData) copy->SetUp(*uiItemShop.ItemData);
    // Only the offer's data is copied, not the source cell's bought state.
    copy->SetBought(false);
    _currentObjBuy = Engine::Ref<UIItemShop>(copy);
}

void UIConfirmBuy::Close() { GetNode().SetActive(false); }

}  // namespace Vantor::Shop
