/*
 * Drives SdlAudioDevice on SDL's dummy driver, and once on a driver that does not exist, from
 * playing and stopping voices to closing when quiet and being destroyed. The driver is chosen
 * through the environment, which the whole process shares, so each test sets it before building
 * its device. ThreadJobs is declared ahead of the device and therefore outlives it. Where timing
 * matters, tests wait on HeardClip or on the device's own wait calls instead of sleeping.
 */
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/desktop/thread_jobs.h"
#include "platform/backends/sdl/sdl_audio_device.h"
#include "platform/support/engine_fixture.h"

using namespace vantoro;
using namespace vantoro::testing;

namespace {

// The sample count is the rate times the length, cut to a whole number, so tone(0) is a clip with
// no samples. The level is a constant 1000, which is not silence.
AudioClip tone(double seconds) {
    return std::make_shared<SampledClip>(
        "tone", std::vector<std::int16_t>(static_cast<std::size_t>(kAudioRate * seconds), 1000));
}

// Only a guard against a hang: every wait returns as soon as what it waits for happens.
constexpr std::chrono::milliseconds kBound{10000};

// Counts the frames the mixer reads from it, so a test can wait until the callback has had all of it.
class HeardClip final : public AudioClipData {
public:
    // Prepared at once, as there is nothing to build: read() fills in the samples itself and
    // make() stays empty.
    explicit HeardClip(std::size_t frames) : AudioClipData("heard", frames) { prepare(); }

    // The position is ignored because the level is the same everywhere; only the number of frames
    // asked for is counted. The lock is released before the notify, so a woken waiter does not
    // have to block on it again.
    void read(std::size_t, std::span<std::int16_t> out) const override {
        std::fill(out.begin(), out.end(), std::int16_t{1000});
        {
            const std::lock_guard guard(lock_);
            read_ += out.size();
        }
        grew_.notify_all();
    }
    // The condition is tested before sleeping, so frames read before this call count too. It uses
    // >= because a block may pass the end and a looping voice keeps reading. False means kBound
    // ran out.
    [[nodiscard]] bool waitUntilHeard() const {
        std::unique_lock guard(lock_);
        return grew_.wait_for(guard, kBound, [this] { return read_ >= frames(); });
    }

protected:
    void make() const override {}

private:
    // Guards read_, which the reading side and the waiting test both touch. The three members are
    // mutable because read() and waitUntilHeard() are const.
    mutable std::mutex lock_;
    mutable std::condition_variable grew_;
    mutable std::size_t read_ = 0;
};

}  // namespace

TEST(SdlAudio, VoicesPlayChangeVolumeAndStop) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ThreadJobs jobs;
    SdlAudioDevice device(jobs);
    ASSERT_TRUE(device.hasSound());
    // Five seconds keeps the unlooped voice from ending by itself during the checks, so its later
    // false from isPlaying is the work of stop().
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
    // The id is stale by now. Stopping it again or changing its volume must do no harm; there is
    // nothing to assert beyond getting through.
    device.stop(once);
    device.setVolume(once, 1.f);
}

TEST(SdlAudio, WhatCannotPlayReturnsNoVoice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ThreadJobs jobs;
    SdlAudioDevice device(jobs);
    ASSERT_TRUE(device.hasSound());
    EXPECT_EQ(device.play(nullptr, 1.f, false), 0u);
    EXPECT_EQ(device.play(tone(0), 1.f, false), 0u) << "an empty clip";
    const AudioClip clip = tone(5);
    // The clips are long enough to hold their voices through the loop. All 16 must succeed, which
    // also shows that the two refusals above used up no voice.
    for (int i = 0; i < 16; ++i) ASSERT_NE(device.play(clip, 1.f, false), 0u) << "voice " << i;
    EXPECT_EQ(device.play(clip, 1.f, false), 0u) << "all 16 voices are busy";
    // 0 is what play() returns on refusal, so it must not pass for a voice.
    EXPECT_FALSE(device.isPlaying(0));
}

// Playing a clip that is not made yet takes its voice at once; the clip is made off the caller's thread.
TEST(SdlAudio, AClipNotMadeYetTakesItsVoiceAndGetsMade) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Declared outside the block so that it can still be asked whether it is ready after the
    // device and its jobs are gone.
    const auto clip = std::make_shared<SampledClip>("later", 4410, [] { return std::vector<std::int16_t>(4410, 500); });
    {
        ThreadJobs jobs;
        SdlAudioDevice device(jobs);
        ASSERT_TRUE(device.hasSound());
        // Looping rules out the voice having simply run through its 4410 frames before isPlaying
        // is asked.
        const VoiceId voice = device.play(clip, 1.f, true);
        ASSERT_NE(voice, 0u);
        EXPECT_TRUE(device.isPlaying(voice)) << "waiting for its samples, not dropped";
    }
    EXPECT_TRUE(clip->ready()) << "the device made what it was asked to play before it closed";
}

