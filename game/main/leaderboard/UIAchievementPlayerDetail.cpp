/*
 * Fills the two labels of an achievement line independently, so a missing one is skipped and the
 * other still gets its text.
 */
#include "game/main/leaderboard/UIAchievementPlayerDetail.h"

#include "game/core/scripts/ExtensionMN.h"

namespace Vantor::Leaderboard {

void UIAchievementPlayerDetail::SetUp(const std::string& nameAchievement, int quantity) {
    if (Engine::Text* name = TxtNameAchievement.Get()) name->Content = nameAchievement;
    if (Engine::Text* text = TxtQuantity.Get()) text->Content = Core::Extension::ExtensionMN::FormatN0(quantity);
}

}  // namespace Vantor::Leaderboard
