#pragma once
// 16-bit PCM WAV files: writing synthesised samples and reading a file's header and samples back.
#include <cstdint>
#include <optional>
#include <vector>

namespace Tools::Sound {

constexpr int SAMPLE_RATE = 44100;

// A decoded WAV file.
struct WavData {
    int Channels = 0;
    int SampleRate = 0;
    int BitsPerSample = 0;
    std::vector<std::int16_t> Samples;  // interleaved when more than one channel
};

// Mono samples in -1..1 (clamped) as a 16-bit PCM WAV file.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate = SAMPLE_RATE);
// Reads a PCM WAV file; nothing when the bytes are not a well-formed 16-bit PCM file.
std::optional<WavData> DecodeWav(const std::vector<std::uint8_t>& bytes);

}  // namespace Tools::Sound
