/*
 * Plays silent clips through one AudioSource and compares what the source says of itself with what
 * the fixture's recording backend was handed. The tests move time on with frames, so each check
 * falls at a known point of a clip. The volume cases look at both the stored value and the product
 * sent out.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

AudioClip clipOf(const char* name, float seconds) {
    return std::make_shared<SampledClip>(
        name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * static_cast<float>(kAudioRate))));
}

class AudioSourceTest : public EngineTest {
protected:
    AudioSource& source = engine.createObject("SoundController").addComponent<AudioSource>();
};

TEST_F(AudioSourceTest, IsPlayingFollowsOneShotsByTheEngineClock) {
    EXPECT_FALSE(source.isPlaying());
    source.playOneShot(clipOf("drop", 0.5f));
    EXPECT_TRUE(source.isPlaying());
    frames(29);
    EXPECT_TRUE(source.isPlaying());
    frames(2);
    EXPECT_FALSE(source.isPlaying());

    source.playOneShot(clipOf("win", 1.0f));
    // At sixty frames a second the longer clip ends 60 frames after its start: 15 + 40 = 55 is
    // still inside it, 65 is past it.
    frames(15);
    source.playOneShot(clipOf("click", 0.1f));
    frames(40);
    EXPECT_TRUE(source.isPlaying()) << "a short clip does not cut the longer one's time";
    frames(10);
    EXPECT_FALSE(source.isPlaying());

    source.playOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    // Three clips were played; the null one adds no record.
    EXPECT_EQ(backend.recordedAudio().plays().size(), 3u);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndScalesOneShots) {
    struct Case {
        float set;
        float volume;
        float scale;
        float played;
    };
    // The product is limited too: 0.5 at scale 3 would be 1.5 and is played at 1.
    const Case cases[] = {
        {-1, 0, 1, 0}, {0.3f, 0.3f, 1, 0.3f}, {2, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 0.25f}, {0.5f, 0.5f, 3, 1}};
    for (const auto& c : cases) {
        source.setVolume(c.set);
        EXPECT_FLOAT_EQ(source.volume(), c.volume) << c.set;
        source.playOneShot(clipOf("drop", 0.2f), c.scale);
        EXPECT_FLOAT_EQ(backend.recordedAudio().plays().back().volume, c.played) << c.set << " x " << c.scale;
    }
}

}  // namespace
}  // namespace vantoro::testing
