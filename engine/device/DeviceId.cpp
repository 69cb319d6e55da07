/*
 * Finds the id in a fixed order: the override, the copy in memory, the stored file, and last a
 * newly made UUID that is written to that file. One mutex guards the override and the cached id,
 * and is held through the file work, so threads asking at once on first use get the same id.
 */
#include "engine/device/DeviceId.h"

#include <cctype>
#include <fstream>
#include <mutex>
#include <random>

#include "engine/core/Log.h"
#include "engine/device/DevicePaths.h"

namespace Engine {

namespace {

std::mutex& IdMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& Override() {
    static std::string id;
    return id;
}

std::string& Cached() {
    static std::string id;
    return id;
}

// Checks only the shape, 32 hex digits and four dashes; upper case and other UUID versions pass.
bool IsUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (text[i] == '-')) return false;
        if (!dash && !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

}  // namespace

std::string DeviceId::NewUuid() {
    std::random_device device;
    unsigned char bytes[16];
    for (auto& b : bytes) b = static_cast<unsigned char>(device() & 0xFF);
    // The high four bits become 4, the version, so 0xAB turns into 0x4B. Below, the top two bits
    // become 10, the variant, so 0xFF turns into 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Two characters per byte put these dashes at offsets 8, 13, 18 and 23, where IsUuid
        // expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += DIGITS[bytes[i] >> 4];
        text += DIGITS[bytes[i] & 15];
    }
    return text;
}

std::string DeviceId::Get() {
    std::lock_guard lock(IdMutex());
    // Returned as given, without the UUID check, and never cached or stored.
    if (!Override().empty()) return Override();
    if (!Cached().empty()) return Cached();
    std::filesystem::path file = DevicePaths::DataDir() / FILE_NAME;
    std::string stored;
    if (std::ifstream in(file); in) std::getline(in, stored);
    if (IsUuid(stored)) return Cached() = stored;
    if (!stored.empty()) Log::Warning("The stored device id is damaged; a new one replaces it");
    Cached() = NewUuid();
    std::ofstream out;
    if (DevicePaths::EnsureDir(file.parent_path())) out.open(file, std::ios::trunc);
    if (out) out << Cached() << '\n';
    // Closing flushes the text, so a failed write shows in the stream state tested below. A stream
    // that was never opened fails too.
    out.close();
    // The id logs a guest in: only this user may read it.
    std::error_code error;
    if (out) std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                          std::filesystem::perm_options::replace, error);
    if (!out || error) Log::Error("The device id cannot be stored in {}; this run keeps it in memory", file.parent_path().string());
    return Cached();
}

void DeviceId::SetOverride(std::string id) {
    std::lock_guard lock(IdMutex());
    Override() = std::move(id);
}

// Leaves the override and the file alone; without an override, the next Get reads the file again.
void DeviceId::Reset() {
    std::lock_guard lock(IdMutex());
    Cached().clear();
}

}  // namespace Engine
