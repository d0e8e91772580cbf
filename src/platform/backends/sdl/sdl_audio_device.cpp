#include "platform/backends/sdl/sdl_audio_device.h"

#include <algorithm>
#include <span>

#include <spdlog/spdlog.h>

#include "platform/backends/sdl/sdl_handles.h"

namespace vantoro {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kChannels = 2;
// SDL lets a closing device drain for two buffers, which a quitting game waits for: 256 frames (6 ms) keep
// that short and the sounds prompt.
constexpr Uint16 kBufferFrames = 256;

Clock::duration playTime(std::size_t frames) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / static_cast<double>(kAudioRate)));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(Jobs& jobs, std::chrono::milliseconds quietGrace)
    : subsystem_(std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO)), quietGrace_(quietGrace), preparer_(jobs) {
    if (!subsystem_->ok()) {
        spdlog::warn("no sound: SDL audio did not start ({}); playing silently", SDL_GetError());
        return;
    }
    hasSound_ = true;
    if (!openOutput()) return;
    outputOpen_ = true;
    switcher_ = std::thread([this] { switchOutput(); });
}

// The switching thread closes the device on its way out, so the callback stops before the mixer goes.
SdlAudioDevice::~SdlAudioDevice() {
    {
        const std::lock_guard guard(stateLock_);
        ending_ = true;
    }
    changed_.notify_one();
    if (switcher_.joinable()) switcher_.join();
}

bool SdlAudioDevice::openOutput() {
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::fill;
    wanted.userdata = this;
    // No changes allowed: the mixer always writes this format, and SDL converts for the hardware if need be.
    output_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (output_ == 0) {
        spdlog::warn("no sound: the audio device could not be opened ({}); playing silently", SDL_GetError());
        hasSound_ = false;
        return false;
    }
    SDL_PauseAudioDevice(output_, 0);
    return true;
}

void SdlAudioDevice::closeOutput() {
    if (output_ != 0) SDL_CloseAudioDevice(output_);
    output_ = 0;
}

void SdlAudioDevice::switchOutput() {
    // When the last voice ended, or is due to; max while one loops.
    Clock::time_point quietFrom = Clock::now();
    std::unique_lock guard(stateLock_);
    while (!ending_) {
        const std::uint64_t seen = changes_;
        guard.unlock();
        std::size_t left = 0;
        {
            const std::lock_guard mixing(mixLock_);
            left = mixer_.framesLeft();
        }
        const Clock::time_point now = Clock::now();
        if (left == 0) {
            quietFrom = std::min(quietFrom, now);
        } else {
            quietFrom = left == VoiceMixer::kForever ? Clock::time_point::max() : now + playTime(left);
        }
        const bool open = output_ != 0;
        bool switched = false;
        if (left > 0 && !open && hasSound()) {
            openOutput();
            switched = true;
        } else if (left == 0 && open && now - quietFrom >= quietGrace_) {
            {
                const std::lock_guard closing(stateLock_);
                ++closings_;
            }
            switched_.notify_all();
            closeOutput();
            switched = true;
        }
        guard.lock();
        if (switched) {
            outputOpen_ = output_ != 0;
            switched_.notify_all();
            continue;
        }
        const auto changed = [&] { return ending_ || changes_ != seen; };
        // Closed, or a voice loops: nothing is due until the voices change.
        if (!open || quietFrom == Clock::time_point::max()) {
            changed_.wait(guard, changed);
        } else {
            changed_.wait_until(guard, quietFrom + quietGrace_, changed);
        }
    }
    guard.unlock();
    closeOutput();
}

void SdlAudioDevice::voicesChanged() {
    {
        const std::lock_guard guard(stateLock_);
        ++changes_;
    }
    changed_.notify_one();
}

bool SdlAudioDevice::waitForOutput(bool open, std::chrono::milliseconds bound) const {
    std::unique_lock guard(stateLock_);
    return switched_.wait_for(guard, bound, [&] { return outputOpen_ == open; });
}

bool SdlAudioDevice::waitForClosings(std::uint64_t times, std::chrono::milliseconds bound) const {
    std::unique_lock guard(stateLock_);
    return switched_.wait_for(guard, bound, [&] { return closings_ >= times; });
}

void SDLCALL SdlAudioDevice::fill(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const std::lock_guard mixing(device->mixLock_);
    device->mixer_.mix(
        std::span(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

VoiceId SdlAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
    if (!clip) return 0;
    if (!hasSound()) return silent_.play(clip, volume, loop);
    VoiceId voice = 0;
    {
        const std::lock_guard mixing(mixLock_);
        voice = mixer_.start(clip, volume, loop);
    }
    if (voice == 0) return 0;
    // The voice is taken now and waits, silent, for its clip to be made and for the device to be open.
    preparer_.ask(clip);
    voicesChanged();
    return voice;
}

bool SdlAudioDevice::isPlaying(VoiceId voice) const {
    if (!hasSound()) return false;
    const std::lock_guard mixing(mixLock_);
    return mixer_.isPlaying(voice);
}

void SdlAudioDevice::setVolume(VoiceId voice, float volume) {
    if (!hasSound()) return;
    const std::lock_guard mixing(mixLock_);
    mixer_.setVolume(voice, volume);
}

void SdlAudioDevice::stop(VoiceId voice) {
    if (!hasSound()) return;
    {
        const std::lock_guard mixing(mixLock_);
        mixer_.stop(voice);
    }
    voicesChanged();
}

}  // namespace vantoro
