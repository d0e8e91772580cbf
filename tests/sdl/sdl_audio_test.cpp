/*
 * Checks the life of a voice, the limit on voices and the fallback without sound, using SDL's
 * dummy driver or an unknown one so that no sound hardware is needed.
 */
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "platform/backends/sdl/sdl_audio_device.h"
#include "platform/support/engine_fixture.h"

using namespace vantoro;
using namespace vantoro::testing;

namespace {

AudioClip tone(int sampleRate, double seconds) {
    auto data = std::make_shared<AudioClipData>();
    data->name = "tone";
    data->sampleRate = sampleRate;
    // The length is rate times seconds: 22050 for 5 seconds gives 110250 samples, so the voice is
    // still running when it is checked.
    data->samples.assign(static_cast<std::size_t>(sampleRate * seconds), 1000);
    return data;
}

}  // namespace

TEST(SdlAudio, VoicesPlayChangeVolumeAndStop) {
    // SDL reads the driver name when audio starts, so it must be set before the device is
    // constructed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioDevice device;
    ASSERT_TRUE(device.isOpen());
    const AudioClip clip = tone(22050, 5);
    const VoiceId once = device.play(clip, 0.5f, false);
    const VoiceId looped = device.play(clip, 1.f, true);
    ASSERT_NE(once, 0u);
    ASSERT_NE(looped, 0u);
    EXPECT_NE(once, looped);
    EXPECT_TRUE(device.isPlaying(once));
    device.setVolume(looped, 0.2f);
    device.stop(once);
    EXPECT_FALSE(device.isPlaying(once));
    EXPECT_TRUE(device.isPlaying(looped));
    // An id may be used after its voice has stopped; both calls must simply do nothing.
    device.stop(once);
    device.setVolume(once, 1.f);
}

TEST(SdlAudio, WhatCannotPlayReturnsNoVoice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioDevice device;
    ASSERT_TRUE(device.isOpen());
    EXPECT_EQ(device.play(nullptr, 1.f, false), 0u);
    EXPECT_EQ(device.play(tone(44100, 0), 1.f, false), 0u) << "an empty clip";
    EXPECT_EQ(device.play(tone(0, 1), 1.f, false), 0u) << "no sample rate";
    const AudioClip clip = tone(8000, 5);
    // Clips of 5 seconds keep the earlier channels busy while the loop fills the rest.
    for (int i = 0; i < 16; ++i) ASSERT_NE(device.play(clip, 1.f, false), 0u) << "voice " << i;
    EXPECT_EQ(device.play(clip, 1.f, false), 0u) << "all 16 channels are busy";
    EXPECT_FALSE(device.isPlaying(0));
}

TEST(SdlAudio, WithoutASoundDeviceItIsSilentAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    SdlAudioDevice device;
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    // The id is not 0 although nothing plays, so callers need no special case for a silent device.
    const VoiceId v = device.play(tone(44100, 1), 1.f, true);
    EXPECT_NE(v, 0u) << "accepted, like any silent device";
    device.setVolume(v, 0.5f);
    device.stop(v);
    EXPECT_FALSE(device.isPlaying(v));
}
