/*
 * A set of independent static helpers for random values, scene nodes, text, image files and
 * geometry. The position and scale setters share one sentinel value that means "leave this axis
 * alone", and the case converters share ASCII letter tests and one underscore pass. Most text
 * helpers return a new string, while the node helpers change the node they are given. The helpers
 * keep no state between calls.
 */
#include "game/core/scripts/ExtensionMN.h"

#include <fmt/format.h>

#include <cctype>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace Core::Extension {
namespace {

// Passing this for an axis keeps its current value.
constexpr float KEEP = 999.0f;

// The tolerance means that a coordinate within 0.1 of 999 cannot be set: 998.95 also reads as
// "keep".
float Keep(float wanted, float current) {
    return std::abs(wanted - KEEP) <= 0.1f ? current : wanted;
}

// These tests cover ASCII only and ignore the locale, so the bytes of multi-byte UTF-8 characters
// pass through the case converters unchanged.
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
char ToUpper(char c) {
    return IsLower(c) ? char(c - 'a' + 'A') : c;
}
char ToLower(char c) {
    return IsUpper(c) ? char(c - 'A' + 'a') : c;
}

// The '_' insertion shared by ToUnderscoreCase and ToSnakeCase.
std::string InsertUnderscores(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A capital gets an underscore when it follows a small letter or comes before one. "myVar"
        // becomes "my_Var", and "HTTPServer" becomes "HTTP_Server" because only the S has a small
        // letter next to it. The first character never gets one.
        if (i > 0 && IsUpper(c) && (IsLower(text[i - 1]) || (i + 1 < text.size() && IsLower(text[i + 1]))))
            out += '_';
        out += c;
    }
    return out;
}

}  // namespace

// ---- random picks
// --------------------------------------------------------------------------------------------

uint32_t ExtensionMN::FreshSeed() {
    return Engine::Random::NextSeed();
}

Ecs::float3 ExtensionMN::RandomValue(const Ecs::float3& min, const Ecs::float3& max) {
    // Each axis is drawn on its own, so the result lies anywhere in the box between min and max,
    // not on the line joining them. The braces fix the draw order as x, y, z, which matters when a
    // seeded sequence must repeat.
    return {Engine::Random::Range(min.x, max.x), Engine::Random::Range(min.y, max.y),
            Engine::Random::Range(min.z, max.z)};
}

// ---- scene objects
// -------------------------------------------------------------------------------------------

std::vector<Ecs::float3>& ExtensionMN::GetNears(const Ecs::float3& target, std::vector<Ecs::float3>& points) {
    // Sorts the caller's own vector, nearest first, and returns that same vector. The stable sort
    // keeps points at equal distance in their earlier order.
    std::stable_sort(points.begin(), points.end(), [&](const Ecs::float3& a, const Ecs::float3& b) {
        return glm::distance(a, target) < glm::distance(b, target);
    });
    return points;
}

void ExtensionMN::DestroyChilds(Engine::Node& transform) {
    // The index loop relies on Destroy leaving the child list as it is for now; if children left
    // the list at once, every second one would be skipped.
    for (size_t i = 0; i < transform.ChildCount(); ++i) transform.Child(i)->Destroy();
}

void ExtensionMN::DestroyOne(Engine::Node& node) {
    node.Destroy();
}

// The highest world y among the node and its active descendants, found by recursion. It compares
// node origins, not the extent of what they draw, and is a world height rather than a size. The
// starting node counts even when inactive.
float ExtensionMN::GetHeight(const Engine::Node& node) {
    float height = node.WorldPosition().y;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const Engine::Node* child = node.Child(i);
        if (child->ActiveInHierarchy()) height = std::max(height, GetHeight(*child));
    }
    return height;
}

void ExtensionMN::SetPosition(Engine::Node& transform, float x, float y, float z) {
    glm::vec3 p = transform.WorldPosition();
    transform.SetWorldPosition({Keep(x, p.x), Keep(y, p.y), Keep(z, p.z)});
}

void ExtensionMN::SetLocalPosition(Engine::Node& transform, float x, float y, float z) {
    glm::vec3& p = transform.LocalPosition;
    // p refers to the node's own field, but the braces are evaluated in full before the
    // assignment, so each axis still reads its old value.
    p = {Keep(x, p.x), Keep(y, p.y), Keep(z, p.z)};
}

void ExtensionMN::SetLocalScale(Engine::Node& transform, float x, float y, float z) {
    glm::vec3& s = transform.LocalScale;
    s = {Keep(x, s.x), Keep(y, s.y), Keep(z, s.z)};
}

// The keep value has no special meaning here: 1 leaves an axis alone, while 999 really multiplies
// by 999.
void ExtensionMN::MultiLocalScale(Engine::Node& transform, float x, float y, float z) {
    transform.LocalScale *= glm::vec3(x, y, z);
}

