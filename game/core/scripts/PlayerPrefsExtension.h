#pragma once
// PlayerPrefsExtension: typed helpers over the device key-value storage. Booleans are stored as the texts
// "True"/"False", objects as their JSON text; plus counters, minimum/maximum records and "try" getters.
// Owns the on-device form of the locally stored records ("PLAYFAB_DATA_INFO", "LOGIN_INFO", "SETTING_INFO",
// "NO_ADS"). Main thread.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/device/KeyValueStore.h"

namespace Core::Extension {

class PlayerPrefsExtension {
public:
    // True when the stored text is "true" in any letter case. An absent key, or any other text, gives false;
    // `defaultValue` does not take part.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    // Stores "True" or "False".
    static void SetBool(std::string_view key, bool value);

    // Stores the JSON text of the value.
    template <typename T>
    static void SetObject(std::string_view key, const T& value) {
        Store().SetString(key, Engine::Json::ToText(value));
    }

    // The stored object. Nothing when the key is absent or holds empty text or null. A stored text that is
    // not valid JSON for T is logged as an error and reads as nothing too; the stored text is left in place.
    template <typename T>
    static std::optional<T> GetObject(std::string_view key) {
        bool corrupt = false;
        return Read<T>(key, corrupt);
    }

    // When the key exists: GetObject and true, unless the stored text is not valid JSON for T, which is
    // treated as an absent key. Otherwise `value` is cleared and the result is false.
    template <typename T>
    static bool TryGetObject(std::string_view key, std::optional<T>& value) {
        value.reset();
        if (!Store().HasKey(key)) return false;
        bool corrupt = false;
        value = Read<T>(key, corrupt);
        return !corrupt;
    }

    // Stores the current value (0 when absent) plus `value`.
    static void IncreaseInt(std::string_view key, int value);
    static void IncreaseFloat(std::string_view key, float value);
    // Stores `value` when it is below the current value; an absent key counts as 999.
    static void SetMinKey(std::string_view key, int value);
    static void SetMinKey(std::string_view key, float value);
    // Stores `value` when it is above the current value; an absent key counts as 0.
    static void SetMaxKey(std::string_view key, int value);
    static void SetMaxKey(std::string_view key, float value);

    // When the key exists: its value and true; otherwise 0 (empty text) and false.
    static bool TryGetInt(std::string_view key, int& value);
    static bool TryGetFloat(std::string_view key, float& value);
    static bool TryGetString(std::string_view key, std::string& value);

private:
    static Engine::KeyValueStore& Store();
    static void ReportBadRecord(std::string_view key, std::string_view reason);
    static bool IsNullText(std::string_view text);

    template <typename T>
    static std::optional<T> Read(std::string_view key, bool& corrupt) {
        std::string text = Store().GetString(key);
        if (IsNullText(text)) return std::nullopt;
        try {
            std::string problem;
            auto json = Engine::Json::ParseChecked(text, problem);
            if (!json) {
                corrupt = true;
                ReportBadRecord(key, problem);
                return std::nullopt;
            }
            if (json->is_null()) return std::nullopt;
            T object{};
            Engine::Json::ReadValue(*json, object);
            return object;
        } catch (const std::exception& e) {
            corrupt = true;
            ReportBadRecord(key, e.what());
            return std::nullopt;
        }
    }
};

}  // namespace Core::Extension
