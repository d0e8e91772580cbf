// Sound on SDL's audio device: our own mixer fills it from SDL's audio callback, at 44100 Hz stereo 16-bit
// (SDL converts, should the hardware want another format). Clips are made as jobs of the platform's jobs
// service as they are first played. Without a sound device it stays silent and accepts every call.
//
// SDL's audio thread keeps waking to mix even while its device is paused, so the device is closed once
// nothing has sounded for a grace period and opened again by the next voice. Both are done on a thread of
// the device's own: closing waits for SDL's thread, and neither the caller nor the callback should.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_preparer.h"
#include "platform/audio/voice_mixer.h"

namespace vantoro {

class SdlSubsystem;

class SdlAudioDevice final : public AudioDevice {
public:
    // Long enough that a burst of effects does not close and reopen the device between each.
    static constexpr std::chrono::milliseconds kQuietGrace{1500};

    // The device is opened at once, to learn whether there is sound at all: a failure is logged once and
    // leaves the device silent. After `quietGrace` without a voice it closes until the next one.
    // Clips are made on `jobs`, which outlives the device.
    explicit SdlAudioDevice(Jobs& jobs, std::chrono::milliseconds quietGrace = kQuietGrace);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // A voice started while the device is closed takes its place at once and is heard once it reopens.
    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void setVolume(VoiceId voice, float volume) override;
    void stop(VoiceId voice) override;

    // Whether there is a sound device to play on (false once it has failed to open).
    [[nodiscard]] bool hasSound() const { return hasSound_.load(std::memory_order_acquire); }
    // Whether the voice is still sounding (a silent device plays nothing).
    [[nodiscard]] bool isPlaying(VoiceId voice) const;
    // Waits until SDL's device is open (or closed), or at most `bound`; whether it is so.
    [[nodiscard]] bool waitForOutput(bool open, std::chrono::milliseconds bound) const;
    // Waits until SDL's device has begun to close `times` times in all, or at most `bound`; whether it has.
    [[nodiscard]] bool waitForClosings(std::uint64_t times, std::chrono::milliseconds bound) const;

private:
    static void SDLCALL fill(void* self, Uint8* stream, int bytes);
    // Opens and starts SDL's device; on failure says so once and turns silent. Whether it opened.
    bool openOutput();
    void closeOutput();
    // The switching thread: opens when a voice waits, closes after the grace period without one.
    void switchOutput();
    // Wakes the switching thread to look at the voices again.
    void voicesChanged();

    std::unique_ptr<SdlSubsystem> subsystem_;
    const std::chrono::milliseconds quietGrace_;
    std::atomic<bool> hasSound_{false};
    SDL_AudioDeviceID output_ = 0;  // the switching thread's alone once it runs

    mutable std::mutex mixLock_;  // the mixer is shared with the callback
    VoiceMixer mixer_;

    // Never held while SDL opens or closes the device, nor taken by the callback.
    mutable std::mutex stateLock_;
    std::condition_variable changed_;           // voices changed, or ending
    mutable std::condition_variable switched_;  // the device opened, began to close or closed
    std::uint64_t changes_ = 0;
    bool outputOpen_ = false;
    std::uint64_t closings_ = 0;
    bool ending_ = false;
    std::thread switcher_;

    ClipPreparer preparer_;
    SilentAudioDevice silent_;
};

}  // namespace vantoro
