#pragma once
// The framework's helpers for collections, random picks, scene objects, texts, entities and geometry.
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ecs/Math.h"
#include "ecs/World.h"
#include "engine/app/DefaultWorld.h"
#include "engine/core/Json.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"

namespace Core::Extension {

// Static helpers. Those drawing with the engine's shared random source (RandomValue) and those changing
// scene objects are main-thread only; the ones making a fresh generator per call seed it from the run's
// seed sequence (Engine::Random::NextSeed), so a run with the same seed picks and shuffles the same way.
class ExtensionMN {
public:
    ExtensionMN() = delete;

    // ---- random picks ----------------------------------------------------------------------------------

    // One element drawn with the engine's shared generator. An empty sequence throws std::out_of_range.
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> RandomValue(const R& sequence) {
        if constexpr (std::ranges::random_access_range<R> && std::ranges::sized_range<R>) {
            return PickAt(sequence, size_t(std::ranges::size(sequence)));
        } else {
            std::vector<std::ranges::range_value_t<R>> items(std::ranges::begin(sequence),
                                                             std::ranges::end(sequence));
            return PickAt(items, items.size());
        }
    }

    // min(number, count) distinct elements of source, in the order drawn, from a fresh generator.
    // A negative number throws std::length_error.
    template <typename T>
    static std::vector<T> RandomValues(const std::vector<T>& source, int number) {
        if (number < 0) throw std::length_error("RandomValues: number must not be negative");
        std::vector<T> result;
        result.reserve(size_t(number));
        const size_t want = std::min(size_t(number), source.size());
        if (want == 0) return result;
        std::mt19937 generator(FreshSeed());
        std::uniform_int_distribution<size_t> index(0, source.size() - 1);
        std::vector<bool> taken(source.size(), false);
        while (result.size() < want) {
            size_t i = index(generator);
            if (taken[i]) continue;
            taken[i] = true;
            result.push_back(source[i]);
        }
        return result;
    }
    // Any other sequence: ordered by one random key per element (fresh generator), cut to `number` (none
    // for a negative number).
    template <std::ranges::input_range R>
    requires(!std::is_same_v<std::remove_cvref_t<R>, std::vector<std::ranges::range_value_t<R>>>) static std::
        vector<std::ranges::range_value_t<R>> RandomValues(const R& sequence, int number) {
        auto result = Shuffle(sequence);
        if (size_t(std::max(number, 0)) < result.size()) result.resize(size_t(std::max(number, 0)));
        return result;
    }

    // A new array of the elements ordered by one random integer key per element (fresh generator).
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> Shuffle(const R& sequence) {
        using T = std::ranges::range_value_t<R>;
        std::mt19937 generator(FreshSeed());
        std::vector<std::pair<uint32_t, T>> keyed;
        for (const auto& item : sequence) keyed.emplace_back(uint32_t(generator()), item);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> result;
        result.reserve(keyed.size());
        for (auto& [key, item] : keyed) result.push_back(std::move(item));
        return result;
    }
    // Shuffles the list in place (fresh generator): for n from the count down to 2, swap n-1 with a random k
    // < n.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        if (list.size() < 2) return;
        std::mt19937 generator(FreshSeed());
        for (size_t n = list.size(); n > 1; --n) {
            size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(generator);
            std::swap(list[k], list[n - 1]);
        }
    }

    // Each component drawn with the engine's float range between min and max.
    static Ecs::float3 RandomValue(const Ecs::float3& min, const Ecs::float3& max);

    // ---- collections -----------------------------------------------------------------------------------

    // Adds value to the entry of key, creating it with the value when missing.
    template <typename Map>
    static void AddOrSum(Map& dictionary, const typename Map::key_type& key,
                         typename Map::mapped_type value) {
        auto it = dictionary.find(key);
        if (it == dictionary.end())
            dictionary.emplace(key, value);
        else
            it->second += value;
    }
    template <typename Map, typename K, typename V>
    static void AddOrSum(Map& dictionary, const std::pair<K, V>& pair) {
        AddOrSum(dictionary, pair.first, pair.second);
    }
    template <typename Map, typename P>
    requires requires(const P& p) {
        p.Key;
        p.Value;
    }
    static void AddOrSum(Map& dictionary, const P& pair) { AddOrSum(dictionary, pair.Key, pair.Value); }

