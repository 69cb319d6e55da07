#pragma once
// Base of a shared data table that is installed once per run (item catalogue, mission and rune tables).
#include <memory>

namespace Core::DesignPattern {

// T derives from SingletonScriptable<T>. The installed table is shared and lives for the whole run.
template <typename T>
class SingletonScriptable {
public:
    // The installed table, or null before Init.
    static const std::shared_ptr<T>& Instance() { return _instance; }

    // Installs the table when none is installed; later calls are ignored.
    static void Init(std::shared_ptr<T> asset) {
        if (!_instance) _instance = std::move(asset);
    }

    // Uninstalls the table, so tests can start from nothing.
    static void ResetForTests() { _instance.reset(); }

private:
    static inline std::shared_ptr<T> _instance;
};

}  // namespace Core::DesignPattern
