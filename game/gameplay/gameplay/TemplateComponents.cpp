/*
 * Maps component type names to a writer and an optional checker, and uses that table to put
 * authored components on entities. Two transform types are built in and Register adds more. Table
 * validation calls Check on the authored values, and baking later hands the same values to Write.
 * Every access to the table holds the mutex, but the callbacks themselves run after it is
 * released.
 */
#include "game/gameplay/gameplay/TemplateComponents.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "ecs/Transform.h"
#include "game/gameplay/gameplay/PrefabTemplates.h"

namespace Vantor::GamePlay {

namespace {

// Check may be empty, which accepts any values. Write is called without such a test, so each entry
// needs one.
struct Entry {
    TemplateComponents::Writer Write;
    TemplateComponents::Checker Check;
};

std::optional<std::string> CheckTransform(const Engine::Json::Value& values) {
    // Absent fields pass, since WriteTransform then takes the value from the authored object.
    for (const char* field : {"Position", "Rotation"}) {
        if (values.contains(field) && !values[field].is_object())
            return fmt::format("{} must be an object", field);
    }
    if (values.contains("Scale") && !values["Scale"].is_number())
        return std::string("Scale must be a number");
    // Read the fields as the baking will, so a value of the wrong kind inside them is caught here (the
    // error names the field).
    try {
        // The two locals are scratch: what matters is whether reading into them throws.
        TemplateVector3 p;
        Engine::Json::ReadField(values, "Position", p);
        TemplateQuaternion r;
        Engine::Json::ReadField(values, "Rotation", r);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// A transform from the authored object, with any field the component lists instead.
void WriteTransform(Ecs::World& world, Ecs::Entity entity, const TemplateData& data,
                    const Engine::Json::Value& values) {
    // The authored transform is the starting point. An object at (1, 0, 0) with scale 1 whose
    // component lists just {"Scale": 2} keeps its position and gets scale 2.
    TemplateVector3 p = data.Position;
    TemplateQuaternion r = data.Rotation;
    float scale = data.Scale;
    Engine::Json::ReadField(values, "Position", p);
    Engine::Json::ReadField(values, "Rotation", r);
    Engine::Json::ReadField(values, "Scale", scale);
    world.AddComponent(entity, Ecs::LocalTransform{Ecs::float3(p.X, p.Y, p.Z),
                                                   Ecs::Math::Quaternion(r.X, r.Y, r.Z, r.W), scale});
}

// The table is built on first use, so a Register call made during static initialisation finds it
// ready. It is returned by reference, so callers must hold EntriesMutex while they use it. The
// transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries = {
        {"LocalTransform", {WriteTransform, CheckTransform}},
        {"LocalToWorld",
         {[](Ecs::World& world, Ecs::Entity entity, const TemplateData&, const Engine::Json::Value&) {
              // Values listed for this type are ignored; the matrix starts at its default.
              world.AddComponent(entity, Ecs::LocalToWorld{});
          },
          {}}},
    };
    return entries;
}

std::mutex& EntriesMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

void TemplateComponents::Register(std::string name, Writer writer, Checker checker) {
    std::lock_guard lock(EntriesMutex());
    // Registering a name again replaces its entry, the built-in ones included.
    Entries()[std::move(name)] = Entry{std::move(writer), std::move(checker)};
}

bool TemplateComponents::IsKnown(std::string_view name) {
    std::lock_guard lock(EntriesMutex());
    return Entries().find(name) != Entries().end();
}

std::optional<std::string> TemplateComponents::Check(const TemplateComponent& component) {
    // The checker is copied out under the lock and called outside it. The mutex is not recursive,
    // so a callback that used this table while the lock was held would deadlock.
    Checker checker;
    {
        std::lock_guard lock(EntriesMutex());
        auto it = Entries().find(component.Type);
        if (it == Entries().end()) return fmt::format("unknown component \"{}\"", component.Type);
        checker = it->second.Check;
    }
    return checker ? checker(component.Values) : std::nullopt;
}

void TemplateComponents::Write(Ecs::World& world, Ecs::Entity entity, const TemplateData& data,
                               const TemplateComponent& component) {
    // The writer is copied out for the same reason. An exception from it passes to the caller, and
    // Bake relies on that to remove its unfinished entities.
    Writer writer;
    {
        std::lock_guard lock(EntriesMutex());
        auto it = Entries().find(component.Type);
        if (it == Entries().end())
            throw std::invalid_argument("unknown template component \"" + component.Type + "\"");
        writer = it->second.Write;
    }
    writer(world, entity, data, component.Values);
}

}  // namespace Vantor::GamePlay
