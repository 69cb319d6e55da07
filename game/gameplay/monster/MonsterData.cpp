/*
 * Computes a creature's stats and animation cells from its table entry, and prepares and checks
 * that entry at load. ResolveAtlas turns the manifest's pixel cells into AnimationUVRects, and
 * ValidateEntry then measures the frame layout against the size of that list, so it has to run
 * second. Both report problems and carry on without throwing them to the caller. The frame getters
 * rely on this layout: a state's first index plus a frame number is a position in the list.
 */
#include "game/gameplay/monster/MonsterData.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "game/gameplay/base/StatusInfoData.h"
#include "game/gameplay/monster/MonsterAtlas.h"

namespace Vantor::Monster {

using GamePlay::ActionState;
using GamePlay::StatusComponent;
using GamePlay::StatusInfo;

// Growth is linear, not compounding: a stat of 100 with growth 0.1 is 100 at level 0 and 100 + 10
// * 3 = 130 at level 3.
StatusInfo MonsterData::GetStatusInfo(int level) const {
    return Status + (Status * StatusPercentIncreaseEachLevel) * static_cast<float>(level);
}

StatusComponent MonsterData::GetStatusComponent(int level) const {
    StatusComponent component;
    component.BaseStatus = Status;
    component.CurrentStatus = GetStatusInfo(level);
    // Copied from the current stats, so a new creature starts at its full values.
    component.MaxStatus = component.CurrentStatus;
    component.IsRoot = false;
    return component;
}

// Only the state is checked, not the frame: the caller keeps `currentFrame` below the state's
// count. With walk starting at 4, frame 2 is position 6; a frame past the count would land in
// whatever cells follow.
int MonsterData::GetIndex(ActionState state, int currentFrame) const {
    return AnimationIndexes.at(state) + currentFrame;
}

UVRect MonsterData::GetUVRect(ActionState state, int currentFrame) const {
    // A negative index turns into a huge size_t, so at() throws for it as it does past the end.
    return AnimationUVRects.at(static_cast<size_t>(GetIndex(state, currentFrame)));
}

float MonsterData::GetDurationAnimation(ActionState state) const {
    // Six frames of 0.1 s last 0.6 s. Throws std::out_of_range for a state without a count.
    return AnimationFrameDuration * static_cast<float>(AnimationCounts.at(state));
}

namespace {

// Frames the atlas holds for this entry: every frame of every state (counts checked against
// MAX_STATE_FRAMES first, so the sum is small).
int FrameTotal(const MonsterData& data) {
    int total = 0;
    // Negative counts add nothing, so the total can size a vector before ValidateEntry has
    // reported them.
    for (const auto& [state, count] : data.AnimationCounts) total += std::max(0, count);
    return total;
}

// A number of the atlas manifest as a float, or nothing when it is not a finite number.
std::optional<float> ManifestNumber(const Engine::Json::Value& value) {
    float number = 0;
    try {
        Engine::Json::ReadValue(value, number);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return number;
}

// True when the frame layout is within the bounds the atlas can have; reports it otherwise. Runs before
// anything is sized by the counts.
bool FrameLayoutInRange(const MonsterData& data, const std::string& field, Engine::ValidationReport& report) {
    // Collected rather than returned at once, so one load reports every state that is out of
    // bounds.
    bool ok = true;
    for (const auto& [state, count] : data.AnimationCounts) {
        if (count > MAX_STATE_FRAMES) {
            report.Error(field + ".AnimationCounts", "{} has {} frames, at most {}", GamePlay::Name(state), count,
                         MAX_STATE_FRAMES);
            ok = false;
        }
    }
    for (const auto& [state, index] : data.AnimationIndexes) {
        // With four states the limit would be 4 * 256 = 1024. It also keeps the later sum of index
        // and frame far from int overflow.
        if (index > MAX_STATE_FRAMES * static_cast<int>(GamePlay::ACTION_STATES.size())) {
            report.Error(field + ".AnimationIndexes", "{} starts at {}, past any atlas", GamePlay::Name(state),
                         index);
            ok = false;
        }
    }
    return ok;
}

}  // namespace

// The new rectangles are built aside and moved in at the end, so each error return leaves the
// entry's own AnimationUVRects as they were.
void ResolveAtlas(MonsterData& data, const std::string& field, Engine::ValidationReport& report) {
    if (data.AnimationTexture2D.empty()) return;  // reported by validation
    if (!FrameLayoutInRange(data, field, report)) return;
    auto path = MonsterAtlas::ManifestPath(data.AnimationTexture2D);
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as no file.
    if (!std::filesystem::is_regular_file(path, error)) {
        // The art is generated at build time; without it the data's own rectangles (or whole-texture
        // frames) stand in, so the tables still load in a tree where the generator has not run. Once the
        // art is there, an atlas missing from it is a wrong name.
        if (std::filesystem::is_directory(MonsterAtlas::ArtDir(), error)) {
            report.Error(field + ".AnimationTexture2D", "atlas {} does not exist in {}", data.AnimationTexture2D,
                         MonsterAtlas::ArtDir().string());
            return;
        }
        report.Warning(field + ".AnimationTexture2D", "atlas {} is not generated; whole-texture frames stand in",
                       data.AnimationTexture2D);
        // One whole-texture rectangle per frame gives ValidateEntry a list of the right length to
        // check the layout against.
        if (data.AnimationUVRects.empty())
            data.AnimationUVRects.assign(size_t(FrameTotal(data)), {0, 0, 1, 1});
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first iterator make this a variable; without them it would
    // declare a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string problem;
    auto parsed = Engine::Json::ParseChecked(text, problem);
    if (!parsed || !parsed->is_object()) {
        report.Error(field + ".AnimationTexture2D", "atlas {} is not valid JSON: {}", path.string(),
                     parsed ? "not an object" : problem);
        return;
    }
    const Engine::Json::Value& manifest = *parsed;
    // A missing field and one that is no number both give nullopt, which becomes 0 below and is
    // refused with the size check.
    auto number = [&](const char* name) {
        auto it = manifest.find(name);
        return it == manifest.end() ? std::nullopt : ManifestNumber(*it);
    };
    float width = number("width").value_or(0.0f);
    float height = number("height").value_or(0.0f);
    auto cells = manifest.find("cells");
    // Written as !(x > 0) so that NaN fails too. Width and height are divisors further down.
    if (!(width > 0) || !(height > 0) || cells == manifest.end() || !cells->is_object()) {
        report.Error(field + ".AnimationTexture2D", "atlas {} has no size or cells", path.string());
        return;
    }
    // Sized by the sum of the counts, so the states' ranges must fit into that many slots. A slot
    // that no state claims keeps the whole texture.
    std::vector<UVRect> rects(size_t(FrameTotal(data)), UVRect{0, 0, 1, 1});
    for (ActionState s : GamePlay::ACTION_STATES) {
        auto index = data.AnimationIndexes.find(s);
        auto count = data.AnimationCounts.find(s);
        // A state lacking either entry is skipped here; ValidateEntry reports it.
        if (index == data.AnimationIndexes.end() || count == data.AnimationCounts.end()) continue;
        for (int frame = 0; frame < count->second; ++frame) {
            std::string name = MonsterAtlas::CellName(s, frame);
            auto cell = cells->find(name);
            // The order matters: the array type and length are settled before the elements are
            // read, and the number check lets the get<float>() calls below go without their own
            // error handling.
            if (cell == cells->end() || !cell->is_array() || cell->size() != 4 ||
                !std::all_of(cell->begin(), cell->end(), [](const auto& v) { return ManifestNumber(v); })) {
                report.Error(field + ".AnimationCounts", "atlas {} has no cell \"{}\"",
                             data.AnimationTexture2D, name);
                return;
            }
            float x = (*cell)[0].get<float>(), y = (*cell)[1].get<float>();
            float w = (*cell)[2].get<float>(), h = (*cell)[3].get<float>();
            int at = index->second + frame;
            if (at < 0 || static_cast<size_t>(at) >= rects.size()) continue;  // reported by validation
            // Pixels with the origin top-left -> texture coordinates with the origin bottom-left.
            rects[size_t(at)] = UVRect{x / width, 1.0f - (y + h) / height, w / width, h / height};
        }
    }
    data.AnimationUVRects = std::move(rects);
}

// Goes through all checks without stopping at the first error, so one load lists everything wrong
// with the entry.
void ValidateEntry(const MonsterData& data, const std::string& field, Engine::ValidationReport& report) {
    if (data.Id.empty()) report.Error(field + ".Id", "is empty");
    // The negated comparison also catches NaN, which a plain <= 0 would let through.
    if (!(data.Status.Hp > 0)) report.Error(field + ".Status.Hp", "must be above 0, got {}", data.Status.Hp);
    if (!(data.Status.Size > 0))
        report.Error(field + ".Status.Size", "must be above 0, got {}", data.Status.Size);
    if (data.Status.AttackSpeed < 0)
        report.Error(field + ".Status.AttackSpeed", "must not be negative, got {}", data.Status.AttackSpeed);
    if (!(data.AnimationFrameDuration > 0))
        report.Error(field + ".AnimationFrameDuration", "must be above 0, got {}",
                     data.AnimationFrameDuration);
    if (data.AnimationTexture2D.empty()) report.Error(field + ".AnimationTexture2D", "names no atlas");
    auto role = static_cast<int>(data.Role);
    // Tests against the first and last role, so a role added outside Tank..Doom needs these bounds
    // moved.
    if (role < static_cast<int>(MonsterRole::Tank) || role > static_cast<int>(MonsterRole::Doom))
        report.Error(field + ".Role", "{} names no role", role);
    GamePlay::ValidateStatusData(data.Status, field + ".Status", report);
    GamePlay::ValidateStatusGrowth(data.StatusPercentIncreaseEachLevel, field + ".StatusPercentIncreaseEachLevel",
                                   report);
    for (ActionState s : GamePlay::ACTION_STATES) {
        auto index = data.AnimationIndexes.find(s);
        auto count = data.AnimationCounts.find(s);
        if (index == data.AnimationIndexes.end()) {
            report.Error(field + ".AnimationIndexes", "has no {} entry", GamePlay::Name(s));
            // Leaves this state, since the checks below dereference both iterators.
            continue;
        }
        if (count == data.AnimationCounts.end()) {
            report.Error(field + ".AnimationCounts", "has no {} entry", GamePlay::Name(s));
            continue;
        }
        if (index->second < 0)
            report.Error(field + ".AnimationIndexes", "{} starts at {}, below 0", GamePlay::Name(s),
                         index->second);
        if (count->second < 1)
            report.Error(field + ".AnimationCounts", "{} has {} frames, needs at least 1", GamePlay::Name(s),
                         count->second);
        // Runs only on values that passed the two checks above, as a negative sum would turn into
        // a huge size_t. Start 8 with 6 frames against 12 cells gives 14 > 12, reported as frames
        // 8..13.
        if (index->second >= 0 && count->second >= 1 &&
            size_t(index->second + count->second) > data.AnimationUVRects.size())
            report.Error(field + ".AnimationIndexes", "{} frames {}..{} run past the {} atlas cells",
                         GamePlay::Name(s), index->second, index->second + count->second - 1,
                         data.AnimationUVRects.size());
    }
    std::set<int> skills;
    for (size_t i = 0; i < data.Skills.size(); ++i) {
        const auto& skill = data.Skills[i];
        std::string at = fmt::format("{}.Skills[{}]", field, i);
        if (skill.Level < 0) report.Error(at + ".Level", "must not be negative, got {}", skill.Level);
        // insert() refuses a value it already holds, so the error falls on the repeat, not on the
        // first listing.
        if (!skills.insert(skill.TypeSkill).second)
            report.Error(at + ".TypeSkill", "skill {} is listed twice", skill.TypeSkill);
    }
}

}  // namespace Vantor::Monster
