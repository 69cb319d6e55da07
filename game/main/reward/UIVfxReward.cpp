/*
 * Holds the rewarded widgets and carries them from their containers to the tab. The slots are made
 * and placed first, which also decides the burst; a derived routine then calls ShowBurst, polls
 * _isStartDestroy until the close button sets it, and calls FlyAll. Each widget flies in its own
 * routine on this effect, and the effect's node is destroyed a set time after landing.
 */
#include "game/main/reward/UIVfxReward.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/main/hub/UIBotController.h"

namespace Vantor::Shop {

namespace {

// Adds a rect where the node has none, so callers can place any node without a null check.
Engine::RectTransform& RectOf(Engine::Node& node) {
    if (auto* rect = node.GetBehaviour<Engine::RectTransform>()) return *rect;
    return *node.AddBehaviour<Engine::RectTransform>();
}

void SetShown(const Engine::Ref<Engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

// Relies on the enum listing rarities in rising order; Epic itself does not count as high.
bool IsHighRarity(Inventory::Enums::ItemRarity rarity) { return rarity > Inventory::Enums::ItemRarity::Epic; }

glm::vec2 CanvasPoint(const Engine::Node& node) {
    if (auto* rect = node.GetBehaviour<Engine::RectTransform>()) return rect->PivotPosition();
    return Engine::NodeRect(node).Center();
}

Engine::Ref<Engine::Node> UIVfxReward::EquipmentTab() {
    auto bar = Main::UIBotController::Instance();
    return Engine::Ref<Engine::Node>(bar ? bar->TransTglEquipment() : nullptr);
}

// The tap only raises a flag; the playing routine notices it on a later frame, and further taps
// change nothing.
void UIVfxReward::Awake() {
    if (!_btnClose) return;
    Engine::Ref<UIVfxReward> self(this);
    _btnClose->OnClick.AddListener([self] {
        if (self) self->_isStartDestroy = true;
    });
}

void UIVfxReward::SetItems(const std::vector<Engine::Node*>& items) {
    _items.clear();
    // Nulls are dropped before counting, so a list of one null and one widget is treated as a
    // single item.
    for (Engine::Node* item : items)
        if (item) _items.emplace_back(item);
    if (_items.size() == 1) {
        SetItem(*_items.front());
        return;
    }
    if (!_multiItemContainer) {
        Engine::Log::Warning("Reward effect: no container for several items; they stay where they were made");
        return;
    }
    for (auto& item : _items) item->SetParent(_multiItemContainer.Get());
}

void UIVfxReward::SetItem(Engine::Node& item) {
    // This replaces the whole list. SetItems can pass its own front entry because `item` refers to
    // the node, not to the entry.
    _items = {Engine::Ref<Engine::Node>(&item)};
    if (!_oneItemContainer) {
        Engine::Log::Warning("Reward effect: no place for a single item; it stays where it was made");
        return;
    }
    const glm::vec2 size = Engine::NodeRect(*_oneItemContainer).Size();
    item.SetParent(_oneItemContainer.Get());
    item.LocalScale = glm::vec3(1.0f);
    RectOf(item).Place({0.5f, 0.5f}, size, {0.0f, 0.0f});
}

void UIVfxReward::ShowItems(
    const std::vector<Inventory::Data::Item>& items, const SlotTemplate& slotTemplate,
    const std::function<void(Equipment::UIItemEquipmentControl&, const Inventory::Data::Item&)>& show) {
    std::vector<Engine::Node*> widgets;
    bool high = false;
    for (const Inventory::Data::Item& item : items) {
        // Rarity is noted before the slot is made, so a high item whose slot fails still brings
        // the high burst.
        high = high || IsHighRarity(item.Params().Rarity);
        Equipment::UIItemEquipmentControl* slot = slotTemplate ? slotTemplate(GetNode()) : nullptr;
        if (!slot) continue;
        show(*slot, item);
        widgets.push_back(&slot->GetNode());
    }
    SetItems(widgets);
    SetHaveHighItem(high);
}

void UIVfxReward::ShowBurst() {
    SetShown(_vfxSmoke, true);
    SetShown(_light, false);
    SetShown(_haveHighItem ? _vfxHighItem : _vfxLowItem, true);
    if (_btnClose) _btnClose->GetNode().SetActive(true);
}

void UIVfxReward::FlyAll(const Engine::Ref<Engine::Node>& target) {
    SetShown(_blur, false);
    SetShown(_vfxLowItem, false);
    SetShown(_vfxHighItem, false);
    if (!target) Engine::Log::Warning("Reward effect: the tab to fly to is missing; the rewards fade where they are");
    for (auto& item : _items)
        if (item) StartRoutine(Fly(item, target));
}

Engine::Routine UIVfxReward::Fly(Engine::Ref<Engine::Node> item, Engine::Ref<Engine::Node> target) {
    Engine::Ref<UIVfxReward> self(this);
    // The flight leaves the containers (and their layouts) but keeps the widget's place and look.
    Engine::RectTransform& rect = RectOf(*item);
    // The seen rect and scale must be read before the parent changes. Dividing undoes the scale: a
    // widget seen 50 wide at scale 0.5 gets a width of 100 and still looks 50 wide. The lower
    // bound avoids dividing by zero.
    const Engine::UiRect seen = rect.WorldRect();
    const glm::vec3 startScale = item->LocalScale;
    const glm::vec2 unscaled = seen.Size() / glm::max(glm::vec2(startScale), glm::vec2(1e-4f));
    item->SetParent(&GetNode());
    rect.Place({0.5f, 0.5f}, unscaled);
    rect.SetPivotPosition(seen.Center());

    const glm::vec2 start = seen.Center();
    const glm::vec3 endScale = glm::vec3(1.0f) * _minScaleItem;
    // A speed that is not positive would never arrive: such a flight lands at once.
    const bool instant = !(_speedItemFly > 0.0f) || !std::isfinite(_speedItemFly);
    // Without a target the end equals the start, so the widget shrinks where it is.
    glm::vec2 end = target ? CanvasPoint(*target) : start;
    float t = 0.0f;
    while (true) {
        // Progress grows with frame time: at speed 2 a frame of 0.1 s adds 0.2, so the flight
        // takes 0.5 s.
        t = instant ? 1.0f : t + Engine::Time::DeltaTime() * _speedItemFly;
        // Read again each frame so that a moving tab is still hit; if the tab disappears, the last
        // known place stays the goal.
        if (target) end = CanvasPoint(*target);
        // The last step may overshoot, say t = 1.07; capping it at 1 lands the widget exactly on
        // the end. Halfway, a scale going from 1 to 0.3 is 0.65.
        const float k = std::min(t, 1.0f);
        rect.SetPivotPosition(start + (end - start) * k);
        item->LocalScale = startScale + (endScale - startScale) * k;
        if (t >= 1.0f) break;
        co_await Engine::NextFrame();
        // `rect` belongs to the item, so it may not be used again once the item is gone.
        if (!self || !item) co_return;
    }
    item->SetActive(false);
    co_await Engine::Wait(_timeWaitDestroy);
    // The first flight to get here removes the effect for all. They start together at one speed,
    // so none is cut short.
    if (self) self->DestroyNode();
}

}  // namespace Vantor::Shop
