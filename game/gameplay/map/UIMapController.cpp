/*
 * Runs the map selection on two static indices that mirror the player's records. SetUp builds one
 * card per map and starts from the chosen index. From then on Update takes the card nearest the
 * middle of the scroll as the selection, refreshes description, button and card size, and after a
 * short rest moves the content until that card is centred. Choose copies the selection into the
 * static index, writes both records and closes the screen. Init must run before the screen opens,
 * or the cards are locked by stale indices.
 */
#include "game/gameplay/map/UIMapController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/scripts/ExtensionMN.h"

namespace Vantor::Map {

namespace {

float CenterX(const Engine::Node& node) {
    Engine::UiRect rect = Engine::NodeRect(node);
    return (rect.Min.x + rect.Max.x) * 0.5f;
}

}  // namespace

void UIMapController::Init() {
    IndexMapUnlock = Core::PlayFab::PlayFabMN::GetUserData<int>(KEY_INDEX_MAP_UNLOCK);
    IndexCurrentMap = Core::PlayFab::PlayFabMN::GetUserData<int>(KEY_INDEX_CURRENT_MAP);
}

void UIMapController::SaveIndex() {
    Engine::Log::Info("Map records saved: {} = {}, {} = {}", KEY_INDEX_CURRENT_MAP, IndexCurrentMap,
                      KEY_INDEX_MAP_UNLOCK, IndexMapUnlock);
    Core::PlayFab::PlayFabMN::SetUserData(KEY_INDEX_CURRENT_MAP, IndexCurrentMap);
    Core::PlayFab::PlayFabMN::SetUserData(KEY_INDEX_MAP_UNLOCK, IndexMapUnlock);
}

void UIMapController::Awake() {
    UIResourcePanelController::Awake();
    // The listener tests this reference on each click, so it does nothing once the controller is
    // gone.
    Engine::Ref<UIMapController> self(this);
    if (_btnChoose)
        _btnChoose->OnClick.AddListener([self] {
            if (self) self->Choose();
        });
}

void UIMapController::SetUp() {
    _indexCurrentMap = IndexCurrentMap;
    if (Engine::Node* container = _uiMapsContainer.Get()) Core::Extension::ExtensionMN::DestroyChilds(*container);
    // The old cards were children of the container, so their references go with them.
    _uiMaps.clear();
    if (_data) {
        Engine::Node* container = _uiMapsContainer.Get();
        for (size_t i = 0; i < _data->MapDatas.size(); ++i) {
            Engine::Node* node = container ? GetNode().GetRuntime().Instantiate(_prefabUIMap, container) : nullptr;
            UIMap* card = node ? node->GetBehaviour<UIMap>() : nullptr;
            if (!card) {
                Engine::Log::Error("UIMapController: the card template makes no UIMap");
                // Stopping, rather than skipping one card, keeps position i in _uiMaps equal to
                // map i in the data, which the index handling relies on.
                break;
            }
            card->SetUp(_data->MapDatas[i]);
            // With IndexMapUnlock at 2, cards 0 to 2 are open and card 3 onwards is locked.
            card->SetBlock(IndexMapUnlock < static_cast<int>(i));
            _uiMaps.emplace_back(card);
        }
    }
    ShowInfo(_indexCurrentMap);
}

void UIMapController::ShowInfo(int index) {
    // An index outside the table gives an empty description and a disabled Choose button instead
    // of a bad read.
    const bool known = _data && index >= 0 && static_cast<size_t>(index) < _data->MapDatas.size();
    if (auto* text = _txtCurrentMapDescription.Get())
        text->Content = known ? _data->MapDatas[static_cast<size_t>(index)].Description : std::string();
    if (auto* choose = _btnChoose.Get()) choose->Interactable = known && IndexMapUnlock >= index;
}

void UIMapController::Highlight(int index) {
    _highlighted = index;
    for (size_t i = 0; i < _uiMaps.size(); ++i)
        if (UIMap* card = _uiMaps[i].Get()) {
            float scale = static_cast<int>(i) == index ? SELECTED_SCALE : 1.0f;
            card->GetNode().LocalScale = {scale, scale, 1.0f};
        }
}

int UIMapController::FindCentered() const {
    if (!_scroll) return -1;
    const float center = CenterX(_scroll->GetNode());
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < _uiMaps.size(); ++i) {
        const UIMap* card = _uiMaps[i].Get();
        // A lost card is passed over but keeps its slot, so the result is still a map index.
        if (!card) continue;
        float distance = std::abs(CenterX(card->GetNode()) - center);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void UIMapController::Update() {
    int centered = FindCentered();
    // A result of -1 leaves the last selection and its description in place.
    if (centered >= 0 && centered != _indexCurrentMap) {
        _indexCurrentMap = centered;
        ShowInfo(centered);
    }
    // Compared apart from the selection: _highlighted starts at -1, so the first centred card is
    // enlarged even when it already is the selected one.
    if (centered >= 0 && centered != _highlighted) Highlight(centered);
    // The rest timer stands still during a snap, so a second snap cannot start over the first.
    if (_isSnapping || !_scroll) return;
    // A finger on the scroll holds it where it is: no snap under it.
    if (!_scroll->IsDragging() && std::abs(_scroll->Velocity().x) < _scrollVelocityThreshold) {
        _inactivityTimer += Engine::Time::DeltaTime();
        if (_inactivityTimer >= _inactivityTime) {
            SnapToCentered();
            _inactivityTimer = 0.0f;
        }
    } else {
        // The rest must be unbroken: a drag or a fast glide starts the count again.
        _inactivityTimer = 0.0f;
    }
}

void UIMapController::SnapToCentered() {
    Engine::RectTransform* content = _scroll ? _scroll->Content.Get() : nullptr;
    if (!content || _indexCurrentMap < 0 || static_cast<size_t>(_indexCurrentMap) >= _uiMaps.size()) return;
    const UIMap* card = _uiMaps[static_cast<size_t>(_indexCurrentMap)].Get();
    if (!card) return;
    _isSnapping = true;
    // The scroll's own glide would carry the content past the card once the snap has placed it.
    _scroll->SetVelocity({0.0f, 0.0f});
    const float width = content->WorldRect().Size().x;
    // Shifts the content by the gap between the two centres: with the view's centre at 270, the
    // card's at 400 and the content at -200, the target is -330.
    float target = CenterX(_scroll->GetNode()) - CenterX(card->GetNode()) + content->AnchoredPosition.x;
    target = std::clamp(target, -width, 0.0f);
    Engine::Ref<UIMapController> self(this);
    _snap = Engine::Tweens::AnchorMove(*content, {target, content->AnchoredPosition.y}, SNAP_SECONDS)
                .SetEase(Engine::Ease::OutCubic)
                .OnComplete([self] {
                    // Update counts rest time again only after this flag is cleared.
                    if (self) self->_isSnapping = false;
                });
}

void UIMapController::Choose() {
    // The static must be set before SaveIndex, which writes the statics and not the member.
    IndexCurrentMap = _indexCurrentMap;
    SaveIndex();
    ClosePanel();
}

}  // namespace Vantor::Map
