/*
 * Synthesises the built-in sounds in memory: each sound is a list of notes mixed into
 * floating-point samples at 22050 Hz and encoded as a 16-bit mono PCM WAV file. builtInWave builds
 * all three on its first call, whichever is asked for, and hands out the same strings afterwards.
 */
#include "wave_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace kalvora {

namespace {

constexpr int kRate = 22050;

// One note: frequency in Hz, start and length in seconds, loudness 0..1.
struct Note {
    double frequency;
    double start;
    double length;
    double loudness;
};

// Mixes soft bell-like notes (a sine with a touch of its octave, quick attack, smooth decay).
std::vector<double> mix(const std::vector<Note>& notes, double total)
{
    // The length is truncated: 0.05 s gives 1102 samples; note samples past the end are dropped by
    // the loop's bound below.
    std::vector<double> samples(static_cast<std::size_t>(total * kRate), 0.0);
    for (const Note& note : notes) {
        const auto first = static_cast<std::size_t>(note.start * kRate);
        const auto count = static_cast<std::size_t>(note.length * kRate);
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Attack rises over 5 ms, decay falls to exp(-4.5), about 1 %, by the note's end, and
            // release fades the last 10 ms to zero so the note stops without a click.
            const double attack = std::min(1.0, t / 0.005);
            const double decay = std::exp(-4.5 * t / note.length);
            const double release = std::min(1.0, (note.length - t) / 0.01);
            const double phase = 2.0 * std::numbers::pi * note.frequency * t;
            // The tone is at most 1.25 in magnitude, so the division keeps one note within its
            // loudness; overlapping notes add up and may pass 1, which encodeWave clamps.
            const double tone = std::sin(phase) + 0.25 * std::sin(2.0 * phase);
            samples[first + i] += note.loudness * attack * decay * release * tone / 1.25;
        }
    }
    return samples;
}

void put16(std::string& out, std::uint16_t v)
{
    // Little-endian, low byte first, as WAV headers and samples require.
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

std::string encodeWave(const std::vector<double>& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size counts everything after its own field: 36 more header bytes plus the data.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    // Byte rate and block align for one 16-bit channel: 2 bytes per sample.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (double s : samples) {
        const double clipped = std::clamp(s, -1.0, 1.0);
        // Full scale maps to 26000 rather than 32767, leaving headroom; the int16 to uint16 cast
        // keeps the two's-complement bits, so -1 is written as 0xFFFF.
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 26000.0))));
    }
    return out;
}

std::string synthesise(BuiltInSound sound)
{
    switch (sound) {
    case BuiltInSound::Click: // a short, soft wooden tick
        return encodeWave(mix({{1760.0, 0.0, 0.045, 0.7}, {880.0, 0.0, 0.03, 0.3}}, 0.05));
    case BuiltInSound::Win: // a bright rising arpeggio: C5 E5 G5 C6
        return encodeWave(mix({{523.25, 0.00, 0.18, 0.6},
                               {659.25, 0.09, 0.18, 0.6},
                               {783.99, 0.18, 0.18, 0.6},
                               {1046.5, 0.27, 0.40, 0.7}},
                              0.70));
    case BuiltInSound::Lose: // a gentle falling "uh-oh": G4 then E4
        return encodeWave(mix({{392.0, 0.0, 0.20, 0.6}, {329.63, 0.18, 0.35, 0.6}}, 0.55));
    }
    return {};
}

} // namespace

const std::string& builtInWave(BuiltInSound sound)
{
    static const std::string click = synthesise(BuiltInSound::Click);
    static const std::string win = synthesise(BuiltInSound::Win);
    static const std::string lose = synthesise(BuiltInSound::Lose);
    switch (sound) {
    case BuiltInSound::Click:
        return click;
    case BuiltInSound::Win:
        return win;
    case BuiltInSound::Lose:
        break;
    }
    return lose;
}

} // namespace kalvora
