#include "scenes/sound_bank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace vantoro {

namespace {

constexpr int kRate = kAudioRate;
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// One sine cycle; every oscillator reads it instead of calling sin per sample. Made with the first sound.
struct SineTable {
    SineTable() {
        for (int i = 0; i < kTableSize; ++i)
            values[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kTableSize));
    }
    std::array<float, kTableSize> values{};
};
const SineTable& sineTable() {
    static const SineTable table;
    return table;
}

// Phases are 32-bit fractions of a cycle: they wrap by themselves, and harmonic h is the phase times h.
using Phase = std::uint32_t;
constexpr double kCycle = 4294967296.0;

float sine(Phase phase) { return sineTable().values[phase >> (32 - kTableBits)]; }

Phase phaseStep(double hertz, double rate) { return static_cast<Phase>(hertz / rate * kCycle); }

// Rounds to the nearest 16-bit sample; the level is already within range.
std::int16_t toSample(float v) { return static_cast<std::int16_t>(v >= 0 ? v + 0.5f : v - 0.5f); }

struct Tone {
    float start = 0;   // seconds into the clip
    float length = 0;  // seconds
    float from = 440;  // Hz at the start, gliding exponentially to `to`
    float to = 0;      // 0: no glide
    float amp = 1;
    float decay = 0;                         // exponential decay rate per second
    std::array<float, 3> partials{1, 0, 0};  // harmonics 1 to 3
    float tremoloRate = 0;
    float tremoloDepth = 0;
};

struct Noise {
    float start = 0;
    float length = 0;
    float amp = 1;
    float decay = 0;
    float brightness = 0.9f;  // high-pass coefficient: nearer 1 keeps more of the lows
    float tremoloRate = 0;
    float tremoloDepth = 0;
};

// Attack and release ramps keep every part starting and ending at zero, so nothing clicks.
class Envelope {
public:
    Envelope(int count, float amp, float decay, float tremoloRate, float tremoloDepth)
        : count_(count),
          level_(amp),
          fall_(std::exp(-decay / kRate)),
          tremoloStep_(phaseStep(tremoloRate, kRate)),
          tremoloDepth_(tremoloDepth) {}

    // The gain of sample `i`; call once per sample, in order.
    float next(int i) {
        const float edge = std::min(static_cast<float>(i) * kAttackRate, static_cast<float>(count_ - i) * kReleaseRate);
        float g = std::min(1.f, edge) * level_;
        level_ *= fall_;
        if (tremoloDepth_ > 0) {
            g *= 1 - tremoloDepth_ * 0.5f * (1 + sine(tremoloPhase_));
            tremoloPhase_ += tremoloStep_;
        }
        return g;
    }

private:
    static constexpr float kAttackRate = 1.f / (0.003f * kRate);
    static constexpr float kReleaseRate = 1.f / (0.012f * kRate);
    int count_;
    float level_;
    float fall_;
    Phase tremoloStep_;
    float tremoloDepth_;
    Phase tremoloPhase_ = 0;
};

std::size_t framesOf(float seconds) { return static_cast<std::size_t>(seconds * kRate); }

class Synth {
public:
    explicit Synth(float seconds) : mix_(framesOf(seconds), 0.f) {}

    void add(const Tone& t) {
        auto [first, count] = span(t.start, t.length);
        Envelope env(count, t.amp, t.decay, t.tremoloRate, t.tremoloDepth);
        const bool glides = t.to > 0;
        const double glide = glides ? std::pow(static_cast<double>(t.to) / t.from, 1.0 / count) : 1.0;
        auto exactStep = static_cast<double>(phaseStep(t.from, kRate));
        Phase step = phaseStep(t.from, kRate);
        Phase phase = 0;
        float* out = mix_.data() + first;
        for (int i = 0; i < count; ++i) {
            float v = t.partials[0] * sine(phase);
            if (t.partials[1] != 0) v += t.partials[1] * sine(phase * 2);
            if (t.partials[2] != 0) v += t.partials[2] * sine(phase * 3);
            out[i] += v * env.next(i);
            phase += step;
            if (glides) {
                exactStep *= glide;
                step = static_cast<Phase>(exactStep);
            }
        }
    }

    void add(const Noise& n) {
        auto [first, count] = span(n.start, n.length);
        Envelope env(count, n.amp, n.decay, n.tremoloRate, n.tremoloDepth);
        float previousIn = 0;
        float high = 0;
        float* out = mix_.data() + first;
        for (int i = 0; i < count; ++i) {
            seed_ = seed_ * 1664525u + 1013904223u;
            const float in = static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 2 - 1;
            high = n.brightness * (high + in - previousIn);
            previousIn = in;
            out[i] += high * env.next(i);
        }
    }

