/*
 * Synthesises the game's sound effects and looping music, and writes them as WAV files with a JSON
 * index. Each clip builder fills a Track of its own, so its noise starts from the same seed
 * whatever was built before. The layers are mixed first, then normalised, and one-shots are faded
 * at the edges last. BuildAllSounds gathers the clips, and WriteSounds encodes them one by one and
 * writes the index once they are all on disk.
 */
#include "tools/soundgen/SoundCatalog.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "tools/soundgen/Synth.h"
#include "tools/soundgen/Wav.h"

namespace Tools::Sound {

namespace {

// Loops and Lightning are scaled to this peak; the other one-shots take 0.8 to 0.9 of it.
constexpr float PEAK = 0.85f;  // about -1.4 dBFS, clear of clipping

// One melody note: start and length in beats, MIDI pitch.
struct Step {
    // Beats count from the start of the piece, not of the bar, so beat 5.5 lies in the second bar.
    float Beat, Beats;
    int Pitch;
};

// A chord per bar: its three pitches (the first is the root).
struct Chord {
    // Music derives the bass from A alone, so listing an inversion here would move the bass off
    // the root.
    int A, B, C;
};

const Chord C_MAJ{60, 64, 67}, G_MAJ{55, 59, 62}, A_MIN{57, 60, 64}, F_MAJ{53, 57, 60};

// Holds one chord for a bar. Each pitch sounds twice, the second time 0.4% sharp and at half the
// level, and the slow beating between the two thickens the sound. The notes stop 0.1 s before the
// bar ends but release for 0.5 s, so each chord overlaps the next by 0.4 s. A bar must therefore
// last longer than 0.1 s.
void Pad(Track& t, float bar, float barSeconds, const Chord& chord, float amp) {
    Envelope env{0.25f, 0.4f, 0.8f, 0.5f};
    for (int p : {chord.A, chord.B, chord.C}) {
        t.Note(bar * barSeconds, barSeconds - 0.1f, NoteFrequency(p), amp, Wave::Triangle, env);
        t.Note(bar * barSeconds, barSeconds - 0.1f, NoteFrequency(p) * 1.004f, amp * 0.5f, Wave::SoftSaw,
               env);
    }
}

// Notes are held for 90% of their written length, so repeated pitches are struck apart while the
// release covers the gap.
void Melody(Track& t, const std::vector<Step>& steps, float beatSeconds, float amp, Wave wave) {
    Envelope env{0.01f, 0.12f, 0.6f, 0.12f};
    for (const Step& s : steps) {
        t.Note(s.Beat * beatSeconds, s.Beats * beatSeconds * 0.9f, NoteFrequency(s.Pitch), amp, wave, env,
               0.004f);
    }
}

// Renders a loop in 4/4, one chord per bar. The chord list repeats when it is shorter than the
// piece and must not be empty. At 120 bpm a beat is 0.5 s and a bar 2 s, so 8 bars give 16 s. The
// melody should fit within bars * 4 beats, because later notes would wrap round onto the opening.
SoundClip Music(const std::string& id, float bpm, int bars, const std::vector<Chord>& chords,
                const std::vector<Step>& melody, int style) {
    float beat = 60.0f / bpm, bar = beat * 4;
    // Looping is on so that the releases and drum tails of the last bar carry into the first.
    Track t(bar * static_cast<float>(bars), true);
    for (int b = 0; b < bars; ++b) {
        const Chord& chord = chords[static_cast<std::size_t>(b) % chords.size()];
        float fb = static_cast<float>(b);
        float t0 = fb * bar;
        // Two octaves below the chord: C_MAJ's 60 becomes 36.
        int root = chord.A - 24;
        Envelope bassEnv{0.01f, 0.1f, 0.8f, 0.08f};
        if (style == 0) {  // hub: relaxed, bass on 1 and 3, a light groove
            Pad(t, fb, bar, chord, 0.05f);
            for (int q : {0, 2})
                t.Note(t0 + q * beat, beat * 1.8f, NoteFrequency(root), 0.22f, Wave::Sine, bassEnv);
            for (int q = 0; q < 4; ++q) {
                if (q % 2 == 0) t.Kick(t0 + q * beat, 0.45f);
                if (q % 2 == 1) t.Snare(t0 + q * beat, 0.2f);
            }
            // An extra soft kick on the half beat after the third beat.
            t.Kick(t0 + 2.5f * beat, 0.25f);
            for (int e = 0; e < 8; ++e) t.HiHat(t0 + e * beat / 2, e % 2 ? 0.06f : 0.1f);
        } else if (style == 1) {  // battle: driving eighths
            Pad(t, fb, bar, chord, 0.035f);
            for (int e = 0; e < 8; ++e) {
                // The seventh eighth jumps an octave up to lead into the next bar.
                int pitch = e == 6 ? root + 12 : root;
                t.Note(t0 + e * beat / 2, beat * 0.42f, NoteFrequency(pitch), 0.2f, Wave::SoftSquare,
                       bassEnv);
            }
            for (int q = 0; q < 4; ++q) t.Kick(t0 + q * beat, 0.5f);
            for (int q : {1, 3}) t.Snare(t0 + q * beat, 0.3f);
            // Sixteenths, accented halfway between the beats (s = 2, 6, 10, 14).
            for (int s = 0; s < 16; ++s) t.HiHat(t0 + s * beat / 4, s % 4 == 2 ? 0.12f : 0.05f);
        } else {  // loading: calm arpeggios
            Pad(t, fb, bar, chord, 0.045f);
            t.Note(t0, bar * 0.95f, NoteFrequency(root), 0.2f, Wave::Sine, Envelope{0.05f, 0.3f, 0.7f, 0.3f});
            // Up and back down the chord, an octave above the pad; the second half of the bar
            // repeats it another octave higher. C_MAJ gives 72, 76, 79, 76, 84, 88, 91, 88.
            int tones[] = {chord.A + 12, chord.B + 12, chord.C + 12, chord.B + 12};
            for (int e = 0; e < 8; ++e) {
                int pitch = tones[e % 4] + (e >= 4 ? 12 : 0);
                t.Pluck(t0 + e * beat / 2, NoteFrequency(pitch), 0.09f, 0.35f);
            }
            // Shifted by a quarter beat so the ticks fall between the plucks.
            for (int e = 0; e < 8; ++e) t.HiHat(t0 + e * beat / 2 + beat / 4, 0.03f);
        }
    }
    Melody(t, melody, beat, style == 1 ? 0.14f : 0.12f, style == 2 ? Wave::Sine : Wave::SoftSquare);
    // There is no FadeEdges here: fading the ends would put a dip at the loop point.
    t.Normalise(PEAK);
    return {id, true, t.Samples()};
}

// Two short sines an octave apart give the pitch, and 12 ms of noise gives the attack.
SoundClip Click() {
    Track t(0.09f, false);
    t.Note(0, 0.015f, 1250, 0.6f, Wave::Sine, Envelope{0.001f, 0.02f, 0.3f, 0.05f});
    t.Note(0, 0.01f, 2500, 0.2f, Wave::Sine, Envelope{0.001f, 0.01f, 0.2f, 0.03f});
    t.Noise(0, 0.012f, 0.3f, 6000, 3000, 300);
    t.Normalise(PEAK * 0.8f);
    t.FadeEdges(0.002f);
    return {"Click", false, t.Samples()};
}

// A plucked 196 Hz string, then noise whose cutoff drops from 5000 to 800 Hz. Levels above 1 are
// fine while mixing, because Normalise rescales the sum.
SoundClip ShootArrow() {
    Track t(0.4f, false);
    t.Pluck(0, 196, 0.5f, 0.05f);
    t.Noise(0.01f, 0.3f, 1.2f, 5000, 800, 12);
    t.Normalise(PEAK * 0.9f);
    t.FadeEdges(0.003f);
    return {"ShootArrow", false, t.Samples()};
}

// The rumble has the larger amplitude because its low cutoff removes most of the noise's energy.
SoundClip Lightning() {
    Track t(1.3f, false);
    t.Noise(0, 0.18f, 1.6f, 9000, 2500, 22);     // the crack
    t.Noise(0.05f, 1.2f, 2.4f, 400, 120, 3.2f);  // the rumble
    t.Note(0, 0.05f, 70, 0.4f, Wave::Sine, Envelope{0.002f, 0.05f, 0.5f, 0.6f});
    t.Normalise(PEAK);
    t.FadeEdges(0.004f);
    return {"Lightning", false, t.Samples()};
}

SoundClip GoldCollect() {
    Track t(0.45f, false);
    // With sustain at 0 the tone has died after 0.252 s, before its 0.3 s length is up. The second
    // note's release runs past the end of the track, but it is silent by then.
    Envelope bell{0.002f, 0.25f, 0.0f, 0.1f};
    for (auto [start, f] : {std::pair{0.0f, 988.0f}, {0.07f, 1319.0f}}) {
        t.Note(start, 0.3f, f, 0.4f, Wave::Sine, bell);
        // An overtone at 2.76 times the pitch is not a whole harmonic, which makes the tone
        // metallic; it dies in half the time.
        t.Note(start, 0.2f, f * 2.76f, 0.1f, Wave::Sine, Envelope{0.002f, 0.12f, 0.0f, 0.05f});
    }
    t.Normalise(PEAK * 0.9f);
    t.FadeEdges(0.003f);
    return {"GoldCollect", false, t.Samples()};
}

// Three rising notes of a C major chord, started 0.05 s apart. Each lasts 0.12 s with its release,
// so neighbours overlap.
SoundClip ExpCollect() {
    Track t(0.32f, false);
    Envelope blip{0.003f, 0.06f, 0.3f, 0.06f};
    int pitches[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i)
        t.Note(0.05f * static_cast<float>(i), 0.06f, NoteFrequency(pitches[i]), 0.35f, Wave::Triangle, blip);
    t.Normalise(PEAK * 0.85f);
    t.FadeEdges(0.003f);
    return {"ExpCollect", false, t.Samples()};
}

// Replaces an existing file. A stream that did not open skips the write, so one check reports both
// a failed open and an error seen by the write.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "soundgen: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace

// The order of the calls is the order of the entries in the index.
std::vector<SoundClip> BuildAllSounds() {
    std::vector<SoundClip> clips;
    clips.push_back(Click());
    clips.push_back(Music(
        "BgMain", 120, 8, {C_MAJ, G_MAJ, A_MIN, F_MAJ},
        {{0, 1, 76},        {1, 1, 79},  {2, 0.5f, 81}, {2.5f, 0.5f, 79}, {3, 1, 76},     {4, 1.5f, 74},
         {5.5f, 0.5f, 71},  {6, 1, 74},  {7, 1, 79},    {8, 1, 72},       {9, 1, 76},     {10, 1.5f, 81},
         {11.5f, 0.5f, 79}, {12, 1, 77}, {13, 1, 76},   {14, 2, 74},      {16, 0.5f, 76}, {16.5f, 0.5f, 77},
         {17, 1, 79},       {18, 1, 84}, {19, 1, 79},   {20, 1, 81},      {21, 1, 79},    {22, 1.5f, 74},
         {23.5f, 0.5f, 76}, {24, 1, 72}, {25, 1, 74},   {26, 1, 76},      {27, 1, 79},    {28, 1.5f, 77},
         {29.5f, 0.5f, 76}, {30, 1, 74}, {31, 1, 71}},
        0));
    clips.push_back(
        Music("BgGamePlay", 140, 8, {A_MIN, F_MAJ, C_MAJ, G_MAJ},
              {{0, 0.5f, 81},  {0.5f, 0.5f, 79},  {1, 1, 76},        {2, 0.5f, 74},     {2.5f, 0.5f, 76},
               {3, 1, 72},     {4, 1, 77},        {5, 0.5f, 76},     {5.5f, 0.5f, 74},  {6, 1, 72},
               {7, 1, 69},     {8, 0.5f, 72},     {8.5f, 0.5f, 74},  {9, 1, 76},        {10, 1, 79},
               {11, 1, 76},    {12, 1.5f, 74},    {13.5f, 0.5f, 71}, {14, 1, 67},       {15, 1, 71},
               {16, 0.5f, 69}, {16.5f, 0.5f, 72}, {17, 0.5f, 76},    {17.5f, 0.5f, 81}, {18, 1, 79},
               {19, 1, 76},    {20, 0.5f, 77},    {20.5f, 0.5f, 79}, {21, 1, 81},       {22, 1, 77},
               {23, 1, 72},    {24, 1, 76},       {25, 0.5f, 79},    {25.5f, 0.5f, 76}, {26, 1, 72},
               {27, 1, 74},    {28, 1, 71},       {29, 1, 74},       {30, 1, 79},       {31, 1, 71}},
              1));
    clips.push_back(Music(
        "BgLoading", 90, 4, {A_MIN, F_MAJ, C_MAJ, G_MAJ},
        {{0, 2, 76}, {2, 2, 72}, {4, 3, 77}, {7, 1, 76}, {8, 2, 79}, {10, 2, 76}, {12, 3, 74}, {15, 1, 71}},
        2));
    clips.push_back(ShootArrow());
    clips.push_back(Lightning());
    clips.push_back(GoldCollect());
    clips.push_back(ExpCollect());
    return clips;
}

std::string SoundIndex(const std::vector<SoundClip>& clips) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SoundClip& c : clips) {
        // Taken from the sample count and rounded to milliseconds: BgLoading, 16 beats at 90 bpm,
        // is listed as 10.667.
        double seconds = std::round(static_cast<double>(c.Samples.size()) / SAMPLE_RATE * 1000.0) / 1000.0;
        list.push_back({{"id", c.Id}, {"file", c.Id + ".wav"}, {"seconds", seconds}, {"loop", c.Looping}});
    }
    nlohmann::ordered_json root;
    root["sounds"] = std::move(list);
    return root.dump(1) + "\n";
}

// Stops at the first failure. WAV files already written stay in the folder, but the index is not
// rewritten.
bool WriteSounds(const std::vector<SoundClip>& clips, const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "soundgen: cannot create " << folder.string() << ": " << error.message() << "\n";
        return false;
    }
    for (const SoundClip& c : clips) {
        if (!WriteFile(folder / (c.Id + ".wav"), EncodeWav(c.Samples))) return false;
    }
    std::string index = SoundIndex(clips);
    return WriteFile(folder / "index.json", std::vector<std::uint8_t>(index.begin(), index.end()));
}

}  // namespace Tools::Sound
