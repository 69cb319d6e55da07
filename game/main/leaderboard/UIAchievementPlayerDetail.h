#pragma once
// UIAchievementPlayerDetail: one achievement line of a profile: the kind's name and its progress ("1,250").
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace Vantor::Leaderboard {

class UIAchievementPlayerDetail : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> TxtNameAchievement;
    Engine::Ref<Engine::Text> TxtQuantity;

    void SetUp(const std::string& nameAchievement, int quantity);
};

}  // namespace Vantor::Leaderboard
