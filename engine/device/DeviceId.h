#pragma once
// DeviceId: this installation's unique id, a random UUID made on first run and kept in the data folder
// ("device-id"). A command-line override replaces it for the run, so two game instances on one machine count
// as two devices. The id is a login credential of guest accounts: it is never logged.
#include <string>

namespace Engine {

class DeviceId {
public:
    static constexpr const char* FILE_NAME = "device-id";

    // The override when set, else the stored id (made and stored on first use; kept in memory for this run
    // when the folder cannot be written, logged).
    static std::string Get();
    // Empty text removes the override.
    static void SetOverride(std::string id);
    // Forgets the id read this run (tests, after pointing the data folder elsewhere).
    static void Reset();
    // A new random UUID (version 4) in its 36-character text form.
    static std::string NewUuid();
};

}  // namespace Engine
