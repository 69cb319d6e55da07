/*
 * Typed reads and writes on the default key-value store, with no state of its own. The counter and
 * record helpers read the current value, using a fallback for an absent key, and write the result
 * back. The "try" getters ask HasKey first, so a stored 0 is told apart from an absent key.
 */
#include "game/core/scripts/PlayerPrefsExtension.h"

#include <cctype>

#include "engine/core/Log.h"

namespace Core::Extension {

namespace {
// Fallback for minimum records: a first value of 45 is stored, while 1200 is not below 999 and is
// dropped.
constexpr int MIN_KEY_ABSENT = 999;
constexpr float MIN_KEY_ABSENT_FLOAT = 999.0f;
}  // namespace

Engine::KeyValueStore& PlayerPrefsExtension::Store() {
    return Engine::KeyValueStore::Default();
}

void PlayerPrefsExtension::ReportBadRecord(std::string_view key, std::string_view reason) {
    Engine::Log::Error("Stored value \"{}\" cannot be read and is treated as absent: {}", key, reason);
}

// Empty text passes the loop untouched and counts as null too. Read then returns nothing without
// reporting a bad record.
bool PlayerPrefsExtension::IsNullText(std::string_view text) {
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool PlayerPrefsExtension::GetBool(std::string_view key, [[maybe_unused]] bool defaultValue) {
    std::string text = Store().GetString(key, "false");
    // Keeps the four indexes below in range. "TRUE" goes on to the comparison, while the fallback
    // "false" has five characters and ends here.
    if (text.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != "true"[i]) return false;
    }
    return true;
}

void PlayerPrefsExtension::SetBool(std::string_view key, bool value) {
    Store().SetString(key, value ? "True" : "False");
}

void PlayerPrefsExtension::IncreaseInt(std::string_view key, int value) {
    // One step in the store, so another game sharing the file cannot slip a write in between; the counter
    // wraps around at its ends rather than overflowing.
    Store().IncreaseInt(key, value);
}

void PlayerPrefsExtension::IncreaseFloat(std::string_view key, float value) {
    Engine::KeyValueStore& store = Store();
    store.SetFloat(key, store.GetFloat(key, 0.0f) + value);
}

void PlayerPrefsExtension::SetMinKey(std::string_view key, int value) {
    Engine::KeyValueStore& store = Store();
    // The comparison is strict, so repeating the current record causes no write.
    if (value < store.GetInt(key, MIN_KEY_ABSENT)) store.SetInt(key, value);
}

void PlayerPrefsExtension::SetMinKey(std::string_view key, float value) {
    Engine::KeyValueStore& store = Store();
    if (value < store.GetFloat(key, MIN_KEY_ABSENT_FLOAT)) store.SetFloat(key, value);
}

void PlayerPrefsExtension::SetMaxKey(std::string_view key, int value) {
    Engine::KeyValueStore& store = Store();
    // With 0 standing in for an absent key, a first value of 0 or -5 stores nothing.
    if (store.GetInt(key, 0) < value) store.SetInt(key, value);
}

void PlayerPrefsExtension::SetMaxKey(std::string_view key, float value) {
    Engine::KeyValueStore& store = Store();
    if (value > store.GetFloat(key, 0.0f)) store.SetFloat(key, value);
}

bool PlayerPrefsExtension::TryGetInt(std::string_view key, int& value) {
    Engine::KeyValueStore& store = Store();
    if (!store.HasKey(key)) {
        value = 0;
        return false;
    }
    value = store.GetInt(key);
    return true;
}

bool PlayerPrefsExtension::TryGetFloat(std::string_view key, float& value) {
    Engine::KeyValueStore& store = Store();
    if (!store.HasKey(key)) {
        value = 0.0f;
        return false;
    }
    value = store.GetFloat(key);
    return true;
}

bool PlayerPrefsExtension::TryGetString(std::string_view key, std::string& value) {
    Engine::KeyValueStore& store = Store();
    if (!store.HasKey(key)) {
        // Clears what the caller passed in, so old text is not mistaken for a stored value.
        value.clear();
        return false;
    }
    value = store.GetString(key);
    return true;
}

}  // namespace Core::Extension
