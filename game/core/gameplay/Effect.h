#pragma once
// Base of the timed-effect components of an actor: the active effects, each removed after its Duration of
// game time, and per-kind callbacks run when an effect of the kind is applied or removed.
//
// Every TakeEffect applies its own copy of the record, so one record can be taken again (or while it is
// still active) without two applications sharing their state. A non-stackable effect replaces the active
// one of its ID: the earlier one is removed at once (its change reversed) and its timed removal dropped,
// so each application is reversed exactly once.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/core/gameplay/IStatus.h"

namespace Core::GamePlay {

template <typename TEffectInfo, typename TTypeEffect>
class Effect : public Engine::Behaviour {
public:
    using InfoPtr = std::shared_ptr<TEffectInfo>;
    using Action = std::function<void(TEffectInfo&)>;

    // The active effects, in the order they were taken.
    std::vector<InfoPtr> EffectInfos;

    void SetStatus(IStatus* status) { _status = status; }

    // Stores the callback run after an effect of the kind is applied (replacing an earlier one).
    virtual Effect& SetAction(TTypeEffect type, Action action) {
        _actions[type] = std::move(action);
        return *this;
    }
    // Stores the callback run after an effect of the kind is removed (replacing an earlier one).
    virtual Effect& SetActionRemove(TTypeEffect type, Action action) {
        _actionRemoves[type] = std::move(action);
        return *this;
    }

    // Applies a copy of `info`; returns the active record (null when the record was refused).
    virtual InfoPtr TakeEffect(const TEffectInfo& info) {
        if (!IsValid(info)) return nullptr;
        if (!info.CanStack) {
            auto same = std::find_if(EffectInfos.begin(), EffectInfos.end(),
                                     [&](const InfoPtr& active) { return active->ID == info.ID; });
            if (same != EffectInfos.end()) RemoveEffect(InfoPtr(*same));
        }
        auto applied = std::make_shared<TEffectInfo>(info);
        ApplyEffect(applied);
        return applied;
    }

    // Removes an active effect now (nothing when it is not active).
    virtual void RemoveEffect(InfoPtr info) { RemoveInfo(info); }

protected:
    virtual void ApplyEffect(const InfoPtr& info) {
        EffectInfos.push_back(info);
        // The routine runs to its first wait inside StartRoutine; its id is known only afterwards.
        _removals.push_back({info, 0});
        Engine::RoutineId id = StartRoutine(RemoveEffectCoroutine(info));
        for (auto& removal : _removals)
            if (removal.first == info) removal.second = id;
    }

    virtual Engine::Routine RemoveEffectCoroutine(InfoPtr info) {
        co_await Engine::Wait(info->Duration);
        DropRemoval(info);  // this routine ends here: nothing to stop
        RemoveEffect(info);
    }

    // Whether the record's kind is one this component knows; an unknown one is logged and not applied.
    virtual bool IsValid(const TEffectInfo&) const { return true; }

    // Takes the info out of the active list and drops its timed removal. False when it was not active.
    bool RemoveInfo(const InfoPtr& info) {
        auto it = std::find(EffectInfos.begin(), EffectInfos.end(), info);
        if (it == EffectInfos.end()) return false;
        EffectInfos.erase(it);
        if (Engine::RoutineId id = DropRemoval(info)) StopRoutine(id);
        return true;
    }

    void RunAction(TTypeEffect type, TEffectInfo& info) { Run(_actions, type, info); }
    void RunActionRemove(TTypeEffect type, TEffectInfo& info) { Run(_actionRemoves, type, info); }

    IStatus* _status = nullptr;

private:
    Engine::RoutineId DropRemoval(const InfoPtr& info) {
        for (auto it = _removals.begin(); it != _removals.end(); ++it)
            if (it->first == info) {
                Engine::RoutineId id = it->second;
                _removals.erase(it);
                return id;
            }
        return 0;
    }
    static void Run(std::map<TTypeEffect, Action>& actions, TTypeEffect type, TEffectInfo& info) {
        auto it = actions.find(type);
        if (it != actions.end() && it->second) it->second(info);
    }

    std::map<TTypeEffect, Action> _actions;
    std::map<TTypeEffect, Action> _actionRemoves;
    std::vector<std::pair<InfoPtr, Engine::RoutineId>> _removals;  // pending timed removals
};

}  // namespace Core::GamePlay
