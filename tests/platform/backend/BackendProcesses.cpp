/*
 * Drives PostgreSQL through its command-line tools and the backend through fork and exec, and
 * learns from exit codes or a line of output whether they came up. The PostgresServer constructor
 * goes step by step and stops at the first failure, leaving a message in _problem and _url empty,
 * which makes NewDatabase return an empty string. BackendProcess leaves its port at 0 when the
 * child never reports one. Both destructors end what was started.
 */
#include "tests/platform/backend/BackendProcesses.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <glob.h>

namespace BackendTest {

bool RunCommand(const std::string& command) { return std::system(command.c_str()) == 0; }

// Binds to port 0, so the system picks a free port, and reads it back with getsockname. The answer
// is 0 when either call fails.
int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

PostgresServer::PostgresServer() {
    glob_t found{};
    if (::glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &found) == 0 && found.gl_pathc > 0) {
        // glob sorts its matches by name and the last one is taken; its parent folder holds the
        // other tools.
        _bin = std::filesystem::path(found.gl_pathv[found.gl_pathc - 1]).parent_path().string();
    }
    ::globfree(&found);
    if (_bin.empty()) {
        _problem = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
        return;
    }
    // PostgreSQL refuses to run as root: as root, the server runs as the unprivileged user "nobody".
    if (::geteuid() == 0) {
        passwd* nobody = ::getpwnam("nobody");
        // The folder must change hands before initdb, which runs as nobody and writes its data and
        // log there.
        if (!nobody || ::chown(_dir.Path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            _problem = "running as root and the folder cannot be handed to the user nobody";
            return;
        }
    }
    _data = (_dir.Path() / "data").string();
    std::string log = (_dir.Path() / "server.log").string();
    if (!RunCommand(AsServerUser(_bin + "/initdb -D " + _data + " -A trust -U vantor --no-sync > " +
                                 (_dir.Path() / "initdb.log").string() + " 2>&1"))) {
        _problem = "initdb failed (see " + (_dir.Path() / "initdb.log").string() + ")";
        return;
    }
    _port = FreePort();
    // The socket goes into the temporary folder, so no system folder has to be writable. fsync is
    // off for speed, as the data is thrown away.
    std::string options = "-p " + std::to_string(_port) + " -k " + _dir.Path().string() +
                          " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=100";
    // -w waits until the server accepts connections, so _url is not set before it can be used.
    if (!RunCommand(AsServerUser(_bin + "/pg_ctl -D " + _data + " -o '" + options + "' -l " + log + " -w start > /dev/null 2>&1"))) {
        _problem = "the PostgreSQL server did not start";
        return;
    }
    _started = true;
    _url = "postgresql://vantor@127.0.0.1:" + std::to_string(_port) + "/postgres";
}

PostgresServer::~PostgresServer() {
    if (_started) RunCommand(AsServerUser(_bin + "/pg_ctl -D " + _data + " -m immediate stop > /dev/null 2>&1"));
}

std::string PostgresServer::AsServerUser(const std::string& command) const {
    if (::geteuid() != 0) return command;
    // The command ends up inside double quotes, so it may contain single quotes, as the pg_ctl
    // options do, but no double quotes.
    return "runuser -u nobody -- sh -c \"" + command + "\"";
}

std::string PostgresServer::NewDatabase(const std::string& name) {
    if (_url.empty()) return {};
    std::string psql = _bin + "/psql";
    if (!std::filesystem::exists(psql)) psql = "psql";
    std::string base = psql + " -q -h 127.0.0.1 -p " + std::to_string(_port) + " -U vantor -d postgres -c ";
    // DROP and CREATE run as separate psql calls, because PostgreSQL allows neither inside a
    // transaction block.
    RunCommand(base + "'DROP DATABASE IF EXISTS " + name + "' > /dev/null 2>&1");
    if (!RunCommand(base + "'CREATE DATABASE " + name + "' > /dev/null 2>&1")) return {};
    return "postgresql://vantor@127.0.0.1:" + std::to_string(_port) + "/" + name;
}

PostgresServer& PostgresServer::Shared() {
    static PostgresServer server;
    return server;
}

BackendProcess::BackendProcess(const std::string& store, const std::vector<std::string>& extra) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    std::vector<std::string> args = {VANTOR_BACKEND_BINARY, "--listen", "127.0.0.1:0", "--store", store, "--threads", "8"};
    args.insert(args.end(), extra.begin(), extra.end());
    _pid = ::fork();
    if (_pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The server prints "listening on HOST:PORT" once it serves.
    FILE* out = ::fdopen(pipeFds[0], "r");
    char line[256];
    if (out && std::fgets(line, sizeof(line), out)) {
        std::string text = line;
        auto colon = text.rfind(':');
        if (text.rfind("listening on ", 0) == 0 && colon != std::string::npos) _port = std::atoi(text.c_str() + colon + 1);
    }
    if (out) std::fclose(out);
}

BackendProcess::~BackendProcess() { Stop(); }

int BackendProcess::Stop() {
    if (_pid <= 0) return -1;
    ::kill(_pid, SIGTERM);
    int status = 0;
    ::waitpid(_pid, &status, 0);
    // Makes a second Stop, such as the destructor's, return -1 without signalling a process id
    // that may have been reused.
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace BackendTest
