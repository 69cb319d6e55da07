#pragma once
// UIMissionController: the missions. Its static side keeps the player's progress of the daily missions and
// the achievements (records "DAILY_MISSIONS" and "ACHIEVEMENT_MISSIONS"), fed by the whole game through
// IncreaseMissionProgress; the daily list starts again on each new UTC calendar day. As a screen (made on
// demand) it lists one category sorted by state, counts down to the next UTC midnight, pays claims, sends
// Go to where progress is made and runs its tutorial steps. Main thread only.
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIResourcePanelController.h"
#include "game/main/mission/Mission.h"
#include "game/main/mission/UIMissionView.h"
#include "game/main/reward/UIVfxCoin.h"
#include "game/main/reward/UIVfxOpenItem.h"

namespace Vantor::Missions {

class UIMissionController : public Core::ResourcePanel::UIResourcePanelController<UIMissionController> {
public:
    static constexpr const char* KEY_DAILY_MISSIONS = "DAILY_MISSIONS";
    static constexpr const char* KEY_ACHIEVEMENT_MISSIONS = "ACHIEVEMENT_MISSIONS";
    static constexpr float TUTORIAL_DELAY = 0.5f;  // seconds before each tutorial step of this screen

    using Updates = std::vector<std::pair<TypeMission, int>>;

    // Once per login: the two lists from the backend manager's cache (empty without a record), the resource
    // listeners (gold, diamonds, levels and ad credits gained), and a daily list of another UTC date emptied.
    static void Init();
    // Drops pairs whose amount is 0 or less, then adds the rest (SetMissionProgress(true, ...)).
    static void IncreaseMissionProgress(const Updates& updates);
    // Adds (isAdjust) or sets each pair in order on every definition of its kind, making records as needed,
    // then saves once (also when no pair is left). A daily list of an earlier UTC date is emptied first.
    static void SetMissionProgress(bool isAdjust, const Updates& updates);
    // Writes "DAILY_MISSIONS", then "ACHIEVEMENT_MISSIONS"; a daily list of an earlier UTC date is emptied
    // before it is written.
    static void SaveMissions();
    // The MissionDaily and MissionAchievement dots: on while a record of that list can be claimed.
    static void UpdateNotification();
    static void OpenDailyMission();
    static void OpenAchievementMission();

    static const std::vector<Mission>& DailyMissions() { return _dailyMissions; }
    static const std::vector<Mission>& AchievementMissions() { return _achievementMissions; }
    static TypeMissionCategory MissionCategory() { return _missionCategory; }
    // The category's definitions in the list's order: by state (daily: CompleteDaily first, then claimable,
    // in progress, not started, claimed), ties in table order.
    static std::vector<MissionData> SortedMissionDatas(TypeMissionCategory category);
    // Forgets the lists and the listeners (tests).
    static void ResetForTests();

    // --- the screen
    Engine::Ref<UIMissionView> _uiMissionView;
    Engine::Ref<Engine::Node> _objDaily;  // the daily header with the countdown
    Engine::Ref<Engine::Text> _txtTimeDaily;
    Engine::Ref<Engine::Node> _objAchievement;
    Shop::UIVfxOpenItem::Template _prefabUIVfxOpenItem;  // the reveal of item rewards
    Shop::UIVfxOpenItem::SlotTemplate _prefabUIItemEquipmentControl;
    MainBase::UIVfxCoin::Template _uiVfxCoin;  // the coin burst of resource rewards

    // A row's claim button: pays the reward, counts a daily claim towards CompleteDaily, marks the record
    // claimed, rebuilds the list and saves. A row that cannot be claimed (any more) only rebuilds the list.
    void Claim(UIMission& row);
    // A row's Go button: leads to where the kind's progress is made.
    void Go(TypeMission typeMission);
    // Shows the time left to the next UTC midnight.
    void UpdateTime();
    void ClosePanel() override;

protected:
    void Start() override;
    void OnEnable() override { UpdateNotification(); }
    void OnDisable() override { UpdateNotification(); }
    void SetUp() override;

private:
    Engine::Routine Tutorial();
    // Empties the daily list when it belongs to an earlier UTC date than today.
    static void ResetDailyIfStale();
    static Mission* FindMission(const std::string& id);

    bool _closeTutorialOnClose = false;

    static inline TypeMissionCategory _missionCategory = TypeMissionCategory::Daily;
    static inline std::vector<Mission> _dailyMissions;
    static inline std::vector<Mission> _achievementMissions;
    static inline Engine::DateTime _dailyDate{};  // the UTC day the daily list counts
    static inline std::vector<std::pair<std::string, int>> _resourceListeners;  // resource key, listener id
};

}  // namespace Vantor::Missions
