/*
 * Compares the app's version with the minimum in the cached title data and shows or hides its own
 * node accordingly. The title data must be stored before CheckUpdate runs, as UILoginController
 * does with SaveData.
 */
#include "game/login/UIUpdate.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/UrlOpener.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/login/VersionNumber.h"

namespace Vantor::Login {

using Core::PlayFab::PlayFabMN;

void UIUpdate::Awake() {
    if (_btnUpdate) _btnUpdate->OnClick.AddListener([this] { Engine::UrlOpener::Open(_linkUpdated); });
}

bool UIUpdate::CheckUpdate() {
    // Stays false on the paths that cannot compare, which hides the panel and returns true.
    bool isOlder = false;
    std::string required;
    if (!PlayFabMN::Data().TitleData.count(KEY_VERSION)) {
        Engine::Log::Warning("The backend gives no minimum app version ({}); the app goes on", KEY_VERSION);
    } else if (PlayFabMN::TryGetTitleData(KEY_VERSION, required)) {
        auto minimum = VersionNumber::Parse(required);
        auto app = VersionNumber::Parse(Engine::DeviceInfo::AppVersion());
        if (!minimum || !app) {
            Engine::Log::Warning("The versions {} (app) and {} (minimum) do not compare; the app goes on",
                                 Engine::DeviceInfo::AppVersion(), required);
        } else {
            // For example, app 1.9.0 is older than minimum 1.10.0, because 9 is below 10.
            isOlder = *app < *minimum;
        }
    }
    GetNode().SetActive(isOlder);
    return !isOlder;
}

}  // namespace Vantor::Login
