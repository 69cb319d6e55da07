#pragma once
// UIGamePlayController: the battle HUD: match time, hero level, stage, gold, live and killed monsters, the
// experience bar, and the hero's damage and health. The match controller refreshes it after its counter
// changes (SetUp) and every second (SetTime); the hero's mirror passes the hero's stats every frame
// (SetStatus), which rewrites the labels only when a shown number changed. Set the fields in the scene's
// builder; any may be left empty.
#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIPanelController.h"
#include "game/gameplay/base/StatusComponent.h"

namespace Vantor::GamePlay {

class UIGamePlayController : public Core::UI::UIPanelController<UIGamePlayController> {
public:
    Engine::Ref<Engine::Text> _txtTime;
    Engine::Ref<Engine::Slider> _sliderExp;
    Engine::Ref<Engine::Text> _txtLevel;
    Engine::Ref<Engine::Text> _txtStage;
    Engine::Ref<Engine::Text> _txtGold;
    Engine::Ref<Engine::Text> _txtQuantityMonsters;
    Engine::Ref<Engine::Text> _txtQuantityKillMonsters;
    Engine::Ref<Engine::Text> _txtDame;
    Engine::Ref<Engine::Text> _txtHp;

    // Refreshes every figure from the match controller.
    void SetUp() override;
    void SetLevel(int level);
    void SetStage(int stage);
    void SetGold(int gold);
    void SetQuantityMonsters(int quantity);
    void SetQuantityKillMonsters(int quantity);
    // Match time "mm:ss" (minutes past 59 keep counting: 62:05).
    void SetTime(int second);
    // The bar at exp / maxExp (empty when maxExp is not above 0).
    void SetExp(float exp, float maxExp);
    // The hero's current damage ("N0") and health "current/max".
    void SetStatus(const StatusComponent& status);

    const std::string& TimeText() const { return _time; }
    int SetUpCount() const { return _setUpCount; }

    // "1,234,567": grouped thousands, no decimals; fractions round half away from zero.
    static std::string FormatN0(double value);
    static std::string FormatTime(int second);

private:
    std::string _time = "00:00";
    int _setUpCount = 0;
    long long _shownDame = -1;
    long long _shownHp = -1;
    long long _shownMaxHp = -1;
};

}  // namespace Vantor::GamePlay
