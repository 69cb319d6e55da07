/*
 * These tests drive the interactive widgets with simulated pointer, text and key input and check
 * both their state and the events they raise. Listeners append to local vectors, so the number and
 * order of events are tested, not just the final value. The driver finds widgets by name or path,
 * or takes canvas coordinates, where (270,480) is the centre that widget offsets count from.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {
class Widgets : public UiFixture {};
}  // namespace

TEST_F(Widgets, TogglesFlipAndAGroupKeepsOneOn) {
    std::vector<std::pair<int, bool>> changes;
    // The group sits on the toggles' parent, but that alone doesn't make them members: they act
    // independently until SetGroup is called.
    auto* group = canvas->AddBehaviour<ToggleGroup>();
    Toggle* toggles[3];
    for (int i = 0; i < 3; ++i) {
        toggles[i] = Ui::CreateToggle(*canvas, std::string(1, 'T').append(std::to_string(i)), {60, 60},
                                      {-150.0f + 150.0f * i, 0});
        // The index is captured by value because it changes with each pass; the vector is captured
        // by reference to collect from all three toggles.
        toggles[i]->OnValueChanged.AddListener([&changes, i](bool on) { changes.emplace_back(i, on); });
    }
    // Alone, a toggle flips both ways and shows its checkmark while on.
    driver.Click("T0");
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[0]->Checkmark->ActiveSelf());
    driver.Click("T0");
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[0]->Checkmark->ActiveSelf());

    for (auto* t : toggles) t->SetGroup(group);
    // Drops the two changes that T0 recorded while it was alone.
    changes.clear();
    driver.Click("T1");
    driver.Click("T2");
    // All three were off, so T1 raises a single event. Clicking T2 then reports T1 going off
    // before T2 going on.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}, {2, true}}));
    // The one that is on stays on when clicked; all-off is not allowed.
    driver.Click("T2");
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);

    // A silent set changes the group without any event.
    changes.clear();
    // This also turns T2 off, and that change is silent too.
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[2]->IsOn());
}

TEST_F(Widgets, ASliderFollowsTheDragAndReportsOnlyChanges) {
    Slider* slider = Ui::CreateSlider(*canvas, "Volume", {400, 40});  // spans x 70..470
    std::vector<float> values;
    slider->OnValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The press at x = 70 gives 0, the value the slider already has, so only the three moves to
    // 170, 270 and 370 raise events. The last is (370 - 70) / 400 = 0.75.
    driver.DragFromTo({70, 480}, {370, 480}, 3);  // 0 -> 0.25 -> 0.5 -> 0.75
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 0.25f, 1e-4f);
    EXPECT_NEAR(values[2], 0.75f, 1e-4f);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    // The visuals follow the value: the fill amount and the handle's anchor both take the same
    // fraction.
    EXPECT_NEAR(slider->Fill->FillAmount, 0.75f, 1e-4f);
    EXPECT_NEAR(slider->Handle->AnchorMin.x, 0.75f, 1e-4f);

    // Pressing where the value already is changes nothing; beyond the ends it clamps.
    driver.ClickAt({370, 480});
    EXPECT_EQ(values.size(), 3u);
    // The first move, to x = 635, is already past the end at 470, so the value is held at 1.
    driver.DragFromTo({370, 480}, {900, 480}, 2);
    EXPECT_EQ(slider->Value(), 1.0f);
    driver.DragFromTo({470, 480}, {-50, 480}, 1);
    EXPECT_EQ(slider->Value(), 0.0f);
    values.clear();
    slider->SetValueWithoutNotify(0.3f);
    // The silent set has already stored 0.3, so setting it again is no change and raises no event.
    slider->SetValue(0.3f);
    EXPECT_TRUE(values.empty());
}

TEST_F(Widgets, ADropdownOpensItsListAndPicksAnItem) {
    Dropdown* dropdown =
        Ui::CreateDropdown(*canvas, "Quality", {"Low", "Medium", "High"}, {300, 60}, {0, 200});
    std::vector<int> picked;
    dropdown->OnValueChanged.AddListener([&](int v) { picked.push_back(v); });
    // The first option is selected from the start, without any pick.
    EXPECT_EQ(dropdown->Caption->Content, "Low");

    driver.Click("Quality");
    ASSERT_TRUE(dropdown->IsOpen());
    // The open list is a child of the canvas, not of the dropdown. Item numbers start at 0, so
    // "Item 2" is "High".
    ASSERT_NE(driver.Find("Canvas/DropdownList/Items/Item 2"), nullptr);
    driver.Click("Canvas/DropdownList/Items/Item 2");
    driver.Step();  // the list goes at the end of the frame
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(driver.Find("DropdownList"), nullptr);
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(dropdown->Caption->Content, "High");
    EXPECT_EQ(picked, std::vector<int>{2});

    // A click beside the open list closes it and keeps the value.
    driver.Click("Quality");
    driver.ClickAt({10, 10});
    EXPECT_FALSE(dropdown->IsOpen());
    // The vector was not cleared, so the single entry is still the earlier pick and closing added
    // none.
    EXPECT_EQ(picked, std::vector<int>{2});
}

TEST_F(Widgets, AnInputFieldTakesTypedTextUntilTheEditEnds) {
    InputField* name = Ui::CreateInputField(*canvas, "Name", {300, 60}, {0, 200}, "Your name");
    InputField* password = Ui::CreateInputField(*canvas, "Password", {300, 60}, {0, 0});
    password->ContentType = InputContentType::Password;
    password->CharacterLimit = 6;
    std::vector<std::string> ended;
    name->OnEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    // Typing before the field has the keyboard does nothing.
    driver.TypeText("x");
    EXPECT_EQ(name->GetText(), "");
    EXPECT_TRUE(name->Placeholder->GetNode().ActiveSelf());

    // Unlike TypeText, Type names a field and gives it the keyboard before typing.
    driver.Type("Name", "Kaelé");
    EXPECT_EQ(name->GetText(), "Kaelé");
    EXPECT_EQ(name->Label->Content, "Kaelé");
    EXPECT_FALSE(name->Placeholder->GetNode().ActiveSelf());
    driver.PressKey(SDLK_BACKSPACE);  // removes the whole two-byte é
    EXPECT_EQ(name->GetText(), "Kael");
    driver.PressKey(SDLK_RETURN);
    // Return raises OnEndEdit once with the final text and releases the keyboard, so the "zz"
    // typed next is ignored.
    EXPECT_EQ(ended, std::vector<std::string>{"Kael"});
    driver.TypeText("zz");
    EXPECT_EQ(name->GetText(), "Kael");

    // A press on another field ends this edit; passwords are masked and limited.
    driver.Type("Name", "a");
    driver.Type("Password", "s3cr3t-too-long");
    // The second edit continued from the kept text, adding "a" to "Kael", and ended when the
    // password field took over.
    EXPECT_EQ(ended.back(), "Kaela");
    // The limit keeps the first six characters and drops the rest. GetText returns the real text
    // while the label shows one asterisk per character.
    EXPECT_EQ(password->GetText(), "s3cr3t");
    EXPECT_EQ(password->Label->Content, "******");
    EXPECT_FALSE(name->IsFocused());
}

TEST_F(Widgets, TheJoystickKnobFollowsThePointerWithinItsRadius) {
    Joystick* stick = Ui::CreateJoystick(*canvas, "Joystick", 100, {0, -300});  // centre (270, 180)
    stick->DeadZone = 0.2f;
    driver.PointerDown({270 + 50, 180});
    EXPECT_TRUE(stick->IsHeld());
    // The direction is the pointer's offset divided by the radius, 50 / 100. It isn't rescaled for
    // the dead zone, which would give (0.5 - 0.2) / 0.8 = 0.375.
    EXPECT_NEAR(stick->Direction().x, 0.5f, 1e-4f);
    EXPECT_EQ(stick->Knob->AnchoredPosition, glm::vec2(50, 0));

    driver.PointerMove({270, 180 + 400});  // far above: held at the rim
    EXPECT_NEAR(stick->Direction().y, 1.0f, 1e-4f);
    EXPECT_NEAR(stick->Knob->AnchoredPosition.y, 100.0f, 1e-3f);

    driver.PointerMove({270 + 10, 180 + 10});  // inside the dead zone
    // The offset (10,10) is about 14 units long, or 0.14 of the radius, which is below the dead
    // zone of 0.2.
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
    // The offset (-60,-80) is exactly 100 long, so it lies on the rim and the direction has length
    // 1.
    driver.PointerMove({270 - 60, 180 - 80});
    EXPECT_NEAR(stick->Direction().x, -0.6f, 1e-4f);
    EXPECT_NEAR(stick->Direction().y, -0.8f, 1e-4f);

    // Letting go recentres the knob and zeroes the direction, so no input lingers after the
    // release.
    driver.PointerUp();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
    EXPECT_EQ(stick->Knob->AnchoredPosition, glm::vec2(0, 0));
}
