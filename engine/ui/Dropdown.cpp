/*
 * Keeps a selected index inside the option list, mirrors it in the caption, and builds the popup
 * anew on each opening. Open puts a blocker over the canvas and the item buttons on top of it;
 * clicks on either come back to the dropdown, which closes the popup. The _list reference is the
 * only record of whether it is open.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace Engine {

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // The inner max gives an empty list the range 0..0, since clamp needs low <= high. A shorter
    // list pulls the index in without firing OnValueChanged: index 4 with 3 options becomes 2.
    _value = std::clamp(_value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    RefreshCaption();
}

void Dropdown::SetValue(int index) {
    Set(index, true);
}
void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

void Dropdown::Set(int index, bool notify) {
    if (_options.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(_options.size()) - 1);
    // Compared after clamping, so a listener that sets the value it was just given does not start
    // a loop.
    if (index == _value) return;
    _value = index;
    RefreshCaption();
    if (notify) OnValueChanged.Invoke(_value);
}

void Dropdown::RefreshCaption() {
    if (Text* caption = Caption.Get())
        caption->Content = _value < static_cast<int>(_options.size()) ? _options[_value] : std::string();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!Interactable) return;
    if (IsOpen())
        Close();
    else
        Open();
}

void Dropdown::Open() {
    if (IsOpen() || _options.empty()) return;
    // The list goes last under the enclosing canvas, so it draws over the rest of it.
    Node* canvasNode = &GetNode();
    while (canvasNode->Parent() && !canvasNode->GetBehaviour<Canvas>()) canvasNode = canvasNode->Parent();
    // Without a Canvas above, the walk ends at the topmost node and the list goes there.
    Node& root = *canvasNode;
    UiRect own = NodeRect(GetNode());
    UiRect canvas = NodeRect(root);
    float itemHeight = ItemHeight > 0 ? ItemHeight : own.Size().y;

    Node* list = Ui::CreateRect(root, "DropdownList", {0, 0});
    list->GetBehaviour<RectTransform>()->Stretch();
    auto* blocker = list->AddBehaviour<ModalBlocker>();
    // Zero alpha makes the blocker draw nothing, yet its HitTest ignores colour and still takes
    // the pointer.
    blocker->Color = {0, 0, 0, 0};
    blocker->OnBlockedClick.AddListener([self = Ref<Dropdown>(this)] {
        if (self) self->Close();
    });

    float height = itemHeight * static_cast<float>(_options.size());
    Node* items = Ui::CreateRect(*list, "Items", {own.Size().x, height});
    auto* rt = items->GetBehaviour<RectTransform>();
    rt->AnchorMin = rt->AnchorMax = {0.0f, 0.0f};
    // With the anchor at the canvas's bottom-left and the pivot at the list's top-left,
    // AnchoredPosition is simply where the list's top-left corner goes.
    rt->Pivot = {0.0f, 1.0f};
    // Below the dropdown, or above it when it would leave the canvas.
    float top = own.Min.y - canvas.Min.y;
    // For a dropdown spanning y 100 to 140 and a list 150 high, 100 - 150 is below 0, so top
    // becomes 290 and the list spans 140 to 290.
    if (top - height < 0) top = own.Max.y - canvas.Min.y + height;
    rt->AnchoredPosition = {own.Min.x - canvas.Min.x, top};
    items->AddBehaviour<Image>()->Color = {0.15f, 0.17f, 0.22f, 1.0f};
    // Stacks the items in creation order; its default zero spacing and padding make them fill
    // exactly the height computed above.
    items->AddBehaviour<VerticalLayoutGroup>();
    for (size_t i = 0; i < _options.size(); ++i) {
        Button* item =
            Ui::CreateButton(*items, "Item " + std::to_string(i), _options[i], {own.Size().x, itemHeight});
        item->OnClick.AddListener([self = Ref<Dropdown>(this), i] {
            if (!self) return;
            self->SetValue(static_cast<int>(i));
            self->Close();
        });
    }
    _list = Ref<Node>(list);
}

void Dropdown::Close() {
    if (Node* list = _list.Get()) list->Destroy();
    // Clearing the reference makes IsOpen false at once, whenever the node itself goes away.
    _list = {};
}

}  // namespace Engine