    // The mix scaled so that its loudest sample is at `peak` of full scale.
    [[nodiscard]] std::vector<std::int16_t> finish(float peak) const {
        float loudest = 1e-6f;
        for (float v : mix_) loudest = std::max(loudest, std::abs(v));
        std::vector<std::int16_t> samples;
        samples.reserve(mix_.size());
        const float gain = peak / loudest * 32767.f;
        for (float v : mix_) samples.push_back(toSample(v * gain));
        return samples;
    }

private:
    [[nodiscard]] std::pair<std::size_t, int> span(float start, float length) const {
        const auto first = std::min(static_cast<std::size_t>(start * kRate), mix_.size());
        const auto count = std::min(static_cast<std::size_t>(length * kRate), mix_.size() - first);
        return {first, static_cast<int>(count)};
    }

    std::vector<float> mix_;
    std::uint32_t seed_ = 0x5eed1234u;
};

constexpr float kEffectPeak = 0.6f;

// An effect `seconds` long, synthesised by `recipe` when first needed.
AudioClip effect(std::string name, float seconds, void (*recipe)(Synth&)) {
    return std::make_shared<SampledClip>(std::move(name), framesOf(seconds), [seconds, recipe] {
        Synth s(seconds);
        recipe(s);
        return s.finish(kEffectPeak);
    });
}

void addButton(Synth& s) {
    s.add(Tone{.length = 0.08f, .from = 880, .to = 640, .amp = 1, .decay = 38, .partials = {1, 0.25f, 0}});
    s.add(Tone{.start = 0.004f, .length = 0.05f, .from = 1760, .to = 1320, .amp = 0.15f, .decay = 70});
}

void addClick(Synth& s) {
    s.add(Tone{.length = 0.11f, .from = 360, .to = 170, .amp = 0.9f, .decay = 40, .partials = {1, 0.3f, 0}});
    s.add(Tone{.length = 0.04f, .from = 1900, .to = 1500, .amp = 0.18f, .decay = 90});
    s.add(Noise{.length = 0.02f, .amp = 0.35f, .decay = 220, .brightness = 0.8f});
}

void addBallUp(Synth& s) {
    s.add(Tone{.length = 0.17f, .from = 330, .to = 990, .amp = 1, .decay = 9, .partials = {1, 0.3f, 0}});
}

void addScoreIncrease(Synth& s) {
    const float notes[] = {1046.5f, 1318.5f, 1568.0f};
    for (int i = 0; i < 3; ++i)
        s.add(Tone{.start = 0.06f * static_cast<float>(i),
                   .length = 0.2f,
                   .from = notes[i],
                   .amp = 0.8f,
                   .decay = 16,
                   .partials = {1, 0, 0.18f}});
}

void addGameOver(Synth& s) {
    const float notes[] = {392.0f, 523.25f, 659.25f, 783.99f};
    for (int i = 0; i < 4; ++i)
        s.add(Tone{.start = 0.11f * static_cast<float>(i),
                   .length = 0.22f,
                   .from = notes[i],
                   .amp = 0.7f,
                   .decay = 7,
                   .partials = {1, 0.35f, 0.1f}});
    // The closing C, an octave over a soft C with its fifth above.
    s.add(Tone{
        .start = 0.44f, .length = 0.5f, .from = 523.25f, .amp = 1, .decay = 3.5f, .partials = {0.35f, 0.8f, 0.15f}});
}

void addBulbBroken(Synth& s) {
    s.add(Noise{.length = 0.22f, .amp = 0.7f, .decay = 20, .brightness = 0.6f});
    // Glass rings at partials that are no multiples of each other.
    const float partials[] = {1930, 2910, 4350, 6270};
    for (int i = 0; i < 4; ++i)
        s.add(Tone{.start = 0.003f * static_cast<float>(i),
                   .length = 0.24f,
                   .from = partials[i],
                   .amp = 0.24f,
                   .decay = 14 + 7 * static_cast<float>(i)});
}

void addElectricalShock(Synth& s) {
    s.add(Tone{.length = 0.33f,
               .from = 110,
               .amp = 0.8f,
               .decay = 5,
               .partials = {1, 0.2f, 0.5f},
               .tremoloRate = 34,
               .tremoloDepth = 0.7f});
    s.add(Noise{.length = 0.33f, .amp = 0.3f, .decay = 6, .brightness = 0.7f, .tremoloRate = 34, .tremoloDepth = 0.8f});
}

