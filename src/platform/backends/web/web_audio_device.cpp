/*
 * Plays clips that may not be ready yet. A new voice joins the waiting list, and startMade, run by
 * play and again by a timer while voices wait, hands it to the page once its clip is ready. Volume
 * changes and stops look in that list first and go to the page only for a voice no longer in it.
 */
#include "platform/backends/web/web_audio_device.h"

#include <algorithm>
#include <cstdint>

#include "platform/audio/voice_mixer.h"

// web_audio.library.js
extern "C" {
int vantoro_audio_open();
void vantoro_audio_close();
int vantoro_audio_buffer(const std::int16_t* samples, std::size_t frames, int rate);
void vantoro_audio_play(std::uint32_t voice, int buffer, float volume, int loop);
void vantoro_audio_volume(std::uint32_t voice, float volume);
void vantoro_audio_stop(std::uint32_t voice);
int vantoro_audio_call_later(void (*call)(void*), void* with, double ms);
void vantoro_audio_cancel_call(int call);
}

namespace vantoro {

namespace {

// How long a voice waits before its clip is looked at again: about a frame.
constexpr double kLookAgainMs = 16;

}  // namespace

WebAudioDevice::WebAudioDevice(Jobs& jobs) : hasSound_(vantoro_audio_open() != 0), preparer_(jobs) {}

WebAudioDevice::~WebAudioDevice() {
    // The timer holds a bare pointer to this device, so it must not fire after the device is gone.
    if (timer_ != 0) vantoro_audio_cancel_call(timer_);
    if (hasSound_) vantoro_audio_close();
}

VoiceId WebAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
    if (!clip || clip->frames() == 0) return 0;
    // Counting starts at 1, which leaves 0 to mean that no voice was made.
    const VoiceId voice = ++next_;
    if (!hasSound_) return voice;
    waiting_.push_back({voice, clip, voiceVolume(volume), loop});
    preparer_.ask(clip);
    // A clip that is already made starts within this call, without waiting for the timer.
    startMade();
    return voice;
}

void WebAudioDevice::setVolume(VoiceId voice, float volume) {
    if (!hasSound_) return;
    const auto w =
        std::find_if(waiting_.begin(), waiting_.end(), [voice](const Waiting& v) { return v.voice == voice; });
    if (w != waiting_.end()) {
        w->volume = voiceVolume(volume);
        return;
    }
    vantoro_audio_volume(voice, voiceVolume(volume));
}

void WebAudioDevice::stop(VoiceId voice) {
    if (!hasSound_) return;
    if (std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; }) > 0) return;
    vantoro_audio_stop(voice);
}

int WebAudioDevice::bufferOf(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.second;
    std::vector<std::int16_t> samples(clip->frames());
    clip->read(0, samples);
    const int buffer = vantoro_audio_buffer(samples.data(), samples.size(), kAudioRate);
    buffers_.emplace(clip.get(), std::pair{clip, buffer});
    return buffer;
}

void WebAudioDevice::startMade() {
    // The test also does the starting: returning true removes the voice, so each is handed to the
    // page once.
    std::erase_if(waiting_, [this](const Waiting& w) {
        if (!w.clip->ready()) return false;
        vantoro_audio_play(w.voice, bufferOf(w.clip), w.volume, w.loop ? 1 : 0);
        return true;
    });
    // One timer serves all the waiting voices, however many calls to play come before it fires.
    if (!waiting_.empty() && timer_ == 0)
        timer_ = vantoro_audio_call_later(&WebAudioDevice::lookAgain, this, kLookAgainMs);
}

void WebAudioDevice::lookAgain(void* self) {
    auto* device = static_cast<WebAudioDevice*>(self);
    // Cleared before startMade, which would otherwise take the timer for a pending one and never
    // set another.
    device->timer_ = 0;
    device->startMade();
}

}  // namespace vantoro
