#pragma once
// UIVfxReward: what the chest opening and the reveal effects share: the places that show the rewarded
// widgets, the bursts, backdrop and glow, the close button, and the flight of every widget to the tab that
// now holds it. The effect is only a display: the rewards are granted before it starts, so losing it loses
// nothing. Set the scene settings in the template's builder; positions are canvas units.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/inventory/data/Item.h"
#include "game/inventory/enums/ItemRarity.h"
#include "game/main/equipment/UIItemEquipmentControl.h"

namespace Vantor::Shop {

class UIVfxReward : public Engine::Behaviour {
public:
    // Makes one item slot widget under the given parent.
    using SlotTemplate = std::function<Equipment::UIItemEquipmentControl*(Engine::Node& parent)>;

    // Scene settings.
    Engine::Ref<Engine::Node> _oneItemContainer;    // place of a single item (its rect gives size and place)
    Engine::Ref<Engine::Node> _multiItemContainer;  // parent of several items (its layout arranges them)
    Engine::Ref<Engine::Node> _vfxLowItem;          // burst for ordinary items
    Engine::Ref<Engine::Node> _vfxHighItem;         // burst when an item above Epic is among them
    Engine::Ref<Engine::Node> _vfxSmoke;
    Engine::Ref<Engine::Node> _blur;                // backdrop
    Engine::Ref<Engine::Node> _light;               // glow
    Engine::Ref<Engine::Button> _btnClose;          // tap to collect
    float _speedItemFly = 1.0f;                     // flight progress per second (1: the flight lasts 1 s)
    float _minScaleItem = 0.3f;                     // scale at the end of the flight
    float _timeWaitDestroy = 1.0f;                  // seconds between arrival and removal of the effect
    float _shakeDuration = 0.5f;
    float _shakeStrength = 10.0f;

    // The shake every reward effect plays: its vibrations and how it fades out.
    static constexpr int SHAKE_VIBRATO = 10;

    // Remembers the widgets; exactly one goes to the single place, several under the multi-item container.
    void SetItems(const std::vector<Engine::Node*>& items);
    // The widget takes the single place's position and size and becomes its child.
    void SetItem(Engine::Node& item);
    void SetHaveHighItem(bool have) { _haveHighItem = have; }
    // The tab bar's equipment toggle, where granted items fly; empty without a tab bar.
    static Engine::Ref<Engine::Node> EquipmentTab();

    bool HaveHighItem() const { return _haveHighItem; }
    bool IsStartDestroy() const { return _isStartDestroy; }
    const std::vector<Engine::Ref<Engine::Node>>& Items() const { return _items; }

protected:
    void Awake() override;

    // Shows the smoke and the burst that fits the items, hides the glow and shows the close button.
    void ShowBurst();
    // A slot from the template (under the effect) for each granted item in order, shown by `show`; they become
    // the effect's items, with the high-item burst when one is above Epic.
    void ShowItems(const std::vector<Inventory::Data::Item>& items, const SlotTemplate& slotTemplate,
                   const std::function<void(Equipment::UIItemEquipmentControl&, const Inventory::Data::Item&)>& show);
    // Hides the backdrop and both bursts and starts the flight of every widget toward `target` at once.
    void FlyAll(const Engine::Ref<Engine::Node>& target);

    bool _haveHighItem = false;
    bool _isStartDestroy = false;
    std::vector<Engine::Ref<Engine::Node>> _items;

private:
    Engine::Routine Fly(Engine::Ref<Engine::Node> item, Engine::Ref<Engine::Node> target);
};

// True above Epic (Mythic, Legendary): the high-item burst plays.
bool IsHighRarity(Inventory::Enums::ItemRarity rarity);

// The place of a node in canvas units: its pivot, or the centre of its rect when it has no rect of its own.
glm::vec2 CanvasPoint(const Engine::Node& node);

}  // namespace Vantor::Shop
