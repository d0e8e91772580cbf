// The mixer behind the SDL device, driven without a device: what each voice adds, at what volume, and
// when it ends, loops, stops or waits for its clip.
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/voice_mixer.h"

namespace vantoro::testing {
namespace {

AudioClip clipOf(std::vector<std::int16_t> samples) {
    return std::make_shared<SampledClip>("clip", std::move(samples));
}

AudioClip steady(std::int16_t level, std::size_t frames) { return clipOf(std::vector<std::int16_t>(frames, level)); }

// The left channel of `frames` mixed frames, after checking that the right one is the same.
std::vector<std::int16_t> mixed(VoiceMixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> stereo(frames * 2, 12345);
    mixer.mix(stereo);
    std::vector<std::int16_t> left(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
        left[i] = stereo[2 * i];
    }
    return left;
}

TEST(VoiceMixer, VoicesAddAtTheirVolumesAndClipAtSixteenBits) {
    struct Voice {
        std::int16_t level;
        float volume;
    };
    struct Case {
        const char* what;
        std::vector<Voice> voices;
        std::int16_t heard;
    };
    const Case cases[] = {
        {"nothing playing", {}, 0},
        {"one voice at half", {{1000, 0.5f}}, 500},
        {"two voices add", {{1000, 1}, {-300, 1}}, 700},
        {"rounded to the nearest", {{3, 0.5f}}, 2},
        {"loud voices clip high", {{30000, 1}, {30000, 1}}, 32767},
        {"and low", {{-30000, 1}, {-30000, 1}}, -32768},
        {"a volume over one counts as one", {{1000, 4}}, 1000},
        {"a negative volume as zero", {{1000, -1}}, 0},
        {"not a number as zero", {{1000, std::numeric_limits<float>::quiet_NaN()}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceMixer mixer;
        for (const Voice& v : c.voices) ASSERT_NE(mixer.start(steady(v.level, 600), v.volume, false), 0u);
        // Past one block of the mixer, so every block is summed alike.
        EXPECT_EQ(mixed(mixer, 600), std::vector<std::int16_t>(600, c.heard));
    }
}

TEST(VoiceMixer, AOneShotEndsAndALoopWrapsAcrossMixes) {
    VoiceMixer mixer;
    std::vector<std::int16_t> ramp(300);
    std::iota(ramp.begin(), ramp.end(), std::int16_t{1});
    const VoiceId once = mixer.start(clipOf(ramp), 1, false);
    const VoiceId looped = mixer.start(clipOf({1000, 2000, 3000}), 1, true);

    std::vector<std::int16_t> heard;
    // Odd sizes, so the mixes end in the middle of the loop and of the mixer's blocks.
    for (const std::size_t frames : {7u, 290u, 301u}) {
        const auto part = mixed(mixer, frames);
        heard.insert(heard.end(), part.begin(), part.end());
    }
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const int expected = (i < ramp.size() ? ramp[i] : 0) + 1000 * static_cast<int>(i % 3 + 1);
        ASSERT_EQ(heard[i], expected) << "frame " << i;
    }
    EXPECT_FALSE(mixer.isPlaying(once)) << "ended at its last sample";
    EXPECT_TRUE(mixer.isPlaying(looped));
}

TEST(VoiceMixer, AVoiceStopsAndChangesVolumeFromTheNextMix) {
    VoiceMixer mixer;
    const VoiceId a = mixer.start(steady(1000, 10000), 1, true);
    const VoiceId b = mixer.start(steady(100, 10000), 1, true);
    EXPECT_EQ(mixed(mixer, 4), std::vector<std::int16_t>(4, 1100));
    mixer.setVolume(a, 0.25f);
    EXPECT_EQ(mixed(mixer, 4), std::vector<std::int16_t>(4, 350));
    mixer.stop(a);
    EXPECT_FALSE(mixer.isPlaying(a));
    EXPECT_EQ(mixed(mixer, 4), std::vector<std::int16_t>(4, 100));
    mixer.stop(a);
    mixer.setVolume(a, 1);
    EXPECT_EQ(mixed(mixer, 4), std::vector<std::int16_t>(4, 100)) << "a stopped voice stays stopped";
    EXPECT_TRUE(mixer.isPlaying(b));
}

TEST(VoiceMixer, SixteenVoicesAndIdsThatAreNeverReused) {
    VoiceMixer mixer;
    EXPECT_EQ(mixer.start(nullptr, 1, false), 0u);
    EXPECT_EQ(mixer.start(clipOf({}), 1, false), 0u) << "an empty clip";
    const VoiceId first = mixer.start(steady(1, 2), 1, false);
    for (std::size_t i = 1; i < VoiceMixer::kVoices; ++i) ASSERT_NE(mixer.start(steady(1, 10000), 1, true), 0u);
    EXPECT_EQ(mixer.start(steady(1, 10), 1, false), 0u) << "every voice busy";
    mixed(mixer, 2);
    ASSERT_FALSE(mixer.isPlaying(first));
    const VoiceId next = mixer.start(steady(1, 10), 1, false);
    ASSERT_NE(next, 0u) << "the ended voice is free again";
    EXPECT_NE(next, first);
    EXPECT_FALSE(mixer.isPlaying(first)) << "its old id does not name the new sound";
    EXPECT_FALSE(mixer.isPlaying(0));
}

// A sound asked for before its samples are made is late, never lost: it starts from its beginning in the
// first mix after it is made.
TEST(VoiceMixer, AClipNotMadeYetWaitsAndThenPlaysFromItsStart) {
    VoiceMixer mixer;
    const auto later = std::make_shared<SampledClip>("later", 3, [] { return std::vector<std::int16_t>{10, 20, 30}; });
    const VoiceId ready = mixer.start(steady(1, 10000), 1, true);
    const VoiceId waiting = mixer.start(later, 1, false);
    EXPECT_EQ(mixed(mixer, 4), std::vector<std::int16_t>(4, 1)) << "the others play on";
    EXPECT_TRUE(mixer.isPlaying(waiting));
    later->prepare();
    EXPECT_EQ(mixed(mixer, 4), (std::vector<std::int16_t>{11, 21, 31, 1}));
    EXPECT_FALSE(mixer.isPlaying(waiting));
    EXPECT_TRUE(mixer.isPlaying(ready));
}

// What the SDL device reads to know when it may close: the longest one-shot still to mix, or forever while
// a voice loops.
TEST(VoiceMixer, FramesLeftFollowTheLongestVoice) {
    VoiceMixer mixer;
    EXPECT_EQ(mixer.framesLeft(), 0u) << "nothing playing";
    const auto later = std::make_shared<SampledClip>("later", 900, [] { return std::vector<std::int16_t>(900, 1); });
    mixer.start(later, 1, false);
    mixer.start(steady(1, 500), 1, false);
    mixed(mixer, 100);
    EXPECT_EQ(mixer.framesLeft(), 900u) << "a clip not made yet counts whole";
    later->prepare();
    mixed(mixer, 100);
    EXPECT_EQ(mixer.framesLeft(), 800u);
    const VoiceId looped = mixer.start(steady(1, 50), 1, true);
    EXPECT_EQ(mixer.framesLeft(), VoiceMixer::kForever);
    mixer.stop(looped);
    mixed(mixer, 800);
    EXPECT_EQ(mixer.framesLeft(), 0u) << "every one-shot ended";
}

}  // namespace
}  // namespace vantoro::testing
