// Load on a real vantor-backend process on 127.0.0.1: N concurrent clients, each logged in as its own player,
// call a mix of record writes and reads, statistic updates and currency adds for a bounded time. Reports
// requests per second and the 50th and 99th percentile latency at 50 and 200 clients, over SQLite and over a
// throwaway PostgreSQL server; then checks that no call failed and no write was lost.
//   BackendLoadBench [--seconds S]   (S from 1 to 10, default 3)
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "platform/backend/BackendStore.h"
#include "tests/platform/backend/BackendProcesses.h"

namespace {

using Clock = std::chrono::steady_clock;

// Filled by one client thread and read by Run only after that thread is joined, so it needs no
// lock.
struct ClientResult {
    std::vector<double> Latencies;  // milliseconds
    int Errors = 0;
    int Adds = 0;                   // successful currency adds
    std::string PlayerId;
    // -1 means no write succeeded, and Run then skips the record check. 0 is a real value, written
    // by the first call.
    int LastValue = -1;             // the last record value written successfully
};

// Logs in, then sends one call after another until `end`. The clock is checked only between calls,
// so the last one may finish after the deadline.
void RunClient(int port, int index, Clock::time_point end, ClientResult& result) {
    httplib::Client http("127.0.0.1", port);
    http.set_keep_alive(true);
    // Small requests go out at once instead of being held back to be merged, which would distort
    // the measured latency.
    http.set_tcp_nodelay(true);
    http.set_read_timeout(30, 0);
    // The index gives each client its own player, so no other client touches the balance and
    // record that Run checks later.
    std::string body = R"({"CustomId":"load-)" + std::to_string(index) + R"(","CreateAccount":true})";
    auto login = http.Post("/Client/LoginWithCustomID", body, "application/json");
    if (!login || login->status != 200) {
        std::fprintf(stderr, "login: %s\n", login ? login->body.c_str() : httplib::to_string(login.error()).c_str());
        ++result.Errors;
        // PlayerId stays empty here, which tells Run that there is nothing to look up for this
        // client.
        return;
    }
    auto data = Engine::Json::Value::parse(login->body)["data"];
    result.PlayerId = data["PlayFabId"];
    httplib::Headers auth = {{"X-Authorization", data["SessionTicket"].get<std::string>()}};
    for (int call = 0; Clock::now() < end; ++call) {
        std::string path;
        std::string request;
        // The call number picks the kind of request and also serves as the written value: call 4
        // stores GOLD "4", 5 reads it, 6 sets the statistic to 6, and 7 adds one GD.
        switch (call % 4) {
            case 0:
                path = "/Client/UpdateUserData";
                request = R"({"Data":{"GOLD":")" + std::to_string(call) + R"("},"Permission":"Public"})";
                break;
            case 1: path = "/Client/GetUserData", request = R"({"Keys":["GOLD"]})"; break;
            case 2:
                path = "/Client/UpdatePlayerStatistics";
                request = R"({"Statistics":[{"StatisticName":"TOTAL_GOLD","Value":)" + std::to_string(call) + "}]}";
                break;
            default: path = "/Client/AddUserVirtualCurrency", request = R"({"VirtualCurrency":"GD","Amount":1})"; break;
        }
        auto start = Clock::now();
        auto answer = http.Post(path.c_str(), auth, request, "application/json");
        // Recorded before the status is looked at, so failed calls count in the latencies and the
        // request rate too.
        result.Latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!answer || answer->status != 200) {
            // Only a client's first failure is printed; the others are just counted, which keeps
            // 200 clients from flooding the output.
            if (result.Errors++ == 0) {
                std::fprintf(stderr, "%s: %s\n", path.c_str(),
                             answer ? answer->body.c_str() : httplib::to_string(answer.error()).c_str());
            }
            // Skips the bookkeeping below, so LastValue and Adds reflect only calls the server
            // confirmed.
            continue;
        }
        if (call % 4 == 0) result.LastValue = call;
        if (call % 4 == 3) ++result.Adds;
    }
}

