// A sound as 16-bit mono PCM at the device rate. A clip's name and length are known at once; what it plays
// from is made the first time it is needed, so a clip costs neither time nor memory until it is played.
// Clips are shared, never copied.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace vantoro {

// Every clip is made at the rate the audio device is opened at, so nothing is converted as it plays.
inline constexpr int kAudioRate = 44100;

class AudioClipData {
public:
    AudioClipData(std::string name, std::size_t frames) : name_(std::move(name)), frames_(frames) {}
    virtual ~AudioClipData() = default;
    AudioClipData(const AudioClipData&) = delete;
    AudioClipData& operator=(const AudioClipData&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] std::size_t frames() const { return frames_; }
    [[nodiscard]] float duration() const { return static_cast<float>(frames_) / static_cast<float>(kAudioRate); }

    // Makes what the clip plays from: the first call does the work, any later one returns once it is done.
    // Safe from any thread.
    void prepare() const {
        std::call_once(made_, [this] {
            make();
            ready_.store(true, std::memory_order_release);
        });
    }
    [[nodiscard]] bool ready() const { return ready_.load(std::memory_order_acquire); }

    // Writes the samples [from, from + out.size()), which lie within the clip; only once ready().
    virtual void read(std::size_t from, std::span<std::int16_t> out) const = 0;

protected:
    virtual void make() const = 0;

private:
    std::string name_;
    std::size_t frames_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{false};
};

using AudioClip = std::shared_ptr<const AudioClipData>;

// A clip held whole in memory: given, or made by its synthesis when first needed.
class SampledClip final : public AudioClipData {
public:
    using Synthesis = std::function<std::vector<std::int16_t>()>;

    SampledClip(std::string name, std::size_t frames, Synthesis synthesis)
        : AudioClipData(std::move(name), frames), synthesis_(std::move(synthesis)) {}
    SampledClip(std::string name, std::vector<std::int16_t> samples)
        : AudioClipData(std::move(name), samples.size()), samples_(std::move(samples)) {
        prepare();  // nothing to make: ready at once
    }

    void read(std::size_t from, std::span<std::int16_t> out) const override;

protected:
    void make() const override;

private:
    Synthesis synthesis_;
    mutable std::vector<std::int16_t> samples_;
};

}  // namespace vantoro
