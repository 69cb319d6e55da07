#pragma once
// A mission table for tests of the modules that feed missions: one achievement per kind, named after it, so a
// test reads what its module fed as (name, progress) pairs. The table and the progress go when it does.
#include <string>
#include <utility>
#include <vector>

#include "game/main/mission/MissionDataSO.h"
#include "game/main/mission/UIMissionController.h"

namespace TestSupport {

class MissionTable {
public:
    explicit MissionTable(std::initializer_list<Vantor::Missions::TypeMission> kinds) {
        Reset();
        auto table = std::make_shared<Vantor::Missions::MissionDataSO>();
        for (Vantor::Missions::TypeMission kind : kinds) {
            Vantor::Missions::MissionData data;
            data.ID = Vantor::Missions::NameOf(kind);
            data.TypeMission = kind;
            data.TypeMissionCategory = Vantor::Missions::TypeMissionCategory::Achievement;
            table->MissionDatas.push_back(data);
        }
        Vantor::Missions::MissionDataSO::Init(table);
    }
    ~MissionTable() { Reset(); }
    MissionTable(const MissionTable&) = delete;
    MissionTable& operator=(const MissionTable&) = delete;

    // The achievements with progress, in the order they were first fed.
    static std::vector<std::pair<std::string, int>> Progress() {
        std::vector<std::pair<std::string, int>> progress;
        for (const auto& mission : Vantor::Missions::UIMissionController::AchievementMissions())
            progress.emplace_back(mission.ID, mission.QuantityProgress);
        return progress;
    }

private:
    static void Reset() {
        Vantor::Missions::UIMissionController::ResetForTests();
        Vantor::Missions::MissionDataSO::ResetForTests();
    }
};

}  // namespace TestSupport