void addPower(Synth& s) {
    s.add(Tone{.length = 0.43f,
               .from = 220,
               .to = 1320,
               .amp = 1,
               .decay = 2.5f,
               .partials = {1, 0.4f, 0.15f},
               .tremoloRate = 12,
               .tremoloDepth = 0.3f});
}

// The loop is made at an eighth of the output rate (a pad has nothing high) and widened by
// interpolation. Its length is a power of two, so every voice that makes a whole number of cycles per
// loop comes back to exactly where it started.
constexpr int kWiden = 8;
constexpr double kPadRate = static_cast<double>(kRate) / kWiden;
constexpr int kPadBits = 15;
constexpr int kPadSamples = 1 << kPadBits;  // about six seconds

struct Chord {
    std::array<double, 4> hertz;
    std::array<float, 4> amps;
    int swells;  // slow swells of loudness per loop
};

Phase perLoop(int cycles) { return static_cast<Phase>(cycles) << (32 - kPadBits); }

// `turn` +1 sounds the chord fully at the start of the loop, -1 in its middle; the two turns crossfade on a
// raised cosine and always add up to one.
void addChord(std::vector<float>& pad, const Chord& chord, float turn) {
    std::array<Phase, 4> steps{};
    for (std::size_t v = 0; v < steps.size(); ++v)
        steps[v] = perLoop(static_cast<int>(std::lround(chord.hertz[v] * kPadSamples / kPadRate)));
    std::array<Phase, 4> tones{};
    const Phase swellStep = perLoop(chord.swells);
    const Phase cosineStep = perLoop(1);
    Phase swell = 0;
    Phase cosine = cosineStep * (kPadSamples / 4);
    for (auto& sample : pad) {
        float voices = 0;
        for (std::size_t v = 0; v < tones.size(); ++v) {
            voices += chord.amps[v] * sine(tones[v]);
            tones[v] += steps[v];
        }
        const float fade = 0.5f + 0.5f * turn * sine(cosine);
        sample += fade * (0.85f + 0.15f * sine(swell)) * voices;
        swell += swellStep;
        cosine += cosineStep;
    }
}

// The loop is held as the pad, already at its final loudness, and widened as it plays: 128 KiB in place
// of the 512 KiB it widens to.
class BackgroundLoop final : public AudioClipData {
public:
    BackgroundLoop() : AudioClipData("background_loop", std::size_t{kPadSamples} * kWiden) {}

    void read(std::size_t from, std::span<std::int16_t> out) const override {
        for (std::size_t n = 0; n < out.size(); ++n) {
            const std::size_t i = (from + n) / kWiden;
            const std::size_t k = (from + n) % kWiden;
            const float a = pad_[i];
            const float step = (pad_[(i + 1) % pad_.size()] - a) / kWiden;
            out[n] = toSample(a + step * static_cast<float>(k));
        }
    }

protected:
    void make() const override {
        pad_.assign(kPadSamples, 0.f);
        // C major seventh, then A minor seventh.
        addChord(pad_, {{130.81, 196.00, 246.94, 329.63}, {0.30f, 0.20f, 0.16f, 0.14f}, 3}, 1);
        addChord(pad_, {{110.00, 164.81, 196.00, 261.63}, {0.30f, 0.20f, 0.16f, 0.14f}, 2}, -1);
        float loudest = 1e-6f;
        for (float v : pad_) loudest = std::max(loudest, std::abs(v));
        const float gain = 0.35f / loudest * 32767.f;
        for (float& v : pad_) v *= gain;
    }

private:
    mutable std::vector<float> pad_;
};

}  // namespace

const SoundBank& soundBank() {
    static const SoundBank bank{
        .click = effect("click", 0.12f, addClick),
        .ballUp = effect("ball_up", 0.18f, addBallUp),
        .scoreIncrease = effect("score_increase", 0.32f, addScoreIncrease),
        .gameOver = effect("game_over", 0.95f, addGameOver),
        .bulbBroken = effect("bulb_broken", 0.28f, addBulbBroken),
        .electricalShock = effect("electrical_shock", 0.34f, addElectricalShock),
        .power = effect("power", 0.44f, addPower),
        .button = effect("button", 0.09f, addButton),
        .backgroundLoop = std::make_shared<BackgroundLoop>(),
    };
    return bank;
}

}  // namespace vantoro
