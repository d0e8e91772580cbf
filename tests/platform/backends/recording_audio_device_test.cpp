// The headless audio device remembers what was played, but only the latest plays, so a long headless
// session does not grow with every sound of every match.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/backends/headless/recording_audio_device.h"

namespace vantoro::testing {
namespace {

TEST(RecordingAudioDevice, KeepsTheNewestPlaysOldestFirst) {
    RecordingAudioDevice audio;
    const auto clip = std::make_shared<SampledClip>("drop", std::vector<std::int16_t>(100));
    constexpr std::size_t kPlayed = RecordingAudioDevice::kKeptPlays + 4;
    for (std::size_t i = 0; i < kPlayed; ++i) audio.play(clip, 1.0f, false);
    ASSERT_EQ(audio.plays().size(), RecordingAudioDevice::kKeptPlays);
    EXPECT_EQ(audio.plays().front().voice, 5u) << "the oldest are the ones dropped";
    EXPECT_EQ(audio.plays().back().voice, kPlayed);
}

}  // namespace
}  // namespace vantoro::testing