void ExtensionMN::MultiLocalScale(Engine::Node& transform, const Ecs::float3& scale) {
    transform.LocalScale *= scale;
}

// Searches depth first: a child is tested before its own descendants, and those before the next
// sibling. With duplicate names the first in that order wins. The starting node itself is not
// tested, and inactive nodes are found too.
Engine::Node* ExtensionMN::FindSubChild(const Engine::Node& transform, std::string_view name) {
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        Engine::Node* child = transform.Child(i);
        if (child->Name() == name) return child;
        if (Engine::Node* found = FindSubChild(*child, name)) return found;
    }
    return nullptr;
}

// Turns the node so that its local up axis points at the target. The rotation is worked out in
// world space first and then converted to the parent's space. A target straight to the right gives
// the axis (0, 0, -1) and an angle of 90 degrees, a clockwise quarter turn.
void ExtensionMN::LookAt2D(Engine::Node& transform, const Engine::Node& target) {
    glm::vec3 direction = target.WorldPosition() - transform.WorldPosition();
    // With both nodes at the same place there is no direction to normalize, so the rotation stays
    // as it was.
    if (glm::length(direction) < 1e-6f) return;
    direction = glm::normalize(direction);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    glm::quat world;
    glm::vec3 axis = glm::cross(up, direction);
    // Rounding can push the dot product slightly past 1, where acos would return NaN.
    float d = glm::clamp(glm::dot(up, direction), -1.0f, 1.0f);
    // Straight up or straight down leaves no usable cross product: up needs no turn, and down
    // takes a half turn about z.
    if (glm::length(axis) < 1e-6f)
        world = d > 0 ? glm::quat(1, 0, 0, 0) : glm::angleAxis(Ecs::Math::PI, glm::vec3(0, 0, 1));
    else
        world = glm::angleAxis(std::acos(d), glm::normalize(axis));
    if (const Engine::Node* parent = transform.Parent()) {
        glm::mat3 m(parent->WorldMatrix());
        // Removes the parent's scale from its matrix columns, since quat_cast expects a pure
        // rotation. A column of zero length is left alone to avoid dividing by zero.
        for (int c = 0; c < 3; ++c) m[c] = glm::length(m[c]) > 0 ? glm::normalize(m[c]) : m[c];
        // World rotation is parent times local, so the parent's inverse goes on the left.
        world = glm::inverse(glm::quat_cast(m)) * world;
    }
    transform.LocalRotation = world;
}

// ---- texts
// ---------------------------------------------------------------------------------------------------

std::string ExtensionMN::FormatBytes(int64_t bytes) {
    constexpr int64_t KB = int64_t(1) << 10, MB = int64_t(1) << 20, GB = int64_t(1) << 30;
    // Negative counts also end here and print as plain bytes.
    if (bytes < KB) return fmt::format("{} B", bytes);
    const auto format = [](double value, const char* unit) {
        // Two decimals, halves rounded away from zero.
        return fmt::format("{:.2f} {}", std::round(value * 100.0) / 100.0, unit);
    };
    // Units step by 1024, so 1536 gives "1.50 KB". There is no unit above GB.
    if (bytes < MB) return format(double(bytes) / double(KB), "KB");
    if (bytes < GB) return format(double(bytes) / double(MB), "MB");
    return format(double(bytes) / double(GB), "GB");
}

