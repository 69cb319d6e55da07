#pragma once
// A serializable key-value row of data assets and inspector lists.
#include <utility>

#include "engine/core/Json.h"

namespace Core::Extension {

// Key then Value. Rows that must be shared are held by pointer by their owners.
template <typename TKey, typename TValue>
class KeyValuePairExtension {
public:
    TKey Key{};
    TValue Value{};

    KeyValuePairExtension() = default;
    KeyValuePairExtension(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}

    friend bool operator==(const KeyValuePairExtension&, const KeyValuePairExtension&) = default;

    friend void to_json(::Engine::Json::Value& j, const KeyValuePairExtension& o) {
        j = ::Engine::Json::Value::object();
        j["Key"] = o.Key;
        j["Value"] = o.Value;
    }
    friend void from_json(const ::Engine::Json::Value& j, KeyValuePairExtension& o) {
        if (!j.is_object()) throw std::invalid_argument("KeyValuePairExtension expects an object");
        ::Engine::Json::ReadField(j, "Key", o.Key);
        ::Engine::Json::ReadField(j, "Value", o.Value);
    }
};

}  // namespace Core::Extension
