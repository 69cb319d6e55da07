#pragma once
// UIRuneSlot: the rune widget of the equip slots, the inventory grid, the detail popup and the reveals: the
// rune's icon tinted by rarity on the rarity's background, the lock overlay with the level that opens it,
// and the unrevealed look. Set the fields in the scene's builder, before the creation step.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/enums/ItemRarity.h"
#include "game/main/rune/Rune.h"

namespace Vantor::Rune {

class UIRuneSlot : public Engine::Behaviour {
public:
    static constexpr const char* ICON_ATLAS = "icons";

    Engine::Ref<Engine::Image> ImgIcon;
    Engine::Ref<Engine::Image> ImgBg;  // hiding its node hides the rune look
    Engine::Ref<Engine::Button> BtnClick;
    Engine::Ref<Engine::Node> ObjectLock;
    Engine::Ref<Engine::Text> TxtLevelRequired;
    std::string SpriteMystery = "rune_mystery";  // cell of the icons atlas
    std::function<void(UIRuneSlot&)> OnClick;

    // The rune shown, if any.
    const std::optional<Vantor::Rune::Rune>& Rune() const { return _rune; }
    bool IsLocked() const { return ObjectLock && ObjectLock->ActiveSelf(); }

    // Shows the rune (null: empty). A rune whose definition is unknown shows empty (logged).
    void SetUp(const Vantor::Rune::Rune* rune);
    // Shows the remembered rune again.
    void SetUp();
    // Forgets the rune and hides its look; the lock overlay stays as it is.
    void SetEmpty();
    // Empty, with the lock overlay showing the level that opens the slot.
    void SetLock(int levelRequired);
    // The unrevealed look of the rarity, remembering the rune when one is given.
    void SetMystery(Inventory::Enums::ItemRarity rarity, const Vantor::Rune::Rune* rune);

protected:
    // The click area is hooked at creation, or on the first frame for a widget made outside a scene build.
    void Awake() override;
    void Start() override;

private:
    void HookClick();
    void ShowRarity(Inventory::Enums::ItemRarity rarity, const std::string& iconCell);

    std::optional<Vantor::Rune::Rune> _rune;
    bool _clickHooked = false;
};

}  // namespace Vantor::Rune
