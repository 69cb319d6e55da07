/*
 * Converts between float samples and 16-bit PCM WAV bytes held in memory. EncodeWav writes a fixed
 * 44-byte mono header and then the samples. DecodeWav walks the chunks of a file, accepts any
 * channel count from one up, and returns nothing when a size or format field does not agree with
 * the rest. The small helpers build and read the little-endian fields, whatever the byte order of
 * the machine.
 */
#include "tools/soundgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Tools::Sound {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Low half first: 0x12345678 is stored as 78 56 34 12.
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Get16, Get32 and TagIs do not check bounds; the caller must know that the bytes are there.
std::uint32_t Get16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}

std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return Get16(b, at) | (Get16(b, at + 2) << 16);
}

bool TagIs(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 100 samples make 200 data bytes, a size of
    // 236 and a file of 244.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (float s : samples) {
        // Clamping comes first because a larger value would not fit 16 bits. Scaling by 32767
        // keeps both signs symmetric, so -32768 is never written.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
    }
    return out;
}

std::optional<WavData> DecodeWav(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) return std::nullopt;
    if (Get32(bytes, 4) + 8 != bytes.size()) return std::nullopt;
    WavData wav;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = Get32(bytes, at + 4);
        std::size_t body = at + 8;
        // Compared by subtraction, which cannot underflow since the loop condition keeps body
        // within the file.
        if (size > bytes.size() - body) return std::nullopt;
        if (TagIs(bytes, at, "fmt ")) {
            if (size < 16 || Get16(bytes, body) != 1) return std::nullopt;
            wav.Channels = static_cast<int>(Get16(bytes, body + 2));
            wav.SampleRate = static_cast<int>(Get32(bytes, body + 4));
            std::uint32_t byteRate = Get32(bytes, body + 8);
            std::uint32_t blockAlign = Get16(bytes, body + 12);
            wav.BitsPerSample = static_cast<int>(Get16(bytes, body + 14));
            // The derived fields must match: 16-bit stereo needs a block of 4 bytes and a byte
            // rate of 4 times the sample rate.
            if (wav.Channels < 1 || wav.BitsPerSample != 16 ||
                blockAlign != static_cast<std::uint32_t>(wav.Channels) * 2 ||
                byteRate != static_cast<std::uint32_t>(wav.SampleRate) * blockAlign) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            // The format must come first, since its channel count is the divisor here. Samples of
            // several channels stay interleaved.
            if (!haveFormat || size % (static_cast<std::uint32_t>(wav.Channels) * 2) != 0)
                return std::nullopt;
            wav.Samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.Samples.size(); ++i) {
                wav.Samples[i] =
                    static_cast<std::int16_t>(static_cast<std::uint16_t>(Get16(bytes, body + i * 2)));
            }
            return wav;
        }
        // Other chunks are skipped. Chunks start at even offsets, so an odd size has a padding
        // byte: a body at 20 of size 5 leads to 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace Tools::Sound
