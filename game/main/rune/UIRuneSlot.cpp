/*
 * Keeps one optional rune and draws it. SetUp looks up the definition and hands rarity and icon to
 * ShowRarity, which SetMystery also uses with the mystery icon; a null rune or unknown definition
 * ends in SetEmpty. Clicks go from the button to the slot's OnClick, with the slot itself as
 * argument.
 */
#include "game/main/rune/UIRuneSlot.h"

#include "engine/core/Log.h"
#include "game/main/rune/RuneDataSO.h"

namespace Vantor::Rune {

void UIRuneSlot::Awake() { HookClick(); }

void UIRuneSlot::Start() { HookClick(); }

void UIRuneSlot::HookClick() {
    Engine::Button* button = BtnClick.Get();
    // The flag is set only once a button exists, so Start can still hook one that was missing in
    // Awake, and a second listener is never added.
    if (_clickHooked || !button) return;
    _clickHooked = true;
    Engine::Ref<UIRuneSlot> self(this);
    button->OnClick.AddListener([self] {
        if (self && self->OnClick) self->OnClick(*self.Get());
    });
}

void UIRuneSlot::SetUp(const Vantor::Rune::Rune* rune) {
    if (!rune) {
        SetEmpty();
        return;
    }
    const RuneData* data = rune->Data();
    if (!data) {
        Engine::Log::Error("Rune slot: no rune definition {}", rune->Id);
        SetEmpty();
        return;
    }
    _rune = *rune;
    ShowRarity(data->Rarity, data->Icon);
    if (Engine::Image* bg = ImgBg.Get()) bg->GetNode().SetActive(true);
}

void UIRuneSlot::SetUp() {
    if (!_rune) return;
    // A copy, because the other SetUp may reset _rune, the very object a pointer into it would
    // refer to.
    const Vantor::Rune::Rune rune = *_rune;
    SetUp(&rune);
}

void UIRuneSlot::SetEmpty() {
    _rune.reset();
    if (Engine::Image* bg = ImgBg.Get()) bg->GetNode().SetActive(false);
}

void UIRuneSlot::SetLock(int levelRequired) {
    SetEmpty();
    if (Engine::Node* lock = ObjectLock.Get()) lock->SetActive(true);
    if (Engine::Text* text = TxtLevelRequired.Get()) text->Content = std::to_string(levelRequired);
}

void UIRuneSlot::SetMystery(Inventory::Enums::ItemRarity rarity, const Vantor::Rune::Rune* rune) {
    // Lets a later SetUp() without arguments swap the mystery look for the rune's own.
    if (rune) _rune = *rune;
    ShowRarity(rarity, SpriteMystery);
}

void UIRuneSlot::ShowRarity(Inventory::Enums::ItemRarity rarity, const std::string& iconCell) {
    const auto& table = RuneDataSO::Instance();
    if (Engine::Image* icon = ImgIcon.Get()) {
        icon->Sprite = iconCell.empty() ? std::string() : std::string(ICON_ATLAS);
        icon->Cell = iconCell;
        icon->Color = table ? table->GetIconColorRune(rarity) : glm::vec4(1.0f);
    }
    if (Engine::Image* bg = ImgBg.Get()) {
        const std::string cell = table ? table->GetBgRune(rarity) : std::string();
        bg->Sprite = cell.empty() ? std::string() : std::string(RuneDataSO::BG_ATLAS);
        bg->Cell = cell;
    }
}

}  // namespace Vantor::Rune
