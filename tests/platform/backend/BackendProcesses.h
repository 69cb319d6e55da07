#pragma once
// Test helpers that run outside programs: a throwaway PostgreSQL server in a temporary folder, and
// vantor-backend processes.
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/backend/BackendTestSupport.h"

namespace BackendTest {

// Runs a command line through the shell; true when it exits with 0.
bool RunCommand(const std::string& command);

// A PostgreSQL server of its own on a free port of 127.0.0.1, data in a temporary folder. When PostgreSQL
// is not installed or cannot be started here, Url() is empty and Problem() says why.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    const std::string& Url() const { return _url; }
    const std::string& Problem() const { return _problem; }
    // A fresh, empty database on this server; its URL.
    std::string NewDatabase(const std::string& name);

    // One server for the whole test program, started on first use.
    static PostgresServer& Shared();

private:
    std::string AsServerUser(const std::string& command) const;

    TempDir _dir;
    std::string _bin;
    std::string _data;
    int _port = 0;
    std::string _url;
    std::string _problem;
    bool _started = false;
};

// A vantor-backend process serving on a free port of 127.0.0.1.
class BackendProcess {
public:
    BackendProcess(const std::string& store, const std::vector<std::string>& extra = {});
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    // 0 when the process did not start serving.
    int Port() const { return _port; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // Sends SIGTERM and waits; the exit code (-1 when it did not end by itself).
    int Stop();

private:
    int _pid = -1;
    int _port = 0;
};

// A free TCP port of 127.0.0.1 at the time of the call.
int FreePort();

}  // namespace BackendTest
