/*
 * Fills four scenes with their objects: the loading title, the login canvas, hero creation and the
 * hub with its top bar. The builders share one pattern: add a Canvas, create widgets through small
 * local helpers, then store those widgets in the fields of the controller that will drive them.
 * They keep no state between calls and hold no game logic. What a controller can reach is decided
 * here, so a widget that is created but not assigned stays out of its control.
 */
#include "game/scenes/AccountScenes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "game/createplayer/UICreatePlayerController.h"
#include "game/loading/LoadingController.h"
#include "game/login/UILoginController.h"
#include "game/main/UITitleController.h"
#include "game/main/hub/HubLayout.h"
#include "game/main/hub/HubTemplates.h"
#include "platform/rig/CharacterRig.h"

namespace Vantor::Scenes {

using namespace Engine;

namespace {

constexpr glm::vec2 FIELD{400, 64};
constexpr glm::vec2 WIDE_BUTTON{400, 72};
constexpr glm::vec4 PANEL_COLOR{0.08f, 0.09f, 0.13f, 0.95f};

Text* Label(Node& parent, const char* name, const char* content, float size, glm::vec2 position,
            glm::vec2 box = {500, 48}) {
    return Ui::CreateText(parent, name, content, size, box, position);
}

InputField* Field(Node& parent, const char* name, const char* placeholder, glm::vec2 position,
                  bool password = false) {
    InputField* field = Ui::CreateInputField(parent, name, FIELD, position, placeholder);
    if (password) field->ContentType = InputContentType::Password;
    return field;
}

// A panel filling the canvas, hidden when `shown` is false.
Node* Panel(Node& parent, const char* name, bool shown) {
    // The panel has the full canvas size, so its children can use the same centre-based
    // coordinates as children of the canvas itself.
    Node* panel = Ui::CreateRect(parent, name, Canvas::REFERENCE_RESOLUTION);
    panel->SetActive(shown);
    return panel;
}

}  // namespace

void BuildLoading(Runtime& runtime) {
    runtime.Instantiate("Canvas", [](Node& canvas) {
        canvas.AddBehaviour<Canvas>();
        Label(canvas, "Title", "Vantor", 56.0f, {0, 0}, {540, 80});
        // The delay is passed in as a setting, so the boot time is changed at BOOT_WAIT and not in
        // the controller.
        canvas.AddBehaviour<Loading::LoadingController>(BOOT_WAIT);
    });
}

void BuildLogin(Runtime& runtime) {
    runtime.Instantiate("Canvas", [](Node& canvas) {
        canvas.AddBehaviour<Canvas>();
        Label(canvas, "Title", "Vantor", 56.0f, {0, 360}, {540, 80});

        // The login and signup panels cover the same area and place their first two fields at the
        // same spots. Just one of them starts active; whoever switches must hide one when showing
        // the other, or the two forms overlap.
        Node* loginPanel = Panel(canvas, "Login", true);
        auto* login = loginPanel->AddBehaviour<Login::UILogin>();
        login->_inputEmail = Field(*loginPanel, "InputEmail", "E-mail", {0, 180});
        login->_inputPassword = Field(*loginPanel, "InputPassword", "Password", {0, 100}, true);
        login->_tglAutoLogin = Ui::CreateToggle(*loginPanel, "TglAutoLogin", {40, 40}, {-150, 30});
        // The caption is a separate text that starts where the toggle ends: the toggle is 40 wide
        // around x = -150, so its right edge is -130, and the caption is 320 wide around 30, so
        // its left edge is -130 too. Resize one and the other must move.
        Label(*loginPanel, "AutoLoginLabel", "Log in automatically", 24.0f, {30, 30}, {320, 40});
        login->_btnLogin = Ui::CreateButton(*loginPanel, "BtnLogin", "Log in", WIDE_BUTTON, {0, -60});
        login->_btnGuest = Ui::CreateButton(*loginPanel, "BtnGuest", "Play as guest", WIDE_BUTTON, {0, -150});
        login->_btnGoRegister =
            Ui::CreateButton(*loginPanel, "BtnGoRegister", "Create an account", WIDE_BUTTON, {0, -240});

        Node* signupPanel = Panel(canvas, "Signup", false);
        auto* signup = signupPanel->AddBehaviour<Login::UISignup>();
        signup->_inputEmail = Field(*signupPanel, "InputEmail", "E-mail", {0, 180});
        signup->_inputPassword = Field(*signupPanel, "InputPassword", "Password", {0, 100}, true);
        signup->_inputConfirmPassword =
            Field(*signupPanel, "InputConfirmPassword", "Confirm password", {0, 20}, true);
        signup->_btnRegister =
            Ui::CreateButton(*signupPanel, "BtnRegister", "Sign up", WIDE_BUTTON, {0, -80});
        signup->_btnGoLogin =
            Ui::CreateButton(*signupPanel, "BtnGoLogin", "Back to log in", WIDE_BUTTON, {0, -170});

        // Unlike the two forms this is a smaller box with its own background, so it can lie over
        // either of them. It is filled first and hidden at the end.
        Image* updateImage = Ui::CreateImage(canvas, "Update", {460, 320}, {0, 0}, PANEL_COLOR);
        Node& updatePanel = updateImage->GetNode();
        Label(updatePanel, "Text", "A new version of the game is out.\nPlease update to go on.", 26.0f,
              {0, 50}, {420, 120});
        auto* update = updatePanel.AddBehaviour<Login::UIUpdate>();
        update->_btnUpdate = Ui::CreateButton(updatePanel, "BtnUpdate", "Update", {200, 64}, {0, -90});
        // The link is a setting of the panel's behaviour; the button itself carries only its
        // caption.
        update->_linkUpdated = STORE_LINK;
        updatePanel.SetActive(false);

        // The info line is a child of the canvas, not of a form, so hiding the login or signup
        // panel does not hide a message. Its box reaches up to y = -340, clear of the lowest
        // button, which ends at -276.
        Text* info = Label(canvas, "Info", "", 24.0f, {0, -370}, {520, 60});
        info->GetNode().SetActive(false);

        // The controller comes last because it needs the three panels' behaviours and the info
        // line to exist. The info line is handed over twice: as a text to write to, and as the
        // node to switch on and off.
        auto* controller = canvas.AddBehaviour<Login::UILoginController>();
        controller->_txtInfo = info;
        controller->_objInfo = Ref<Node>(&info->GetNode());
        controller->_uiLogin = login;
        controller->_uiRegister = signup;
        controller->_uiUpdate = update;
    });
}

void BuildCreatePlayer(Runtime& runtime) {
    // The character stands on the world origin, the screen's centre, above the name input.
    Platform::Rig::CharacterRig* rig = nullptr;
    // The character must be built before the canvas. This lambda writes the rig into the local
    // variable by reference, and the canvas lambda below copies the pointer when it is created; in
    // the other order the controller would get null.
    runtime.Instantiate("Character",
                        [&rig](Node& node) { rig = node.AddBehaviour<Platform::Rig::CharacterRig>(); });
    runtime.Instantiate("Canvas", [rig](Node& canvas) {
        canvas.AddBehaviour<Canvas>();
        Label(canvas, "Title", "Create your hero", 44.0f, {0, 360}, {540, 70});
        auto* controller = canvas.AddBehaviour<CreatePlayer::UICreatePlayerController>();
        controller->_character = rig;
        controller->_inputPlayerName = Field(canvas, "InputPlayerName", "Your name", {0, -160});
        // The error line has its own gap between the name field, which ends at y = -192, and the
        // button, which starts at -264. Showing it therefore moves nothing else.
        Text* error = Label(canvas, "TxtNameError", "", 22.0f, {0, -225}, {520, 40});
        error->Color = {0.95f, 0.3f, 0.3f, 1.0f};
        error->GetNode().SetActive(false);
        controller->_txtNameError = error;
        controller->_btnCreatePlayer =
            Ui::CreateButton(canvas, "BtnCreatePlayer", "Create", WIDE_BUTTON, {0, -300});
    });
}

void BuildMain(Runtime& runtime) {
    // The bars draw above the screens that the tab bar opens between them.
    runtime.Instantiate("Canvas", [](Node& canvas) {
        canvas.AddBehaviour<Canvas>()->SortOrder = Main::HubLayout::BARS_SORT_ORDER;
        Image* bar = Ui::CreateImage(canvas, "TopBar", Main::HubLayout::TOP_BAR_SIZE, Main::HubLayout::TOP_BAR_CENTER,
                                     PANEL_COLOR);
        Node& top = bar->GetNode();
        auto* title = top.AddBehaviour<Main::UITitleController>();
        title->_txtPlayerName = Label(top, "TxtPlayerName", "", 24.0f, {-120, 50}, {280, 36});
        title->_txtLevel = Label(top, "TxtLevel", "", 26.0f, {-240, 50}, {50, 36});
        title->_sliderExp = Ui::CreateSlider(top, "SliderExp", {220, 16}, {-140, 18});
        // The bar only displays progress; without this the player could drag it.
        title->_sliderExp->Interactable = false;
        title->_txtExp = Label(top, "TxtExp", "", 18.0f, {-140, -6}, {220, 26});
        title->_btnSetting = Ui::CreateButton(top, "BtnSetting", "Settings", {120, 44}, {200, 50});
        // The three arrays run in parallel: index i means the same resource in each. They hold
        // pointers to the controller's fields so that the loop can fill them. Another resource
        // needs an entry in all three, a higher loop bound and a narrower column step.
        const char* names[] = {"Gold", "Diamond", "Energy", "Ads"};
        Ref<Text>* labels[] = {&title->_txtGold, &title->_txtDiamond, &title->_txtEnergy, &title->_txtAds};
        Ref<Button>* adds[] = {&title->_btnAddGold, &title->_btnAddDiamond, &title->_btnAddEnergy,
                               &title->_btnAddAds};
        for (int i = 0; i < 4; ++i) {
            // Columns are 133 apart, giving x = -200, -67, 66 and 199. Within a column the amount
            // is centred 14 to the left and the add button 44 to the right, so the first column
            // has them at -214 and -156.
            const float x = -200.0f + 133.0f * static_cast<float>(i);
            Label(top, (std::string("Name") + names[i]).c_str(), names[i], 16.0f, {x, -28}, {110, 22});
            *labels[i] =
                Label(top, (std::string("Txt") + names[i]).c_str(), "", 22.0f, {x - 14, -54}, {90, 30});
            *adds[i] = Ui::CreateButton(top, std::string("BtnAdd") + names[i], "+", {30, 30}, {x + 44, -54});
        }

        // The hub's content is built into this same canvas, so it shares the bars' sort order.
        Main::HubTemplates::BuildHub(canvas);
    });
}

}  // namespace Vantor::Scenes
