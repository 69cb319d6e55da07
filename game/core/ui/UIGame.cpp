/*
 * Builds a catalogue card, fills it from a GameInfo and reacts to its button. SetUp stores the
 * info that both OpenApp and GetIcon read later, so it has to run before the icon routine starts.
 * The icon travels from web request to decoded texture to a sprite registered by name, and the
 * image then refers to it by that name.
 */
#include "game/core/ui/UIGame.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/UrlOpener.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprites.h"
#include "engine/web/WebCache.h"
#include "engine/web/WebImage.h"
#include "engine/web/WebRequest.h"

namespace Core::AllGame {

Engine::Prefab UIGame::DefaultPrefab() {
    return {"UIGame", [](Engine::Node& node) {
                node.AddBehaviour<Engine::RectTransform>()->SizeDelta = {480.0f, 120.0f};
                node.AddBehaviour<Engine::Image>()->Color = {0.12f, 0.14f, 0.2f, 1.0f};
                Engine::Image* icon = Engine::Ui::CreateImage(node, "Icon", {100.0f, 100.0f}, {-180.0f, 0.0f});
                Engine::Text* name = Engine::Ui::CreateText(node, "Name", "", 26.0f, {220.0f, 40.0f}, {10.0f, 0.0f});
                Engine::Button* open = Engine::Ui::CreateButton(node, "OpenApp", "Open", {100.0f, 60.0f}, {180.0f, 0.0f});
                node.AddBehaviour<UIGame>()->SetWidgets(icon, open, name);
            }};
}

// Returns a reference into info, so the result must not outlive it.
const std::string& UIGame::StoreLink(const Core::AllGame::GameInfo& info, const std::string& platform) {
    return platform == "iOS" ? info.LinkAppStore : info.LinkCHPlay;
}

void UIGame::SetWidgets(Engine::Image* icon, Engine::Button* openApp, Engine::Text* name) {
    _rawImgIcon = Engine::Ref<Engine::Image>(icon);
    _btnOpenApp = Engine::Ref<Engine::Button>(openApp);
    _txtName = Engine::Ref<Engine::Text>(name);
}

void UIGame::Start() {
    if (Engine::Button* button = _btnOpenApp.Get()) button->OnClick.AddListener([this] { OpenApp(); });
}

// Picks the link at the moment of the click, so a later SetUp also changes where the button leads.
void UIGame::OpenApp() {
    // The address comes from downloaded data: the opener takes http and https only, never through a shell.
    Engine::UrlOpener::Open(StoreLink(GameInfo, Engine::DeviceInfo::PlatformName()));
}

void UIGame::SetUp(const Core::AllGame::GameInfo& info) {
    GameInfo = info;
    if (Engine::Text* label = _txtName.Get()) label->Content = info.Name;
}

Engine::Routine UIGame::GetIcon() {
    // The card can be destroyed during the download. The link and name are therefore copied into
    // the routine's frame now, and members are not touched again until self has been checked.
    const Engine::Ref<UIGame> self(this);
    const std::string link = GameInfo.LinkIcon;
    const std::string name = GameInfo.Name;
    Engine::WebRequestOptions options;
    options.MaxBytes = Engine::WebImageLimits{}.MaxBytes;
    auto request = Engine::WebRequest::Get(link, options);
    co_await Engine::WaitForWeb(request);
    std::string error = request->Error();
    std::shared_ptr<Engine::Texture> texture;
    if (!request->Failed()) texture = Engine::WebImage::Decode(request->Body(), {}, error, "icon " + name);
    // One test covers both failures: a failed request is never decoded and leaves the texture null
    // with the request's own error, and a failed decode leaves it null too.
    if (!texture) {
        Engine::Log::Error("Error get icon:{}", error);
        co_return;
    }
    if (!self.IsAlive()) co_return;
    Engine::Image* icon = _rawImgIcon.Get();
    if (!icon) co_return;
    // Naming the sprite by the hash of its link gives cards with the same link the same sprite
    // name, and gives every link a name of fixed length without URL characters.
    const std::string sprite = "GameIcon/" + Engine::WebCache::Sha256Hex(link);
    Engine::Sprite picture;
    picture.Texture = texture;
    Engine::UiSprites::Register(sprite, picture);
    icon->Sprite = sprite;
}

}  // namespace Core::AllGame
