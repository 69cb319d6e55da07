#pragma once
// UIPackageControl: the hub's pack buttons. A button opens its pack's panel (a template found by the pack's
// panel name); buying pays through the shop, then grants the entries in order and records a one-time pack
// in "ID_PACKAGES_BOUGHT", whose button then stays hidden for good. The record also sets the no-ads flag at
// each login. Set the fields in the hub's builder, before the creation step. Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/main/package/UIPackage.h"

namespace Vantor::Shop {

class UIPackageControl : public Engine::Behaviour {
public:
    static constexpr const char* KEY_ID_PACKAGES_BOUGHT = "ID_PACKAGES_BOUGHT";
    static constexpr const char* NO_ADS = "NO_ADS";
    static constexpr const char* TEXT_NOT_ENOUGH = "You not enough money to buy this!!!";
    static constexpr float ERROR_FADE_SECONDS = 10.0f;

    std::vector<std::pair<Engine::Ref<Engine::Button>, Shop::PackShopData>> BtnDatas;
    Engine::Ref<Engine::Text> TxtError;

    // Reads the bought one-time packs of the logged-in player and sets the no-ads flag from them; once per login.
    static void Init();
    static const std::vector<std::string>& IdPackagesBought() { return _idPackagesBought; }

    // Hides the button of every bought one-time pack.
    void SetUp();
    // Opens the panel of a pack; null (logged) when its template is missing.
    UIPackage* OpenPackage(const Shop::PackShopData& data);
    // Pays for the panel's pack; once paid the panel goes and the pack is granted. A one-time pack bought
    // before is refused (logged) without paying.
    void OnBuy(UIPackage& package);
    // Grants the pack's entries in order, records a one-time pack and saves the record.
    void BuySuccess(const Shop::PackShopData& data, glm::vec3 from);

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowError();

    static inline std::vector<std::string> _idPackagesBought;
};

}  // namespace Vantor::Shop
