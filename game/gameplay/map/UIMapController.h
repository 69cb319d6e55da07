#pragma once
// UIMapController: the hub's map selection, a screen made on demand (Open) over the home screen: a
// horizontal scroll of map cards that snaps to the centred card once it slows down, the centred card's
// description, and Choose, which keeps the centred map when it is unlocked. Its statics are the player's
// progress, the backend records "INDEX_MAP_UNLOCK" (the highest unlocked map; maps 0 to it are playable)
// and "INDEX_CURRENT_MAP" (the chosen map); a missing record reads as 0.
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIResourcePanelController.h"
#include "game/gameplay/map/MapDataSO.h"
#include "game/gameplay/map/UIMap.h"

namespace Vantor::Map {

class UIMapController : public Core::ResourcePanel::UIResourcePanelController<UIMapController> {
public:
    static constexpr const char* KEY_INDEX_MAP_UNLOCK = "INDEX_MAP_UNLOCK";
    static constexpr const char* KEY_INDEX_CURRENT_MAP = "INDEX_CURRENT_MAP";
    static constexpr float SELECTED_SCALE = 1.2f;
    static constexpr float SNAP_SECONDS = 0.3f;

    static inline int IndexMapUnlock = 0;   // maps 0..IndexMapUnlock are playable
    static inline int IndexCurrentMap = 0;  // the chosen map

    // Scene settings, set by the screen's template before its creation step.
    std::shared_ptr<const MapDataSO> _data;
    Engine::Prefab _prefabUIMap;  // one card: a node holding a UIMap
    Engine::Ref<Engine::Node> _uiMapsContainer;
    Engine::Ref<Engine::Text> _txtCurrentMapDescription;
    Engine::Ref<Engine::Button> _btnChoose;
    Engine::Ref<Engine::ScrollView> _scroll;
    float _scrollVelocityThreshold = 100.0f;  // canvas units per second
    float _inactivityTime = 0.2f;             // seconds below that speed before the scroll snaps

    // Reads both indices from the cached backend records (once per login).
    static void Init();
    // Writes "INDEX_CURRENT_MAP", then "INDEX_MAP_UNLOCK".
    static void SaveIndex();

    // Keeps the centred map as the chosen one, saves, and closes the screen.
    void Choose();

    int CenteredIndex() const { return _indexCurrentMap; }
    bool IsSnapping() const { return _isSnapping; }
    const std::vector<Engine::Ref<UIMap>>& Cards() const { return _uiMaps; }

protected:
    void Awake() override;
    void SetUp() override;
    void Update() override;

private:
    void ShowInfo(int index);
    void Highlight(int index);
    // The card whose centre is nearest the scroll view's centre (the first on ties), or -1 without cards.
    int FindCentered() const;
    void SnapToCentered();

    std::vector<Engine::Ref<UIMap>> _uiMaps;
    bool _isSnapping = false;
    float _inactivityTimer = 0.0f;
    int _indexCurrentMap = 0;
    int _highlighted = -1;  // the card shown larger
    Engine::TweenHandle<> _snap;
};

}  // namespace Vantor::Map