    // A new list without the first element that matches; when none matches, without the first element equal
    // to T's default value (if there is one).
    template <typename T, typename Predicate>
    static std::vector<T> Remove(const std::vector<T>& sequence, Predicate&& match) {
        std::vector<T> result = sequence;
        auto it = std::find_if(result.begin(), result.end(), match);
        if (it == result.end()) it = std::find(result.begin(), result.end(), T{});
        if (it != result.end()) result.erase(it);
        return result;
    }

    // First (Min) or last (Max) element after sorting a copy with `comparison` (negative: a before b);
    // T's default value for an empty sequence.
    template <typename T, typename Comparison>
    static T MinValue(const std::vector<T>& sequence, Comparison&& comparison) {
        auto sorted = SortedCopy(sequence, comparison);
        return sorted.empty() ? T{} : sorted.front();
    }
    template <typename T, typename Comparison>
    static T MaxValue(const std::vector<T>& sequence, Comparison&& comparison) {
        auto sorted = SortedCopy(sequence, comparison);
        return sorted.empty() ? T{} : sorted.back();
    }

    // ---- scene objects ---------------------------------------------------------------------------------

    // Sorts the behaviours in place by ascending distance of their nodes' world positions to the target.
    template <typename T>
    static std::vector<T*>& GetNears(const Engine::Node& target, std::vector<T*>& list) {
        return GetNears(Ecs::float3(target.WorldPosition()), list);
    }
    template <typename T>
    requires std::derived_from<T, Engine::Behaviour>
    static std::vector<T*>& GetNears(const Ecs::float3& target, std::vector<T*>& list) {
        std::stable_sort(list.begin(), list.end(), [&](const T* a, const T* b) {
            return glm::distance(Ecs::float3(a->GetNode().WorldPosition()), target) <
                   glm::distance(Ecs::float3(b->GetNode().WorldPosition()), target);
        });
        return list;
    }
    // Sorts the points in place by ascending distance to the target.
    static std::vector<Ecs::float3>& GetNears(const Ecs::float3& target, std::vector<Ecs::float3>& points);

    // Destroys the node of every direct child, in child order (they go at the end of the frame).
    static void DestroyChilds(Engine::Node& transform);
    // Destroys every node of the sequence (at the end of the frame); the sequence itself is unchanged.
    template <typename R>
    static void DestroyAll(const R& objects, bool isClear = true) {
        (void)isClear;
        for (auto* object : objects)
            if (object) DestroyOne(*object);
    }

    // The largest world height among the node and its active descendants.
    static float GetHeight(const Engine::Node& node);
    // Set the world position, local position or local scale; an argument within 0.1 of 999 keeps that part.
    static void SetPosition(Engine::Node& transform, float x = 999, float y = 999, float z = 999);
    static void SetLocalPosition(Engine::Node& transform, float x = 999, float y = 999, float z = 999);
    static void SetLocalScale(Engine::Node& transform, float x = 999, float y = 999, float z = 999);
    // Multiplies the local scale component-wise.
    static void MultiLocalScale(Engine::Node& transform, float x = 1, float y = 1, float z = 1);
    static void MultiLocalScale(Engine::Node& transform, const Ecs::float3& scale);
    // Depth-first search of the descendants by name; null when none.
    static Engine::Node* FindSubChild(const Engine::Node& transform, std::string_view name);
    // Points the node's up axis at the target.
    static void LookAt2D(Engine::Node& transform, const Engine::Node& target);

    // ---- copies ----------------------------------------------------------------------------------------

    // A deep copy through the JSON form (the fields the type lists for JSON, nothing else).
    template <typename T>
    static T DeepClone(const T& object) {
        T copy{};
        ::Engine::Json::FromValue(::Engine::Json::ToValue(object), copy, "DeepClone");
        return copy;
    }
    // Binary object serialization does not exist in this build: logs an error and returns nothing.
    template <typename T>
    static std::optional<T> DeepClone2(const T&) {
        ReportUnavailable("DeepClone2: binary serialization is not available here");
        return std::nullopt;
    }

    // ---- texts -----------------------------------------------------------------------------------------

