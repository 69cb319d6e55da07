#pragma once
// A small synthesiser: notes with envelopes on a few wave shapes, drums and noise, mixed into a mono track.
// Times are in seconds, frequencies in Hz, amplitudes linear (1 = full scale).
#include <cstdint>
#include <vector>

namespace Tools::Sound {

enum class Wave { Sine, Triangle, SoftSquare, SoftSaw };

// Attack, decay to the sustain level, release after the note's length.
struct Envelope {
    float Attack = 0.01f, Decay = 0.1f, Sustain = 0.7f, Release = 0.1f;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteFrequency(int midi);

// A mono track of a fixed length. With looping on, whatever sounds past the end wraps to the start, so the
// track repeats without a seam.
class Track {
public:
    Track(float seconds, bool looping);

    std::size_t Length() const { return _samples.size(); }
    float Seconds() const;

    void Note(float start, float length, float frequency, float amplitude, Wave wave, Envelope envelope,
              float vibrato = 0);
    // A plucked string (decaying harmonics).
    void Pluck(float start, float frequency, float amplitude, float decay);
    void Kick(float start, float amplitude);
    void Snare(float start, float amplitude);
    void HiHat(float start, float amplitude);
    // Noise through a low-pass whose cutoff glides from `cutoffStart` to `cutoffEnd`, with an exponential
    // fade.
    void Noise(float start, float length, float amplitude, float cutoffStart, float cutoffEnd, float fade);

    // Scales so the loudest sample is at `peak` (below 1, so nothing clips).
    void Normalise(float peak);
    // Short fades at both ends of a one-shot sound so it starts and stops without a click.
    void FadeEdges(float seconds);
    const std::vector<float>& Samples() const { return _samples; }

private:
    void Add(long index, float value);
    float NextNoise();

    std::vector<float> _samples;
    bool _looping;
    std::uint32_t _noise = 22222u;
};

}  // namespace Tools::Sound
