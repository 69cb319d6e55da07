#pragma once
// UIMissionView: the missions list on a recycling list: one row per definition, each _cellViewSize high; a
// CompleteDaily definition takes the row of _prefabUIMissionCompleteDaily, the others _prefabUIMission. Each
// visible cell holds one row of both kinds and shows the one its definition needs. Set the fields in the
// builder.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RecyclingList.h"
#include "game/main/mission/Mission.h"
#include "game/main/mission/UIMission.h"

namespace Vantor::Missions {

class UIMissionView : public Engine::Behaviour {
public:
    using RowTemplate = std::function<UIMission*(Engine::Node& parent)>;

    Engine::Ref<Engine::RecyclingList> _scroller;
    RowTemplate _prefabUIMission;
    RowTemplate _prefabUIMissionCompleteDaily;
    float _cellViewSize = 200.0f;
    std::function<void(UIMission&)> OnClaim;
    std::function<void(TypeMission)> OnGo;

    // Shows the definitions in the given order with their records (matched by ID), from the top.
    void SetUp(std::vector<MissionData> missionDatas, std::vector<Mission> missions);
    int Count() const { return int(_missionDatas.size()); }
    const std::vector<MissionData>& MissionDatas() const { return _missionDatas; }
    // The row now showing `index`, or null when it is not visible.
    UIMission* GetRow(int index) const;

protected:
    void Start() override { Hook(); }

private:
    // Makes this view the list's source of cells.
    void Hook();
    void Bind(Engine::Node& cell, int index);

    std::vector<MissionData> _missionDatas;
    std::vector<Mission> _missions;
    bool _hooked = false;
};

}  // namespace Vantor::Missions
