/*
 * Generates tones, plucks, drums and noise sample by sample and mixes them into one buffer. Every
 * voice turns its start time into a sample index and passes its values to Add, which sums them and
 * either wraps or drops what falls outside the track. Snare, HiHat and Noise draw from one
 * generator state, so adding or reordering such calls changes the noise of later ones. Normalise
 * and FadeEdges rework the whole buffer and belong after the last voice.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Wav.h"

namespace Tools::Sound {

namespace {

constexpr float TAU = 2 * std::numbers::pi_v<float>;

// Takes the phase in cycles, not radians, and keeps only its fraction. The soft shapes sum just
// the first few harmonics of a square or saw, which leaves out the harsh upper ones. The triangle
// starts at +1, so it relies on the envelope's attack to begin without a jump.
float Oscillate(Wave wave, float phase) {
    float p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(TAU * p);
        case Wave::Triangle:
            return 4 * std::fabs(p - 0.5f) - 1;
        case Wave::SoftSquare:
            return (std::sin(TAU * p) + std::sin(3 * TAU * p) / 3 + std::sin(5 * TAU * p) / 5) * 0.9f;
        case Wave::SoftSaw:
            return (std::sin(TAU * p) - std::sin(2 * TAU * p) / 2 + std::sin(3 * TAU * p) / 3 -
                    std::sin(4 * TAU * p) / 4) *
                   0.6f;
    }
    return 0;
}

// Level at time t of a note held for `length`. With attack 0.25, decay 0.4 and sustain 0.8, t =
// 0.45 gives 1 - 0.2 * 0.2 / 0.4 = 0.9. A zero attack or decay skips its branch, so it is never
// divided by.
float EnvelopeAt(const Envelope& e, float t, float length) {
    if (t < 0) return 0;
    float level;
    if (t < e.Attack) {
        level = t / e.Attack;
    } else if (t < e.Attack + e.Decay) {
        level = 1 - (1 - e.Sustain) * (t - e.Attack) / e.Decay;
    } else {
        level = e.Sustain;
    }
    if (t > length) {
        // The release starts from wherever the note was when it ended.
        float atEnd = length < e.Attack
                          ? length / e.Attack
                          : (length < e.Attack + e.Decay ? 1 - (1 - e.Sustain) * (length - e.Attack) / e.Decay
                                                         : e.Sustain);
        // A note may end before its decay does: attack 0.001, decay 0.02, sustain 0.3 and length
        // 0.015 release from 0.51, not 0.3. Starting from the sustain level would make an audible
        // step.
        level = atEnd * std::max(0.0f, 1 - (t - length) / e.Release);
    }
    return level;
}

}  // namespace

float NoteFrequency(int midi) {
    // Twelve semitones double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, (static_cast<float>(midi) - 69) / 12.0f);
}

Track::Track(float seconds, bool looping)
    : _samples(static_cast<std::size_t>(std::lround(seconds * SAMPLE_RATE)), 0.0f), _looping(looping) {}

float Track::Seconds() const {
    return static_cast<float>(_samples.size()) / SAMPLE_RATE;
}

// Sums into the buffer, so voices overlap freely and the order of mixing hardly matters. An empty
// track returns early, before the modulo by zero.
void Track::Add(long index, float value) {
    long n = static_cast<long>(_samples.size());
    if (n == 0) return;
    if (_looping) {
        // The remainder of a negative index is negative in C++, hence the second step: with n =
        // 100, -1 becomes 99 and 250 becomes 50.
        index = ((index % n) + n) % n;
    } else if (index < 0 || index >= n) {
        return;
    }
    _samples[static_cast<std::size_t>(index)] += value;
}

// A linear congruential generator that relies on 32-bit wraparound. The low 8 bits are dropped
// because they repeat soonest; the other 24 map onto -1 up to just below 1.
float Track::NextNoise() {
    _noise = _noise * 1664525u + 1013904223u;
    return static_cast<float>(_noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void Track::Note(float start, float length, float frequency, float amplitude, Wave wave, Envelope envelope,
                 float vibrato) {
    long first = std::lround(start * SAMPLE_RATE);
    // The release is rendered on top of the length, so a note sounds for longer than `length`.
    long count = std::lround((length + envelope.Release) * SAMPLE_RATE);
    float phase = 0;
    for (long i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        // Vibrato swings 5.5 times a second and reaches full depth after a third of a second.
        float f = frequency * (1 + vibrato * std::sin(TAU * 5.5f * t) * std::min(1.0f, t * 3));
        // Phase is accumulated because the frequency varies; computing it from f * t would make
        // the wave jump.
        phase += f / SAMPLE_RATE;
        Add(first + i, Oscillate(wave, phase) * amplitude * EnvelopeAt(envelope, t, length));
    }
}

void Track::Pluck(float start, float frequency, float amplitude, float decay) {
    long first = std::lround(start * SAMPLE_RATE);
    // After five decay times the fundamental is down to e^-5, under 1%.
    long count = std::lround(decay * 5 * SAMPLE_RATE);
    for (long i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        float v = 0;
        // Harmonic h starts at 1/h of the level and fades h times as fast, so the tone grows
        // duller as it rings.
        for (int h = 1; h <= 6; ++h)
            v += std::sin(TAU * frequency * h * t) * std::exp(-t * h / decay) / static_cast<float>(h);
        Add(first + i, v * amplitude * std::min(1.0f, t * 2000));
    }
}

void Track::Kick(float start, float amplitude) {
    long first = std::lround(start * SAMPLE_RATE);
    long count = std::lround(0.35f * SAMPLE_RATE);
    float phase = 0;
    for (long i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        // The pitch falls from 155 Hz towards 45 Hz and is near 50 Hz after 0.1 s, which gives the
        // thump.
        float f = 45 + 110 * std::exp(-t * 30);
        phase += f / SAMPLE_RATE;
        Add(first + i, std::sin(TAU * phase) * amplitude * std::exp(-t * 9) * std::min(1.0f, t * 1500));
    }
}

void Track::Snare(float start, float amplitude) {
    long first = std::lround(start * SAMPLE_RATE);
    long count = std::lround(0.25f * SAMPLE_RATE);
    float low = 0;
    for (long i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        float n = NextNoise();
        // A one-pole low-pass with a fixed step per sample, so its tone depends on SAMPLE_RATE.
        low += (n - low) * 0.35f;
        float body = std::sin(TAU * 185 * t) * std::exp(-t * 25);
        Add(first + i, (low * 0.8f * std::exp(-t * 16) + body * 0.5f) * amplitude * std::min(1.0f, t * 2000));
    }
}

void Track::HiHat(float start, float amplitude) {
    long first = std::lround(start * SAMPLE_RATE);
    long count = std::lround(0.06f * SAMPLE_RATE);
    float previous = 0;
    for (long i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        float n = NextNoise();
        // Neighbouring noise values can differ by up to 2, which the 0.5 below brings back to 1.
        float high = n - previous;  // a crude high-pass
        previous = n;
        Add(first + i, high * 0.5f * amplitude * std::exp(-t * 70) * std::min(1.0f, t * 3000));
    }
}

void Track::Noise(float start, float length, float amplitude, float cutoffStart, float cutoffEnd,
                  float fade) {
    long first = std::lround(start * SAMPLE_RATE);
    long count = std::lround(length * SAMPLE_RATE);
    float low = 0;
    for (long i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        float cutoff = cutoffStart + (cutoffEnd - cutoffStart) * (t / length);
        // Turns the cutoff into the filter's step, between 0 and 1; it is recomputed per sample
        // because the cutoff glides.
        float k = 1 - std::exp(-TAU * cutoff / SAMPLE_RATE);
        low += (NextNoise() - low) * k;
        Add(first + i, low * amplitude * std::exp(-t * fade) * std::min(1.0f, t * 1000));
    }
}

// Raises quiet tracks as well as lowering loud ones. Silence is left alone, as there is no peak to
// divide by.
void Track::Normalise(float peak) {
    float loudest = 0;
    for (float s : _samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0) return;
    float gain = peak / loudest;
    for (float& s : _samples) s *= gain;
}

void Track::FadeEdges(float seconds) {
    // Capped at half the track so the two fades never overlap. The first and last samples become
    // exactly 0.
    std::size_t n = std::min(_samples.size() / 2, static_cast<std::size_t>(seconds * SAMPLE_RATE));
    for (std::size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        _samples[i] *= g;
        _samples[_samples.size() - 1 - i] *= g;
    }
}

}  // namespace Tools::Sound
