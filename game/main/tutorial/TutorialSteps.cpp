/*
 * Holds the fixed table of tutorial steps and turns a row into the TutorialInfo that an overlay is
 * opened with. Info looks its row up through Step, so the range check is made in one place. The
 * table is constant, and callers get either a reference to a row or a filled copy.
 */
#include "game/main/tutorial/TutorialSteps.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace Vantor::Tutorial {

namespace {

using P = PositionCharacter;
using T = TypeTutorial;

// Rows must stay in the order of the TypeTutorial numbers, because Step indexes by that number and
// never compares the row's own TypeTutorial. Too many rows fail to compile, but a row left out
// still compiles: later rows shift down by one, and the last becomes a zeroed row with empty text.
// A new step therefore needs its enum value, the count and its row changed together.
constexpr std::array<TutorialStep, TUTORIAL_STEP_COUNT> STEPS{{
    {T::StartGame, "Let the game begins!\nPress PLAY to start your first game!", P::Top, true},
    {T::Moving,
     "Use the joystick to move and dodge enemies.\nYour hero attacks automatically when near monsters.\nCollect "
     "gold and experience to grow stronger!",
     P::Top, true},
    {T::ChooseSkill, "Select one of the three powerful skills.\nThink carefully... and upgrade your power!\n", P::Top,
     true},
    {T::BigWave, "Brace yourself! A horde of monsters is approaching.\nStay alert and keep moving to survive the chaos!",
     P::Mid, false},
    {T::Boss, "A powerful boss has entered the battlefield.\nDodge its attacks and strike when you see an opening!",
     P::Mid, false},
    {T::FirstLose,
     "Don\u2019t worry \u2014 every loss is a step toward mastery.\nUpgrade your gear and try again\u2026 you\u2019ll "
     "get stronger!",
     P::Top, true},
    {T::AchievementMission,
     "Complete special goals to earn extra rewards.\nCheck your progress and claim achievements anytime!", P::Top,
     true},
    {T::ClaimMission, "Tap the reward button to claim your prize.\nDon\u2019t let completed missions go to waste!",
     P::Bot, true},
    {T::GoShop, "Now checkout shop.", P::Top, true},
    {T::BuyBigChest, "Spend diamond to buy powerful gear and runes.\nNow let buy big chest.", P::Top, true},
    {T::ConfirmBuyBigChest, "You need confirm to buy anything.\nNow let press OK", P::Top, true},
    {T::GoEquipment, "Congratulation!!!!\nYou open much powerful gear!\nNow let check its.", P::Top, true},
    {T::Inventory, "View all your collected equipment here.\nTap an item to see its stats or equip it instantly.",
     P::Top, false},
    {T::Equipment,
     "Here you can view the gear your hero is currently using.\nTap the button to show or hide equipped items "
     "anytime!\nYou can click button info to show your status. ",
     P::MidBot, true},
    {T::GoMerge, "Tap the Merge button to combine duplicate items.\nMerge helps you unlock stronger gear!", P::Top,
     true},
    {T::ChooseItemMerge,
     "Choose three items of the same rarity to begin merging.\nThe higher the rarity, the harder the merge \u2014 "
     "and failure may destroy one item!",
     P::Top, false},
    {T::GoodLuck,
     "Good Luck, Vantor!\nYou\u2019re all set \u2014 the world is full of danger and rewards.\nTrust your "
     "instincts, grow stronger, and may luck be on your side!",
     P::Mid, false},
}};

}  // namespace

const TutorialStep& TutorialSteps::Step(TypeTutorial typeTutorial) {
    const int index = static_cast<int>(typeTutorial);
    // An enum can hold a number outside its named values, so the range is checked before indexing:
    // 16 gives the last row, 17 gives the first row and an error in the log.
    if (index < 0 || index >= TUTORIAL_STEP_COUNT) {
        Engine::Log::Error("Tutorial: no step {}", index);
        return STEPS[0];
    }
    // The reference points into static constant data, so it stays valid for the whole run.
    return STEPS[static_cast<size_t>(index)];
}

TutorialInfo TutorialSteps::Info(TypeTutorial typeTutorial, Engine::RectTransform* highLight,
                                 Engine::Node* targetHand) {
    const TutorialStep& step = Step(typeTutorial);
    TutorialInfo info;
    // Taken from the argument and not from the row, since this number is what the controller later
    // records as done.
    info.TypeTutorial = typeTutorial;
    info.HighLight = Engine::Ref<Engine::RectTransform>(highLight);
    // A null target is kept as it is; the controller's SetUp falls back to the spotlighted widget.
    info.TargetHand = Engine::Ref<Engine::Node>(targetHand);
    info.HaveHand = step.HaveHand;
    // Copied into a string of its own, so an opener can replace the text, as with FIRST_WIN_TEXT,
    // without touching the table.
    info.Description = std::string(step.Text);
    info.PositionCharacter = step.PositionCharacter;
    return info;
}

}  // namespace Vantor::Tutorial
