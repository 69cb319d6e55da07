/*
 * Checks a set of general helpers with fixed inputs and expected results: random picks and
 * shuffles, collection edits, text and number formatting, natural ordering, scene node edits,
 * geometry, cloning and image loading. Most tests call static functions directly and need no
 * fixture; where a world, runtime or file is needed, the test builds its own. Random results are
 * checked by properties such as size and distinctness, or by seeding again and comparing runs.
 * Failures that are reported by logging are observed through a log capture, which has to exist
 * before the call under test.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "ecs/Ecs.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/scripts/ExtensionMN.h"
#include "game/core/scripts/KeyValuePairExtension.h"
#include "game/core/scripts/NaturalStringComparer.h"
#include "game/core/scripts/Vector3Extension.h"

using Core::Extension::ExtensionMN;
using Core::Extension::KeyValuePairExtension;
using Core::Extension::NaturalStringComparer;
using Ecs::float3;

namespace ExtensionTest {

struct Reward {
    std::string Name;
    int Amount = 0;
    friend bool operator==(const Reward&, const Reward&) = default;
};
// Lists the fields for the JSON form in the order the text shows them; DeepClone of rewards relies
// on it.
VANTOR_JSON(Reward, Name, Amount)

struct Side {
    int Count = 0;
    float Percent = 0;
};

// Values are single bits, so they can be combined: 3 holds A and B.
enum class Flags { None = 0, A = 1, B = 2, C = 4 };

}  // namespace ExtensionTest

using namespace ExtensionTest;

TEST(ExtensionMN, RandomValuesDrawsDistinctElements) {
    std::vector<int> two = {7, 9};
    // Asking for more than there is gives everything once, not repeats: three from {7, 9} returns
    // both.
    auto both = ExtensionMN::RandomValues(two, 3);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(std::set<int>(both.begin(), both.end()), (std::set<int>{7, 9}));
    EXPECT_TRUE(ExtensionMN::RandomValues(two, 0).empty());
    EXPECT_TRUE(ExtensionMN::RandomValues(std::vector<int>{}, 3).empty());
    // A vector refuses a negative count by throwing, unlike other sequences, which return an empty
    // result for it.
    EXPECT_THROW(ExtensionMN::RandomValues(two, -1), std::length_error);

    // Any other sequence is cut to the number asked for; a negative number leaves nothing.
    const std::array<int, 3> three = {1, 2, 3};
    EXPECT_EQ(ExtensionMN::RandomValues(three, 2).size(), 2u);
    EXPECT_EQ(ExtensionMN::RandomValues(three, 5).size(), 3u);
    EXPECT_TRUE(ExtensionMN::RandomValues(three, -1).empty());

    std::vector<int> many(20);
    for (int i = 0; i < 20; ++i) many[size_t(i)] = i;
    for (int round = 0; round < 50; ++round) {
        auto picked = ExtensionMN::RandomValues(many, 10);
        ASSERT_EQ(picked.size(), 10u);
        // A set drops duplicates, so a size of 10 means no element was drawn twice. Fifty rounds
        // make a rare repeat likely to show.
        ASSERT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 10u);
    }
}

TEST(ExtensionMN, RandomValueUsesTheEnginesGenerator) {
    std::vector<std::string> items = {"a", "b", "c", "d"};
    Engine::Random::InitState(42);
    std::vector<std::string> first;
    for (int i = 0; i < 20; ++i) first.push_back(ExtensionMN::RandomValue(items));
    // Seeding again with the same number must replay the same 20 picks, which holds only if
    // RandomValue draws from this generator and no other.
    Engine::Random::InitState(42);
    std::vector<std::string> second;
    for (int i = 0; i < 20; ++i) second.push_back(ExtensionMN::RandomValue(items));
    EXPECT_EQ(first, second);
    // Twenty draws from four items would miss one about 1% of the time, but the fixed seed makes
    // the outcome the same on every run.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 4u);
    // A set has no index access, so this covers picking from a sequence that can only be walked.
    std::set<int> fromSet = {5};
    EXPECT_EQ(ExtensionMN::RandomValue(fromSet), 5);
    // There is no element to return from an empty sequence, so the call throws instead of
    // inventing a default.
    EXPECT_THROW(ExtensionMN::RandomValue(std::vector<int>{}), std::out_of_range);

    // Each axis is drawn within its own range; equal bounds on z leave exactly -1.
    float3 v = ExtensionMN::RandomValue(float3(0, 10, -1), float3(1, 20, -1));
    EXPECT_GE(v.x, 0.0f);
    EXPECT_LE(v.x, 1.0f);
    EXPECT_GE(v.y, 10.0f);
    EXPECT_LE(v.y, 20.0f);
    EXPECT_EQ(v.z, -1.0f);
}

TEST(ExtensionMN, ShuffleKeepsTheElements) {
    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    // The const view selects the form that returns a shuffled copy. A plain vector, as in the
    // later call, is shuffled in place.
    auto copy = ExtensionMN::Shuffle(std::as_const(list));
    std::sort(copy.begin(), copy.end());
    // The list began in ascending order, so matching the sorted copy also proves that the original
    // was left alone.
    EXPECT_EQ(copy, list);
    ExtensionMN::Shuffle(list);
    auto sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> one = {3};
    ExtensionMN::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{3});
}

// The fresh generators come from the run seed: the same seed replays every pick and shuffle, in order.
TEST(ExtensionMN, FreshGeneratorsReplayFromTheRunSeed) {
    std::vector<int> many(32);
    for (int i = 0; i < 32; ++i) many[size_t(i)] = i;
    // Seeds first and then makes four draws in a fixed order: a pick, a copied shuffle, an
    // in-place shuffle and a pick from a set. Comparing two runs compares all of them at once.
    auto run = [&](uint32_t seed) {
        Engine::Random::SetRunSeed(seed);
        std::vector<std::vector<int>> drawn;
        drawn.push_back(ExtensionMN::RandomValues(many, 5));
        drawn.push_back(ExtensionMN::Shuffle(std::as_const(many)));
        auto list = many;
        ExtensionMN::Shuffle(list);
        drawn.push_back(list);
        drawn.push_back(ExtensionMN::RandomValues(std::set<int>(many.begin(), many.end()), 5));
        return drawn;
    };
    const auto first = run(7);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
    EXPECT_NE(first[1], first[2]);  // each call has a generator of its own
}

TEST(ExtensionMN, AddOrSumAddsOrCreates) {
    std::map<int, int> totals;
    // The first call creates key 1 with 2 and the next adds 3, giving 5. A pair, a key-value
    // object and a separate key and value are all accepted.
    ExtensionMN::AddOrSum(totals, std::pair<int, int>{1, 2});
    ExtensionMN::AddOrSum(totals, std::pair<int, int>{1, 3});
    ExtensionMN::AddOrSum(totals, KeyValuePairExtension<int, int>(2, 4));
    EXPECT_EQ(totals, (std::map<int, int>{{1, 5}, {2, 4}}));
    std::unordered_map<std::string, float> floats;
    ExtensionMN::AddOrSum(floats, std::string("hp"), 0.5f);
    ExtensionMN::AddOrSum(floats, std::string("hp"), 0.25f);
    EXPECT_FLOAT_EQ(floats["hp"], 0.75f);
}

TEST(ExtensionMN, CollectionsRemoveMinMax) {
    std::vector<int> values = {0, 5, 3, 5};
    // Only the first match goes, so the second 5 stays. The result is a new vector; values is
    // unchanged, as the next call shows by starting from all four elements.
    EXPECT_EQ(ExtensionMN::Remove(values, [](int v) { return v == 5; }), (std::vector<int>{0, 3, 5}));
    // No match: the first default value goes instead.
    EXPECT_EQ(ExtensionMN::Remove(values, [](int v) { return v == 9; }), (std::vector<int>{5, 3, 5}));
    // With no match and no 0 to fall back on, nothing is removed.
    EXPECT_EQ(ExtensionMN::Remove(std::vector<int>{1}, [](int v) { return v == 9; }), (std::vector<int>{1}));
    // Comparison by sign: negative when a is the smaller. Subtraction is enough here because the
    // values are small and cannot overflow.
    auto byValue = [](int a, int b) { return a - b; };
    EXPECT_EQ(ExtensionMN::MinValue(values, byValue), 0);
    EXPECT_EQ(ExtensionMN::MaxValue(values, byValue), 5);
    // An empty list gives the type's default value, 0 for int, and does not throw.
    EXPECT_EQ(ExtensionMN::MaxValue(std::vector<int>{}, byValue), 0);
}

TEST(ExtensionMN, FormatBytes) {
    struct Case {
        int64_t Bytes;
        const char* Text;
    };
    // 1152 / 1024 is exactly 1.125 and must become 1.13, so halves round away from zero. The unit
    // is picked before rounding, hence 1048575 reads 1024.00 KB. GB is the largest unit, so 5 <<
    // 40 bytes read 5120.00 GB.
    for (const Case& c : std::vector<Case>{{0, "0 B"},
                                           {1023, "1023 B"},
                                           {1024, "1.00 KB"},
                                           {1152, "1.13 KB"},
                                           {1536, "1.50 KB"},
                                           {1048575, "1024.00 KB"},
                                           {1048576, "1.00 MB"},
                                           {1073741824, "1.00 GB"},
                                           {int64_t(5) << 40, "5120.00 GB"}})
        EXPECT_EQ(ExtensionMN::FormatBytes(c.Bytes), c.Text) << c.Bytes;
}

TEST(ExtensionMN, FormatN0GroupsThousands) {
    struct Case {
        int64_t Value;
        const char* Text;
    };
    // The sign takes no part in the grouping, so -999999 gets no comma after the minus. INT64_MIN
    // has no positive counterpart in 64 bits, so it cannot be formatted by simply negating it.
    for (const Case& c : std::vector<Case>{{0, "0"},
                                           {999, "999"},
                                           {1000, "1,000"},
                                           {1234567, "1,234,567"},
                                           {-1000, "-1,000"},
                                           {-999999, "-999,999"},
                                           {INT64_MIN, "-9,223,372,036,854,775,808"}})
        EXPECT_EQ(ExtensionMN::FormatN0(c.Value), c.Text) << c.Value;
}

TEST(ExtensionMN, TryGetComponentData) {
    Ecs::World world;
    Ecs::Entity with = world.CreateEntityWith(Side{3, 0.5f});
    Ecs::Entity without = world.CreateEntity();
    // Starts with values that are neither the stored ones nor the defaults, so both the fill on
    // success and the reset to zero on failure are visible.
    Side side{9, 9.0f};
    EXPECT_TRUE(ExtensionMN::TryGetComponentData(world, with, side));
    EXPECT_EQ(side.Count, 3);
    EXPECT_FALSE(ExtensionMN::TryGetComponentData(world, without, side));
    EXPECT_EQ(side.Count, 0);
    EXPECT_EQ(side.Percent, 0.0f);
    EXPECT_TRUE(ExtensionMN::ContainFlag(Flags(3), Flags::B));
    EXPECT_FALSE(ExtensionMN::ContainFlag(Flags::A, Flags::C));
}

TEST(ExtensionMN, DeepCloneCopiesWhatTheJsonFormHolds) {
    std::vector<Reward> templates = {{"gold", 10}, {"gem", 2}};
    auto copy = ExtensionMN::DeepClone(templates);
    EXPECT_EQ(copy, templates);
    // Changing the copy must not reach the original, which shows that the elements were duplicated
    // and not shared.
    copy[0].Amount = 99;
    EXPECT_EQ(templates[0].Amount, 10);
    KeyValuePairExtension<int, std::vector<Reward>> row(3, templates);
    auto rowCopy = ExtensionMN::DeepClone(row);
    EXPECT_EQ(rowCopy, row);
    EXPECT_EQ(Engine::Json::ToText(row),
              R"({"Key":3,"Value":[{"Name":"gold","Amount":10},{"Name":"gem","Amount":2}]})");

    Engine::LogCapture log;
    EXPECT_FALSE(ExtensionMN::DeepClone2(templates).has_value());
    EXPECT_TRUE(ExtensionMN::OpenFileDialog({"png"}).empty());
    EXPECT_TRUE(ExtensionMN::OpenFolderDialog().empty());
    // One error from each of the three calls above; each also returns an empty result.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3);
}

TEST(ExtensionMN, Texts) {
    EXPECT_EQ(ExtensionMN::RemoveAll("a-b_c-d", {"-", "_"}), "abcd");
    // ASCII letters, digits, dot and underscore survive. The accented letter is dropped whole,
    // with no stray byte left behind.
    EXPECT_EQ(ExtensionMN::RemoveSpecialCharacters("Hé llo!_v1.2 #x"), "Hllo_v1.2x");
    // Lines holding only white space count as empty, and \r\n becomes \n. The tab that indents a
    // kept line stays, while the final line break goes.
    EXPECT_EQ(ExtensionMN::RemoveEmptyLines("one\r\n\r\n  \ntwo\n\tthree\n"), "one\ntwo\n\tthree");
    EXPECT_EQ(ExtensionMN::ToCamelCase("hello big world"), "Hellobigworld");
    // Spaces go first and capitals come after: the text becomes theNASA-styleplan, whose words are
    // split at the hyphen. theNASA is not all capitals, so it is lowered to Thenasa.
    EXPECT_EQ(ExtensionMN::ToCamelCase("the NASA-style plan"), "Thenasa-Styleplan");
    EXPECT_EQ(ExtensionMN::ToCamelCase("NASA-made"), "NASA-Made");  // words in capitals stay
    EXPECT_EQ(ExtensionMN::ToCamelCase("1st place"), "1Stplace");   // a word starts at a letter
    EXPECT_EQ(ExtensionMN::ToCamelCase("level2boss"), "Level2boss");
    struct Case {
        const char* In;
        const char* Underscore;
        const char* Snake;
    };
    // A break goes before a capital that starts a new word, so HTTPName splits before Name and not
    // between the letters of HTTP. The space in Two Words is kept beside the added underscore; the
    // snake form turns it into a second one.
    for (const Case& c : std::vector<Case>{{"MyHTTPName", "my_http_name", "MY_HTTP_NAME"},
                                           {"simple", "simple", "SIMPLE"},
                                           {"Two Words", "two _words", "TWO__WORDS"},
                                           {"", "", ""}}) {
        EXPECT_EQ(ExtensionMN::ToUnderscoreCase(c.In), c.Underscore) << c.In;
        EXPECT_EQ(ExtensionMN::ToSnakeCase(c.In), c.Snake) << c.In;
    }
    // The limit counts the kept characters and not the dots, so the result may be longer than the
    // limit. A name of exactly the limit is left as it is.
    EXPECT_EQ(ExtensionMN::LimitName("Warrior", 4), "Warr...");
    EXPECT_EQ(ExtensionMN::LimitName("Warrior", 7), "Warrior");
    // Counts characters, not bytes: these three letters take more than three bytes in UTF-8, and
    // cutting by bytes could split one.
    EXPECT_EQ(ExtensionMN::LimitName("Đạt Nguyễn", 3), "Đạt...");
    int index = 0;
    EXPECT_TRUE(ExtensionMN::TryGetIndexOf("level 10", "10", index));
    EXPECT_EQ(index, 6);
    EXPECT_FALSE(ExtensionMN::TryGetIndexOf("level", "x", index));
    // A failed search overwrites the earlier 6 with -1, so the old index cannot be mistaken for a
    // hit.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(ExtensionMN::NameWithoutExtension("/data/map.json"), "map");
    EXPECT_EQ(ExtensionMN::NameWithoutExtension("/data/README"), "README");
}

TEST(ExtensionMN, NaturalOrder) {
    NaturalStringComparer comparer;
    struct Case {
        const char* X;
        const char* Y;
        int Sign;
    };
    // Digit runs compare as numbers, so 2 comes before 10. Equal numbers put the one with fewer
    // leading zeros first, as in a1 and a01. The 20 and 21 digit runs exceed 64 bits, so they
    // cannot be parsed into an integer. Null sorts before any text.
    for (const Case& c : std::vector<Case>{{"item2", "item10", -1},
                                           {"item10", "item2", 1},
                                           {"a", "a", 0},
                                           {"a1", "a01", -1},
                                           {"abc", "abd", -1},
                                           {"ab", "abc", -1},
                                           {"x99999999999999999999", "x100000000000000000000", -1},
                                           {nullptr, "a", -1},
                                           {"a", nullptr, 1},
                                           {nullptr, nullptr, 0}}) {
        int r = comparer.Compare(c.X, c.Y);
        // Reduces the result to -1, 0 or 1, since only its sign matters.
        EXPECT_EQ((r > 0) - (r < 0), c.Sign) << (c.X ? c.X : "null") << " vs " << (c.Y ? c.Y : "null");
    }
    std::vector<std::string> names = {"wave10", "wave2", "wave1"};
    std::sort(names.begin(), names.end(), comparer);
    EXPECT_EQ(names, (std::vector<std::string>{"wave1", "wave2", "wave10"}));
}

TEST(ExtensionMN, SceneObjects) {
    Engine::Runtime runtime;
    Engine::Node* root = runtime.CreateNode("root");
    Engine::Node* a = runtime.CreateNode("a", root);
    Engine::Node* b = runtime.CreateNode("b", root);
    Engine::Node* deep = runtime.CreateNode("target", a);
    Engine::Node* late = runtime.CreateNode("target", b);
    deep->LocalPosition = {0, 7, 0};
    late->LocalPosition = {0, 9, 0};
    b->SetActive(false);

    EXPECT_EQ(ExtensionMN::FindSubChild(*root, "target"), deep);  // a's subtree before b
    EXPECT_EQ(ExtensionMN::FindSubChild(*root, "none"), nullptr);
    EXPECT_FLOAT_EQ(ExtensionMN::GetHeight(*root), 7.0f);  // b is inactive

    root->LocalPosition = {1, 2, 3};
    // 999 means leave this axis alone: the world position (1, 2, 3) becomes (1, 5, 3). The next
    // call shows that a value close to it, 999.05, counts the same.
    ExtensionMN::SetPosition(*a, 999, 5, 999);
    EXPECT_EQ(a->WorldPosition(), glm::vec3(1, 5, 3));
    ExtensionMN::SetLocalScale(*a, 2, 999.05f, 999);
    EXPECT_EQ(a->LocalScale, glm::vec3(2, 1, 1));
    ExtensionMN::MultiLocalScale(*a, 1, 3, 1);
    EXPECT_EQ(a->LocalScale, glm::vec3(2, 3, 1));

    // Up axis towards the target.
    Engine::Node* looker = runtime.CreateNode("looker");
    Engine::Node* goal = runtime.CreateNode("goal");
    goal->LocalPosition = {5, 0, 0};
    ExtensionMN::LookAt2D(*looker, *goal);
    // Rotating the local up axis gives the direction the node now points. The goal lies along +x,
    // so up should turn from (0, 1, 0) to (1, 0, 0).
    glm::vec3 up = looker->LocalRotation * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.x, 1.0f, 1e-5f);
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);

    std::vector<float3> points = {{5, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    // Sorts the list in place by distance from the first argument, here the origin: 5, 1, 3
    // becomes 1, 3, 5.
    ExtensionMN::GetNears(float3(0), points);
    EXPECT_EQ(points, (std::vector<float3>{{1, 0, 0}, {3, 0, 0}, {5, 0, 0}}));

    // Children go at the end of the frame, in child order; no children: nothing happens.
    ExtensionMN::DestroyChilds(*deep);
    ExtensionMN::DestroyChilds(*root);
    EXPECT_EQ(root->ChildCount(), 2u);
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(root->ChildCount(), 0u);
    std::vector<Engine::Node*> objects = {looker, goal};
    ExtensionMN::DestroyAll(objects);
    // The list keeps both entries, although their nodes leave the runtime at the next step; only
    // root then remains.
    EXPECT_EQ(objects.size(), 2u);
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(runtime.RootCount(), 1u);
}

TEST(ExtensionMN, Geometry) {
    Engine::LogCapture log;
    EXPECT_EQ(ExtensionMN::CalculateNormal({{0, 0, 0}, {1, 0, 0}}), float3(0));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Not enough points to calculate normal!"));
    EXPECT_EQ(ExtensionMN::CalculateNormal({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), float3(0, 0, 1));
    // Points on one line have a zero cross product. The result must be the zero vector, not the
    // outcome of dividing by a zero length.
    EXPECT_EQ(ExtensionMN::CalculateNormal({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), float3(0));
    EXPECT_EQ(ExtensionMN::CalculatePolygonArea({{0, 0, 0}, {1, 0, 0}}), 0.0f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Đa giác phải có ít nhất 3 đỉnh"));
    // The polygon lies flat at height 5 in the xz plane, 2 by 3, so the area does not depend on
    // facing a particular axis.
    EXPECT_FLOAT_EQ(ExtensionMN::CalculatePolygonArea({{0, 5, 0}, {2, 5, 0}, {2, 5, 3}, {0, 5, 3}}), 6.0f);
    EXPECT_EQ(ExtensionMN::CalculateMidpoint({{0, 0, 0}, {2, 4, 6}}), float3(1, 2, 3));

    float3 mid = ExtensionMN::CalculateSlerpVector({1, 0, 0}, {0, 1, 0}, 0.5f);
    EXPECT_NEAR(mid.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(mid.y, std::sqrt(0.5f), 1e-5f);
    // Equal directions have no angle between them, and the usual slerp formula would divide by the
    // sine of zero. The input must come back exactly.
    EXPECT_EQ(ExtensionMN::CalculateSlerpVector({1, 0, 0}, {1, 0, 0}, 0.3f), float3(1, 0, 0));

    // A unit quad of two triangles plus a degenerate one: merged into one face when allowed.
    std::vector<float3> vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    std::vector<int> triangles = {0, 1, 2, 0, 2, 3, 0, 0, 1};
    // Indices are read three at a time. The last triple repeats vertex 0 and has no area, so two
    // faces remain.
    EXPECT_EQ(ExtensionMN::GetListFacePoints(vertices, triangles).size(), 2u);
    auto merged = ExtensionMN::GetListFacePoints(vertices, triangles, 1.0f);
    ASSERT_EQ(merged.size(), 1u);
    // The two triangles share corners 0 and 2, so their six indices reduce to four distinct
    // points.
    EXPECT_EQ(merged[0].size(), 4u);
}

TEST(ExtensionMN, Vector3ExtensionRoundTrips) {
    Core::Extension::Vector3Extension v(1, 2, 3);
    EXPECT_EQ(v.Get(), float3(1, 2, 3));
    v.Set(float3(4, 5, 6));
    EXPECT_EQ(Engine::Json::ToText(v), R"({"X":4.0,"Y":5.0,"Z":6.0})");
    Core::Extension::Vector3Extension none;
    EXPECT_EQ(none.Get(), float3(0));
}

TEST(ExtensionMN, GetTexture2DDecodesTheFileOrLogsThatItIsMissing) {
    const auto dir = std::filesystem::temp_directory_path() / "vantor_texture_test";
    // The folder is created first, so that the file alone is absent in the missing case; an
    // existing folder is no error.
    std::filesystem::create_directories(dir);
    const std::string missing = (dir / "missing.png").string();
    Engine::LogCapture log;
    EXPECT_EQ(ExtensionMN::GetTexture2D(missing), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, Engine::LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].Message, "Failed to find image: " + missing);

    // A 2 by 1 image: one red pixel, one green.
    const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
                                 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
                                 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
                                 0x1f, 0x04, 0x01, 0x10, 0xf8, 0x03, 0xfd, 0x4e, 0x95, 0xc1, 0x6f, 0x00,
                                 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    const std::string present = (dir / "two.png").string();
    // Binary mode keeps newline bytes in the data from being translated on Windows. The stream is
    // a temporary, so the file is flushed and closed before it is loaded on the next line.
    std::ofstream(present, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof(png));
    auto texture = ExtensionMN::GetTexture2D(present);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 1);
    // Still the single entry from the missing file: a successful load logs nothing.
    EXPECT_EQ(log.Entries().size(), 1u);
    std::filesystem::remove_all(dir);
}
