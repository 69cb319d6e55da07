#pragma once
// One card of the game catalogue: the app's icon (downloaded), its name, and a button that opens its store
// page for the running platform.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "game/core/ui/GameInfo.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Core::AllGame {

class UIGame : public Engine::Behaviour {
public:
    Core::AllGame::GameInfo GameInfo;

    // The card template: an icon, a name label and an open button, 480x120.
    static Engine::Prefab DefaultPrefab();
    // The store page for a platform: the App Store's on iOS, the Android store's everywhere else.
    static const std::string& StoreLink(const Core::AllGame::GameInfo& info, const std::string& platform);

    // Scene settings.
    void SetWidgets(Engine::Image* icon, Engine::Button* openApp, Engine::Text* name);

    void SetUp(const Core::AllGame::GameInfo& info);
    // Downloads the icon and shows it; a failure is logged and the template picture stays. Safe to run on
    // another behaviour: a card destroyed meanwhile is left alone.
    Engine::Routine GetIcon();

protected:
    void Start() override;

private:
    void OpenApp();

    Engine::Ref<Engine::Image> _rawImgIcon;
    Engine::Ref<Engine::Button> _btnOpenApp;
    Engine::Ref<Engine::Text> _txtName;
};

}  // namespace Core::AllGame
