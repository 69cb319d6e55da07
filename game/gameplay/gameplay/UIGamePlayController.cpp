/*
 * Turns the match's figures into HUD text and an experience bar value. SetUp pulls the figures
 * from GamePlayController and sends them through the same setters that can be called singly. Text
 * reaches a label through Show, which skips an empty reference, so a HUD with fewer labels still
 * works. SetStatus takes another path: it rounds to whole numbers first, compares them with the
 * last ones shown, and formats into a stack buffer only on a change.
 */
#include "game/gameplay/gameplay/UIGamePlayController.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "game/core/scripts/ExtensionMN.h"
#include "game/gameplay/gameplay/GamePlayController.h"

namespace Vantor::GamePlay {

namespace {

// Rounds half away from zero, so 1234.5 gives 1235. NaN and infinities give 0, and the clamp comes
// before llround because its result is unspecified outside the range of long long.
long long Whole(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double LIMIT = 9.0e18;  // inside long long on both sides
    return std::llround(std::clamp(value, -LIMIT, LIMIT));
}

// Writes into the label's own buffer: labels updated every frame reuse their storage.
void Show(const Engine::Ref<Engine::Text>& label, std::string_view text) {
    if (auto* t = label.Get()) t->Content.assign(text.data(), text.size());
}

// Grouped digits into `out` (at least 28 chars); returns the length.
size_t WriteN0(long long value, char* out) {
    char digits[24];
    // The minus is applied after the cast to unsigned, since negating the lowest long long would
    // overflow.
    auto end = fmt::format_to(digits, "{}", value < 0 ? -static_cast<unsigned long long>(value)
                                                      : static_cast<unsigned long long>(value));
    const size_t count = static_cast<size_t>(end - digits);
    size_t n = 0;
    if (value < 0) out[n++] = '-';
    for (size_t i = 0; i < count; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 has 7
        // digits, so commas precede i = 1 and i = 4. No terminator is written; callers must use
        // the returned length.
        if (i > 0 && (count - i) % 3 == 0) out[n++] = ',';
        out[n++] = digits[i];
    }
    return n;
}

}  // namespace

std::string UIGamePlayController::FormatN0(double value) {
    return Core::Extension::ExtensionMN::FormatN0(Whole(value));
}

std::string UIGamePlayController::FormatTime(int second) {
    return fmt::format("{:02}:{:02}", second / 60, second % 60);
}

void UIGamePlayController::SetUp() {
    ++_setUpCount;
    SetLevel(GamePlayController::Level());
    SetGold(GamePlayController::Gold());
    SetStage(GamePlayController::CurrentStage());
    SetQuantityMonsters(GamePlayController::CurrentQuantityMonsters());
    SetQuantityKillMonsters(GamePlayController::CurrentQuantityKillMonsters());
    SetTime(GamePlayController::CurrentTime());
    SetExp(static_cast<float>(GamePlayController::Exp()), static_cast<float>(GamePlayController::ExpUpgrade()));
}

void UIGamePlayController::SetLevel(int level) {
    Show(_txtLevel, std::to_string(level));
}

void UIGamePlayController::SetStage(int stage) {
    Show(_txtStage, std::to_string(stage));
}

void UIGamePlayController::SetGold(int gold) {
    Show(_txtGold, FormatN0(gold));
}

void UIGamePlayController::SetQuantityMonsters(int quantity) {
    Show(_txtQuantityMonsters, FormatN0(quantity));
}

void UIGamePlayController::SetQuantityKillMonsters(int quantity) {
    Show(_txtQuantityKillMonsters, FormatN0(quantity));
}

void UIGamePlayController::SetTime(int second) {
    // Stored even when there is no time label, so TimeText still follows the match.
    _time = FormatTime(second);
    Show(_txtTime, _time);
}

void UIGamePlayController::SetExp(float exp, float maxExp) {
    // A zero maximum would divide by zero, so it shows an empty bar; 30 of 120 gives 0.25.
    const float value = maxExp > 0 ? exp / maxExp : 0.0f;
    if (auto* slider = _sliderExp.Get()) slider->SetValueWithoutNotify(std::isfinite(value) ? value : 0.0f);
}

void UIGamePlayController::SetStatus(const StatusComponent& status) {
    const long long dame = Whole(status.CurrentStatus.Damage);
    const long long hp = Whole(status.CurrentStatus.Hp);
    const long long maxHp = Whole(status.MaxStatus.Hp);
    // Room for both health numbers: each takes at most 26 characters (sign, 19 digits, 6 commas),
    // 53 with the slash.
    char buffer[64];
    // Rounded values are compared, so a move from 99.6 to 100.2 rewrites nothing: both show as
    // 100.
    if (dame != _shownDame) {
        _shownDame = dame;
        Show(_txtDame, {buffer, WriteN0(dame, buffer)});
    }
    // Both numbers share one label, so a change in either rewrites the whole text.
    if (hp != _shownHp || maxHp != _shownMaxHp) {
        _shownHp = hp;
        _shownMaxHp = maxHp;
        size_t n = WriteN0(hp, buffer);
        buffer[n++] = '/';
        n += WriteN0(maxHp, buffer + n);
        Show(_txtHp, {buffer, n});
    }
}

}  // namespace Vantor::GamePlay
