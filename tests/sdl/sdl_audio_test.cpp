#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "platform/backends/sdl/sdl_audio_device.h"
#include "platform/support/engine_fixture.h"

using namespace vantoro;
using namespace vantoro::testing;

namespace {

AudioClip tone(double seconds) {
    return std::make_shared<SampledClip>(
        "tone", std::vector<std::int16_t>(static_cast<std::size_t>(kAudioRate * seconds), 1000));
}

}  // namespace

TEST(SdlAudio, VoicesPlayChangeVolumeAndStop) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioDevice device;
    ASSERT_TRUE(device.isOpen());
    const AudioClip clip = tone(5);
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
    device.stop(once);
    device.setVolume(once, 1.f);
}

TEST(SdlAudio, WhatCannotPlayReturnsNoVoice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioDevice device;
    ASSERT_TRUE(device.isOpen());
    EXPECT_EQ(device.play(nullptr, 1.f, false), 0u);
    EXPECT_EQ(device.play(tone(0), 1.f, false), 0u) << "an empty clip";
    const AudioClip clip = tone(5);
    for (int i = 0; i < 16; ++i) ASSERT_NE(device.play(clip, 1.f, false), 0u) << "voice " << i;
    EXPECT_EQ(device.play(clip, 1.f, false), 0u) << "all 16 voices are busy";
    EXPECT_FALSE(device.isPlaying(0));
}

// Playing a clip that is not made yet takes its voice at once; the clip is made off the caller's thread.
TEST(SdlAudio, AClipNotMadeYetTakesItsVoiceAndGetsMade) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto clip = std::make_shared<SampledClip>("later", 4410, [] { return std::vector<std::int16_t>(4410, 500); });
    {
        SdlAudioDevice device;
        ASSERT_TRUE(device.isOpen());
        const VoiceId voice = device.play(clip, 1.f, true);
        ASSERT_NE(voice, 0u);
        EXPECT_TRUE(device.isPlaying(voice)) << "waiting for its samples, not dropped";
    }
    EXPECT_TRUE(clip->ready()) << "the device made what it was asked to play before it closed";
}

TEST(SdlAudio, WithoutASoundDeviceItIsSilentAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    SdlAudioDevice device;
    EXPECT_FALSE(device.isOpen());
    ASSERT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_NE(log.text().find("playing silently"), std::string::npos) << log.text();
    const VoiceId v = device.play(tone(1), 1.f, true);
    EXPECT_NE(v, 0u) << "accepted, like any silent device";
    device.setVolume(v, 0.5f);
    device.stop(v);
    EXPECT_FALSE(device.isPlaying(v));
}
