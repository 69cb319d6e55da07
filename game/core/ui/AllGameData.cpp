/*
 * Downloads a JSON list of apps and picks the running app's entry out of it. Both routines answer
 * through a shared optional that they empty first, so nothing left from an earlier call is
 * mistaken for a result. The second waits for the first to end and then searches its list for an
 * exact name match.
 */
#include "game/core/ui/AllGameData.h"

#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Reachability.h"
#include "engine/web/WebRequest.h"

namespace Core::AllGame {

Engine::Routine AllGameData::GetGameInfosAsync(std::shared_ptr<GameInfos> result) const {
    result->reset();
    co_await Engine::WaitUntil([] { return Engine::Reachability::IsReachable(); });
    // LinkGameInfos is read after the wait, so this object must outlive the routine.
    auto request = Engine::WebRequest::Get(LinkGameInfos);
    co_await Engine::WaitForWeb(request);
    if (request->Failed()) {
        Engine::Log::Error("Error get gameInfos:{}", request->Error());
        co_return;
    }
    Engine::Log::Info("{}", request->Body());
    std::vector<GameInfo> infos;
    if (Engine::Json::FromText(request->Body(), infos, "Game catalogue")) *result = std::move(infos);
}

Engine::Routine AllGameData::GetCurrentGameInfosAsync(std::shared_ptr<std::optional<GameInfo>> result) const {
    result->reset();
    auto infos = std::make_shared<GameInfos>();
    co_await GetGameInfosAsync(infos);
    if (!*infos) co_return;
    const std::string product = Engine::DeviceInfo::ProductName();
    for (const GameInfo& info : **infos)
        if (info.Name == product) {
            *result = info;
            co_return;
        }
}

}  // namespace Core::AllGame