// One run: a fresh server on `store`, `clients` clients for `seconds`. False when a call failed or a write
// was lost.
bool Run(const std::string& label, const std::string& store, int clients, int seconds,
         Platform::Backend::BackendStore& check) {
    // One thread per client plus 8 spare: 58 for 50 clients, 208 for 200.
    BackendTest::BackendProcess server(store, {"--threads", std::to_string(clients + 8)});
    if (server.Port() == 0) {
        std::printf("%-10s %4d clients: the server did not start\n", label.c_str(), clients);
        return false;
    }
    // Sized in full before any thread starts. Growing it later would move the elements while the
    // threads hold references to them.
    std::vector<ClientResult> results(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    auto start = Clock::now();
    auto end = start + std::chrono::seconds(seconds);
    for (int i = 0; i < clients; ++i) threads.emplace_back(RunClient, server.Port(), i, end, std::ref(results[i]));
    for (auto& thread : threads) thread.join();
    // Taken after the joins, so it covers the logins and the calls that ran past the deadline, not
    // just the nominal seconds.
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<double> latencies;
    int errors = 0;
    int lost = 0;
    for (const auto& result : results) {
        latencies.insert(latencies.end(), result.Latencies.begin(), result.Latencies.end());
        errors += result.Errors;
        if (result.PlayerId.empty()) continue;
        auto balances = check.GetCurrency(result.PlayerId);
        // Each add is worth 1, so the balance must equal the number of confirmed adds. A missing
        // GD entry counts as 0, and a balance that is too high also counts as lost.
        if ((balances.count("GD") ? balances["GD"] : 0) != result.Adds) ++lost;
        auto records = check.GetUserData(result.PlayerId, {"GOLD"}, false);
        // A client sends its calls one at a time, so the last confirmed write must be the stored
        // one. Values are stored as text, hence the comparison with to_string.
        if (result.LastValue >= 0 && (!records.count("GOLD") || records["GOLD"].Value != std::to_string(result.LastValue))) {
            ++lost;
        }
    }
    std::sort(latencies.begin(), latencies.end());
    auto percentile = [&](double p) {
        // Takes the element at position p times the count, rounded down: of 50 latencies, p99
        // gives 49.5 and so index 49, the slowest. The empty test comes first because size() - 1
        // would wrap around at zero.
        return latencies.empty() ? 0.0 : latencies[std::min(latencies.size() - 1, static_cast<size_t>(p * latencies.size()))];
    };
    std::printf("%-10s %4d clients: %8.0f req/s   p50 %7.2f ms   p99 %7.2f ms   %zu calls, %d errors, %d lost\n",
                label.c_str(), clients, static_cast<double>(latencies.size()) / elapsed, percentile(0.50),
                percentile(0.99), latencies.size(), errors, lost);
    std::fflush(stdout);
    server.Stop();
    return errors == 0 && lost == 0;
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 3;
    // atoi gives 0 for text that is not a number, which the clamp turns into 1; 60 becomes 10. Any
    // other form of arguments leaves the default of 3.
    if (argc == 3 && std::string(argv[1]) == "--seconds") seconds = std::clamp(std::atoi(argv[2]), 1, 10);
    bool ok = true;
    BackendTest::TempDir dir;
    // Each client count gets a store of its own. Reusing one would bring back the same load-N
    // players with their old balances, and the check against this run's adds would fail.
    for (int clients : {50, 200}) {
        std::string file = (dir.Path() / ("load-" + std::to_string(clients) + ".sqlite")).string();
        {
            auto check = Platform::Backend::OpenBackendStore("sqlite:" + file);  // creates the tables first
        }
        auto check = Platform::Backend::OpenBackendStore("sqlite:" + file);
        // &= still calls Run after an earlier failure, so every configuration is reported.
        ok &= Run("sqlite", "sqlite:" + file, clients, seconds, *check);
    }
    auto& postgres = BackendTest::PostgresServer::Shared();
    // Having no PostgreSQL server is a skip, not a failure: `ok` keeps the SQLite result.
    if (postgres.Url().empty()) {
        std::printf("postgresql skipped: %s\n", postgres.Problem().c_str());
    } else {
        for (int clients : {50, 200}) {
            std::string url = postgres.NewDatabase("load_" + std::to_string(clients));
            auto check = Platform::Backend::OpenBackendStore(url);
            ok &= Run("postgresql", url, clients, seconds, *check);
        }
    }
    std::printf(ok ? "no errors, no lost writes\n" : "FAILED: errors or lost writes (see above)\n");
    return ok ? 0 : 1;
}