std::string ExtensionMN::FormatN0(int64_t value) {
    // Digits of the magnitude, built from an unsigned value so the lowest int64 has one too.
    uint64_t magnitude = value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 has six left
        // at index 1 and three at index 4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

std::string ExtensionMN::RemoveAll(std::string text, const std::vector<std::string>& remove) {
    for (const std::string& r : remove) {
        // An empty string is found at every position and erasing it removes nothing, so the loop
        // below would never end.
        if (r.empty()) continue;
        // The search resumes at the cut, not at the start of the text. The strings are handled in
        // list order, each on what the earlier ones left.
        for (size_t at = text.find(r); at != std::string::npos; at = text.find(r, at))
            text.erase(at, r.size());
    }
    return text;
}

std::string ExtensionMN::RemoveSpecialCharacters(std::string_view text) {
    std::string out;
    for (char c : text)
        if ((c >= '0' && c <= '9') || IsUpper(c) || IsLower(c) || c == '.' || c == '_') out += c;
    return out;
}

std::string ExtensionMN::RemoveEmptyLines(std::string_view text) {
    std::string out;
    bool first = true;
    size_t start = 0;
    // The <= lets one more pass run when the text ends in a line break; that pass sees an empty
    // line and drops it.
    while (start <= text.size()) {
        // Splitting at either character turns "\r\n" into a line and an empty piece, which is
        // dropped as blank. So "a\r\n\r\nb" becomes "a\nb", whatever line ending came in.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // The cast is required because isspace is undefined for negative char values, which UTF-8
        // bytes can be.
        bool blank =
            std::all_of(line.begin(), line.end(), [](char c) { return std::isspace((unsigned char)c); });
        if (!blank) {
            if (!first) out += '\n';
            out += line;
            first = false;
        }
        start = end + 1;
    }
    return out;
}

// "HP_bar" becomes "HP_Bar": the underscore separates two words, the first has no small letter and
// stays, and the second gets a capital.
std::string ExtensionMN::ToCamelCase(std::string_view text) {
    std::string joined;
    for (char c : text)
        if (c != ' ') joined += c;
    // Title case word by word (a word starts at a letter and goes on through letters, digits and
    // apostrophes); words in capitals stay.
    std::string out = joined;
    size_t i = 0;
    auto inWord = [](char c) { return IsUpper(c) || IsLower(c) || (c >= '0' && c <= '9') || c == '\''; };
    while (i < out.size()) {
        if (!IsUpper(out[i]) && !IsLower(out[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        bool hasLower = false;
        while (end < out.size() && inWord(out[end])) hasLower |= IsLower(out[end++]);
        if (hasLower) {
            out[i] = ToUpper(out[i]);
            for (size_t k = i + 1; k < end; ++k) out[k] = ToLower(out[k]);
        }
        i = end;
    }
    return out;
}

// Example: "maxHealth" passes through "max_Health" to "max_health". The underscores must go in
// before lowering, because the capitals mark where they belong.
std::string ExtensionMN::ToUnderscoreCase(std::string_view text) {
    std::string out = InsertUnderscores(text);
    for (char& c : out) c = ToLower(c);
    return out;
}

// Gives capitals, unlike ToUnderscoreCase: "maxHealth" becomes "MAX_HEALTH". Spaces turn into
// underscores first.
std::string ExtensionMN::ToSnakeCase(std::string_view text) {
    if (text.empty()) return {};
    std::string spaced(text);
    std::replace(spaced.begin(), spaced.end(), ' ', '_');
    std::string out = InsertUnderscores(spaced);
    for (char& c : out) c = ToUpper(c);
    return out;
}

// The dots come on top of the limit: "héllo" with a limit of 2 gives "hé...". A text that fits is
// returned whole, and a negative limit counts as 0.
std::string ExtensionMN::LimitName(std::string_view text, int maxNameLength) {
    if (maxNameLength < 0) maxNameLength = 0;
    // Count characters, not bytes (UTF-8).
    size_t characters = 0, cut = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so skipping them makes the cut fall on
        // the first byte of a character and never inside one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters == size_t(maxNameLength)) cut = i;
        ++characters;
    }
    if (characters <= size_t(maxNameLength)) return std::string(text);
    return std::string(text.substr(0, cut)) + "...";
}

// The index counts bytes and is -1 when nothing is found. An empty value is found at 0.
bool ExtensionMN::TryGetIndexOf(std::string_view text, std::string_view value, int& index) {
    size_t at = text.find(value);
    index = at == std::string_view::npos ? -1 : int(at);
    return index != -1;
}

std::string ExtensionMN::NameWithoutExtension(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    std::string extension = file.extension().string();
    if (extension.empty()) return name;  // nothing to remove
    return RemoveAll(name, {extension});
}

// ---- files
// ---------------------------------------------------------------------------------------------------

std::shared_ptr<Engine::Texture> ExtensionMN::GetTexture2D(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw on a file system error; a path that cannot be checked
    // is treated like a missing file.
    if (!std::filesystem::is_regular_file(path, error)) {
        Engine::Log::Error("Failed to find image: " + path);
        return nullptr;
    }
    return Engine::Texture::FromPng(path);
}

// ---- desktop dialogs and serialization (not in this build: they report so)
// -------------------------------------------------------------

void ExtensionMN::ReportUnavailable(std::string_view what) {
    Engine::Log::Error(what);
}

// The empty list means no file was chosen, so callers need no separate case for the missing
// dialog.
std::vector<std::string> ExtensionMN::OpenFileDialog(const std::vector<std::string>&) {
    ReportUnavailable("OpenFileDialog: desktop file dialogs are not available here");
    return {};
}

std::vector<std::string> ExtensionMN::OpenFolderDialog() {
    ReportUnavailable("OpenFolderDialog: desktop file dialogs are not available here");
    return {};
}

// ---- geometry
// ------------------------------------------------------------------------------------------------

Ecs::float3 ExtensionMN::CalculateMidpoint(const std::vector<Ecs::float3>& points) {
    // An empty list gives the origin and avoids dividing by zero.
    if (points.empty()) return Ecs::float3(0.0f);
    Ecs::float3 sum(0.0f);
    for (const Ecs::float3& p : points) sum += p;
    return sum / float(points.size());
}

Ecs::float3 ExtensionMN::CalculateNormal(const std::vector<Ecs::float3>& points) {
    if (points.size() < 3) {
        Engine::Log::Error("Not enough points to calculate normal!");
        return Ecs::float3(0.0f);
    }
    // Only the first three points count, and their order sets the side: (0,0,0), (1,0,0), (0,1,0)
    // gives (0,0,1), while swapping the last two flips it.
    Ecs::float3 n = glm::cross(points[1] - points[0], points[2] - points[0]);
    float length = glm::length(n);
    // Points on one line, or nearly so, have no normal and give zero.
    return length > 1e-5f ? n / length : Ecs::float3(0.0f);
}

// The shoelace formula on x and z; y is ignored, so this is the area seen from above. The corners
// must be in order around the outline. A 2 by 3 rectangle sums to 12 in size and gives 6.
float ExtensionMN::CalculatePolygonArea(const std::vector<Ecs::float3>& vertices) {
    if (vertices.size() < 3) {
        Engine::Log::Error("Đa giác phải có ít nhất 3 đỉnh");
        return 0.0f;
    }
    float sum = 0.0f;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Ecs::float3& a = vertices[i];
        // The modulo joins the last corner back to the first, closing the outline.
        const Ecs::float3& b = vertices[(i + 1) % vertices.size()];
        sum += a.x * b.z - a.z * b.x;
    }
    // The sign of the sum depends only on the winding, so either direction gives the same area.
    return std::abs(sum) * 0.5f;
}

std::vector<std::vector<Ecs::float3>> ExtensionMN::GetListFacePoints(const std::vector<Ecs::float3>& vertices,
                                                                     const std::vector<int>& triangles,
                                                                     float deltaSlerp) {
    std::vector<std::vector<Ecs::float3>> faces;
    // Indices left over after the last full triple are ignored.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        const int n = int(vertices.size());
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n)
            continue;  // not a triangle of this mesh
        const Ecs::float3 &a = vertices[size_t(i0)], &b = vertices[size_t(i1)], &c = vertices[size_t(i2)];
        Ecs::float3 normal = glm::cross(b - a, c - a);
        // Triangles with almost no area have no reliable normal to compare, so they are left out.
        if (glm::dot(normal, normal) < 1e-10f) continue;
        faces.push_back({a, b, c});
    }
    // Merging appends points at the end, so a face's first three stay those of its starting
    // triangle and its normal does not drift as it grows.
    auto normalOf = [](const std::vector<Ecs::float3>& f) { return glm::cross(f[1] - f[0], f[2] - f[0]); };
    auto angle = [](const Ecs::float3& x, const Ecs::float3& y) {
        float lengths = glm::length(x) * glm::length(y);
        if (lengths < 1e-15f) return 0.0f;
        return glm::degrees(std::acos(glm::clamp(glm::dot(x, y) / lengths, -1.0f, 1.0f)));
    };
    std::vector<bool> dropped(faces.size(), false);
    for (size_t i = 0; i < faces.size(); ++i) {
        if (dropped[i]) continue;
        for (size_t j = i + 1; j < faces.size(); ++j) {
            // The limit is in degrees and exclusive, so 0 merges nothing. Only directions are
            // compared, not shared edges. The two triangles 0,1,2 and 0,2,3 of a flat square merge
            // into one face of four points.
            if (dropped[j] || angle(normalOf(faces[i]), normalOf(faces[j])) >= deltaSlerp) continue;
            // Points are matched by exact equality, so corners that differ by rounding are both
            // kept.
            for (const Ecs::float3& p : faces[j])
                if (std::find(faces[i].begin(), faces[i].end(), p) == faces[i].end()) faces[i].push_back(p);
            dropped[j] = true;
        }
    }
    std::vector<std::vector<Ecs::float3>> result;
    for (size_t i = 0; i < faces.size(); ++i)
        if (!dropped[i]) result.push_back(std::move(faces[i]));
    return result;
}

// Expects unit vectors, since the dot product is used directly as the cosine of the angle. For
// vectors 90 degrees apart and t = 0.5, both weights are sin 45 / sin 90, about 0.707, so the
// result has length 1 too.
Ecs::float3 ExtensionMN::CalculateSlerpVector(const Ecs::float3& a, const Ecs::float3& b, float t) {
    float angle = std::acos(glm::clamp(glm::dot(a, b), -1.0f, 1.0f));
    // Equal directions would divide zero by zero below.
    if (angle == 0.0f) return a;
    float s = std::sin(angle);
    return a * (std::sin((1.0f - t) * angle) / s) + b * (std::sin(t * angle) / s);
}

}  // namespace Core::Extension