    // "1023 B", "1.50 KB", "1.00 MB", "2.00 GB".
    static std::string FormatBytes(int64_t bytes);
    // A whole number with its thousands grouped, as numbers are shown to the player: "1,234,567", "-1,000".
    static std::string FormatN0(int64_t value);
    // Removes every occurrence of each text, in array order.
    static std::string RemoveAll(std::string text, const std::vector<std::string>& remove);
    // Keeps ASCII letters, digits, '.' and '_'.
    static std::string RemoveSpecialCharacters(std::string_view text);
    // Drops empty and blank lines; joins the rest with the platform's line separator.
    static std::string RemoveEmptyLines(std::string_view text);
    // Spaces removed, then title case (words in capitals stay as they are).
    static std::string ToCamelCase(std::string_view text);
    // "MyHTTPName" -> "my_http_name".
    static std::string ToUnderscoreCase(std::string_view text);
    // Spaces to '_', the same '_' insertion, then upper case.
    static std::string ToSnakeCase(std::string_view text);
    // The first maxNameLength characters and "..." when longer; else the text.
    static std::string LimitName(std::string_view text, int maxNameLength);
    // True and the index of the first occurrence, else false and -1.
    static bool TryGetIndexOf(std::string_view text, std::string_view value, int& index);
    // The file's name with every occurrence of its extension removed.
    static std::string NameWithoutExtension(const std::filesystem::path& file);

    // ---- files -----------------------------------------------------------------------------------------

    // The image file decoded into a new texture; when no file is there, an error log and null.
    static std::shared_ptr<Engine::Texture> GetTexture2D(const std::string& path);

    // ---- desktop dialogs -------------------------------------------------------------------------------

    // There is no desktop file dialog in this build: both log an error and return no paths.
    static std::vector<std::string> OpenFileDialog(const std::vector<std::string>& extensions);
    static std::vector<std::string> OpenFolderDialog();

    // ---- entities --------------------------------------------------------------------------------------

    // Copies T out when the entity has it; otherwise the out value is all zero and the result false.
    template <typename T>
    static bool TryGetComponentData(const Ecs::World& entityManager, Ecs::Entity entity, T& component) {
        return entityManager.TryGetComponent(entity, component);
    }
    // The same on the default world.
    template <typename T>
    static bool TryGetComponentData(Ecs::Entity entity, T& component) {
        return TryGetComponentData(Engine::DefaultWorld::Get(), entity, component);
    }
    // True when the two enum values share a set bit.
    template <typename TEnum>
    requires std::is_enum_v<TEnum>
    static bool ContainFlag(TEnum value, TEnum flag) {
        using U = std::underlying_type_t<TEnum>;
        return (static_cast<U>(value) & static_cast<U>(flag)) != 0;
    }

    // ---- geometry --------------------------------------------------------------------------------------

    // The average of the points (zero for none).
    static Ecs::float3 CalculateMidpoint(const std::vector<Ecs::float3>& points);
    // Unit normal of the plane of the first three points; fewer than three logs an error and gives zero.
    static Ecs::float3 CalculateNormal(const std::vector<Ecs::float3>& points);
    // Area of the polygon in the x-z plane; fewer than three vertices logs an error and gives 0.
    static float CalculatePolygonArea(const std::vector<Ecs::float3>& vertices);
    // Triangles of a mesh (vertices and triangle indices) as point lists, merged where their normals differ
    // by less than deltaSlerp degrees.
    static std::vector<std::vector<Ecs::float3>> GetListFacePoints(const std::vector<Ecs::float3>& vertices,
                                                                   const std::vector<int>& triangles,
                                                                   float deltaSlerp = 0);
    // Spherical interpolation between two unit vectors.
    static Ecs::float3 CalculateSlerpVector(const Ecs::float3& a, const Ecs::float3& b, float t);

private:
    template <typename R>
    static auto PickAt(const R& items, size_t count) {
        if (count == 0) throw std::out_of_range("RandomValue of an empty sequence");
        int index = Engine::Random::Range(0, int(count));
        return *(std::ranges::begin(items) + index);
    }
    template <typename T, typename Comparison>
    static std::vector<T> SortedCopy(const std::vector<T>& sequence, Comparison& comparison) {
        std::vector<T> sorted = sequence;
        std::sort(sorted.begin(), sorted.end(), [&](const T& a, const T& b) { return comparison(a, b) < 0; });
        return sorted;
    }
    static void DestroyOne(Engine::Node& node);
    template <typename T>
    requires std::derived_from<T, Engine::Behaviour>
    static void DestroyOne(T& behaviour) { behaviour.GetNode().Destroy(); }
    static uint32_t FreshSeed();
    static void ReportUnavailable(std::string_view what);
};

}  // namespace Core::Extension
