#pragma once
// UITitleController: the hub's top bar: the player's name, level, experience bar and resources, refreshed
// whenever a resource changes, plus the shortcut buttons (shop, rewarded ad for an ad credit, settings).
// Its first frame is the point where the hub's loading overlay goes away.
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/scripts/Singleton.h"

namespace Vantor::Main {

class UITitleController : public Core::DesignPattern::Singleton<UITitleController> {
public:
    // Scene settings (any may be left empty).
    Engine::Ref<Engine::Text> _txtPlayerName;
    Engine::Ref<Engine::Text> _txtLevel;
    Engine::Ref<Engine::Text> _txtExp;
    Engine::Ref<Engine::Slider> _sliderExp;
    Engine::Ref<Engine::Text> _txtGold;
    Engine::Ref<Engine::Text> _txtDiamond;
    Engine::Ref<Engine::Text> _txtEnergy;
    Engine::Ref<Engine::Text> _txtAds;
    Engine::Ref<Engine::Button> _btnAddGold;
    Engine::Ref<Engine::Button> _btnAddDiamond;
    Engine::Ref<Engine::Button> _btnAddEnergy;
    Engine::Ref<Engine::Button> _btnAddAds;
    Engine::Ref<Engine::Button> _btnSetting;

    // Where coins fly to: the labels' nodes.
    Engine::Node* TransGold() const;
    Engine::Node* TransDiamond() const;
    Engine::Node* TransEnergy() const;
    Engine::Node* TransExp() const;

    void UpdatePlayerName();
    void UpdateLevel();
    void UpdateGold();
    void UpdateDiamond();
    void UpdateEnergy();
    void UpdateExp();
    void UpdateAds();
    void UpdateAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
};

}  // namespace Vantor::Main