TEST(SdlAudio, WithoutASoundDeviceItIsSilentAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Has to be in place before the device is built, or the line logged while opening would be
    // missed.
    LogCapture log;
    ThreadJobs jobs;
    SdlAudioDevice device(jobs);
    EXPECT_FALSE(device.hasSound());
    ASSERT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_NE(log.text().find("playing silently"), std::string::npos) << log.text();
    const VoiceId v = device.play(tone(1), 1.f, true);
    EXPECT_NE(v, 0u) << "accepted, like any silent device";
    device.setVolume(v, 0.5f);
    device.stop(v);
    EXPECT_FALSE(device.isPlaying(v));
}

// With no grace period the device closes as soon as nothing sounds, and the next voice opens it again.
TEST(SdlAudio, ClosesWhenQuietAndReopensForTheNextVoice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ThreadJobs jobs;
    SdlAudioDevice device(jobs, std::chrono::milliseconds(0));
    ASSERT_TRUE(device.hasSound());
    // Waiting for the close first makes the next play() go through reopening, not through the
    // output opened at the start.
    EXPECT_TRUE(device.waitForOutput(false, kBound)) << "nothing asked to play yet";

    const auto once = std::make_shared<HeardClip>(2000);
    ASSERT_NE(device.play(once, 1.f, false), 0u);
    EXPECT_TRUE(once->waitUntilHeard()) << "the voice reopened the device and reached the callback";
    EXPECT_TRUE(device.waitForOutput(false, kBound)) << "closed again once it ended";

    const auto looped = std::make_shared<HeardClip>(500);
    const VoiceId music = device.play(looped, 1.f, true);
    ASSERT_NE(music, 0u);
    EXPECT_TRUE(looped->waitUntilHeard());
    EXPECT_TRUE(device.waitForOutput(true, kBound)) << "open while a voice loops";
    EXPECT_TRUE(device.isPlaying(music));
    // A looping voice does not end by itself, so the close that follows depends on this stop.
    device.stop(music);
    EXPECT_TRUE(device.waitForOutput(false, kBound)) << "closed once the loop stopped";
}

// Each voice is asked for as the device begins to close (SDL takes a while to stop its thread): none is lost.
TEST(SdlAudio, AVoiceStartedWhileTheDeviceClosesIsHeard) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ThreadJobs jobs;
    SdlAudioDevice device(jobs, std::chrono::milliseconds(0));
    ASSERT_TRUE(device.hasSound());
    // The first closing comes from the device starting out quiet. Each later one follows the end
    // of the previous round's 300-frame clip, so the count rises by one a round. A lost voice
    // shows up as a timeout in waitUntilHeard.
    for (std::uint64_t closing = 1; closing <= 4; ++closing) {
        ASSERT_TRUE(device.waitForClosings(closing, kBound)) << "closing " << closing;
        const auto clip = std::make_shared<HeardClip>(300);
        ASSERT_NE(device.play(clip, 1.f, false), 0u) << "voice " << closing;
        ASSERT_TRUE(clip->waitUntilHeard()) << "voice " << closing;
    }
}

// The device goes cleanly from every state, its switching thread included (ASan and TSan watch this).
TEST(SdlAudio, GoesCleanlyWhetherOpenClosedOrSwitching) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    using std::chrono::milliseconds;
    // closedFirst waits for the output to close before going on. Without it, and with no grace,
    // the destructor may run while the device is still switching, which is what the last row is
    // after.
    struct Case {
        const char* what;
        milliseconds grace;
        bool closedFirst;
        bool play;
        bool loop;
    };
    const Case cases[] = {
        {"open, a voice looping", SdlAudioDevice::kQuietGrace, false, true, true},
        {"closed", milliseconds(0), true, false, false},
        {"a voice just asked for while closed", milliseconds(0), true, true, false},
        {"just found silent", milliseconds(0), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case and kept outside the block, so ready() tells what this device
        // did before it went.
        const auto clip =
            std::make_shared<SampledClip>("later", 4410, [] { return std::vector<std::int16_t>(4410, 500); });
        {
            ThreadJobs jobs;
            SdlAudioDevice device(jobs, c.grace);
            ASSERT_TRUE(device.hasSound());
            if (c.closedFirst) {
                ASSERT_TRUE(device.waitForOutput(false, kBound));
            }
            if (c.play) {
                ASSERT_NE(device.play(clip, 1.f, c.loop), 0u);
            }
        }
        // Rows that play nothing expect false: the clip must stay unmade when it was not asked
        // for.
        EXPECT_EQ(clip->ready(), c.play) << "what was asked to play is made before the device goes";
    }
}
