// The sound singleton of the scene "game", the match's own sounds, and the synthesised clips.
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "common/preferences.h"
#include "game/sound_controller.h"
#include "match_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/voice_mixer.h"
#include "scenes/sound_bank.h"

namespace vantoro::game_test {
namespace {

using Play = RecordingAudioDevice::Play;

// Gives copies of the recorded plays of one clip, in the order they were recorded. A copy keeps
// the volume it had when taken, so a test that expects a later change has to ask again.
std::vector<Play> playsOf(MatchFixture& m, std::string_view clip) {
    std::vector<Play> out;
    for (const auto& p : m.backend.recordedAudio().plays())
        if (p.clip == clip) out.push_back(p);
    return out;
}

// With two sources the rule is the first free one, or the last when none is free. The recorded
// volume shows which source played, because each source has its own.
TEST(SoundController, EffectsTakeTheFirstSourceThatIsFree) {
    MatchFixture m;
    SoundController* sounds = SoundController::Static;
    ASSERT_NE(sounds, nullptr);
    ASSERT_EQ(sounds->audioSources.size(), 2u);
    // Told apart by their volumes.
    sounds->audioSources[0]->setVolume(1.0f);
    sounds->audioSources[1]->setVolume(0.5f);
    m.backend.recordedAudio().clear();

    // No frame is stepped between the three calls, so no earlier sound can end and free its
    // source.
    sounds->btnSound();
    sounds->btnSound();
    sounds->btnSound();
    auto heard = playsOf(m, "button");
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(heard[0].volume, 1.0f) << "nothing plays: source 0";
    EXPECT_FLOAT_EQ(heard[1].volume, 0.5f) << "source 0 busy: source 1";
    EXPECT_FLOAT_EQ(heard[2].volume, 0.5f) << "source 0 still busy: source 1 again, on top";

    // Stepping frames lets the button clip run out on source 0. The click that follows must then
    // return to volume 1.0, which shows that the search starts from source 0 each time.
    ASSERT_TRUE(m.stepUntil([&] { return !sounds->audioSources[0]->isPlaying(); }, 120));
    sounds->PlayClickSound();
    ASSERT_EQ(playsOf(m, "click").size(), 1u);
    EXPECT_FLOAT_EQ(playsOf(m, "click")[0].volume, 1.0f);
}

// Clearing the record before each call makes the count of one mean that the operation played its
// own clip and nothing beside it.
TEST(SoundController, EveryOperationPlaysItsOwnClip) {
    MatchFixture m;
    SoundController& s = *SoundController::Static;
    const std::pair<void (SoundController::*)(), const char*> operations[] = {
        {&SoundController::PlayScoreIncrease, "score_increase"},
        {&SoundController::PlayBallUp, "ball_up"},
        {&SoundController::Playpowersound, "power"},
        {&SoundController::PlayGameOver, "game_over"},
        {&SoundController::PlayBulbBrokenSound, "bulb_broken"},
        {&SoundController::PlayClickSound, "click"},
        {&SoundController::PlayElecricalShocksound, "electrical_shock"},
        {&SoundController::btnSound, "button"},
    };
    // A new effect of the controller needs its own row in the table above, since only listed
    // operations are called here.
    for (const auto& [operation, clip] : operations) {
        m.backend.recordedAudio().clear();
        (s.*operation)();
        ASSERT_EQ(m.backend.recordedAudio().plays().size(), 1u) << clip;
        EXPECT_EQ(m.backend.recordedAudio().plays()[0].clip, clip);
    }
}

// Time passes both before and after the further effects, so neither waiting nor a later sound may
// bring the music back.
TEST(SoundController, AfterTheGameOverClipTheMusicStaysSilent) {
    MatchFixture m;
    SoundController& s = *SoundController::Static;
    // This copy holds the volume at the start of the scene; the check for silence further down
    // reads the record afresh.
    const auto music = playsOf(m, "background_loop");
    ASSERT_EQ(music.size(), 1u) << "the music starts with the scene";
    EXPECT_TRUE(music[0].loop);
    EXPECT_GT(music[0].volume, 0);

    s.PlayGameOver();
    m.step(120);
    s.btnSound();
    s.PlayScoreIncrease();
    m.step(60);
    // Silence is checked at the source and again in what the device recorded. The count of one for
    // the loop then shows that it was not started a second time either.
    EXPECT_FLOAT_EQ(s.bgAudio->volume(), 0);
    EXPECT_FLOAT_EQ(playsOf(m, "background_loop")[0].volume, 0);
    EXPECT_EQ(playsOf(m, "background_loop").size(), 1u);
    EXPECT_EQ(playsOf(m, "game_over").size(), 1u);
}

// `--mute` lasts for the test only.
class MutedForRun {
public:
    // The flag is global to the process, so the destructor resets it even when a failed ASSERT
    // leaves the test early. Copying is deleted because the end of one copy would lift the mute
    // while another still stood for it.
    MutedForRun() { preferences::setMutedForRun(true); }
    ~MutedForRun() { preferences::setMutedForRun(false); }
    MutedForRun(const MutedForRun&) = delete;
    MutedForRun& operator=(const MutedForRun&) = delete;
};

// Each way of silencing, turned on in the middle of a match and off again: the next effect and the music
// follow in the same frame, and the other switch's sound carries on.
TEST(SoundController, TheSwitchesSilenceAndResumeAtOnce) {
    struct Case {
        const char* what;
        // Called with true to silence and with false to let the sound return.
        std::function<void(Settings&, bool)> silence;
        bool effects;  // what the switch governs
        bool music;
        bool stored;  // whether the switch is a stored one
    };
    // Lives outside the lambda, which holds it by reference, so the mute lasts from the call that
    // silences to the call that resumes. Assigning nullptr destroys the guard and lifts the mute.
    std::unique_ptr<MutedForRun> muted;
    const Case cases[] = {
        {"sound effects off", [](Settings& s, bool off) { s.setInt(preferences::kSoundEffects, off ? 0 : 1); }, true,
         false, true},
        {"music off", [](Settings& s, bool off) { s.setInt(preferences::kMusic, off ? 0 : 1); }, false, true, true},
        {"--mute", [&muted](Settings&, bool off) { muted = off ? std::make_unique<MutedForRun>() : nullptr; }, true,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchFixture m;
        SoundController& s = *SoundController::Static;
        ASSERT_TRUE(s.bgAudio->isPlaying());
        // Drops the music's start from the record, so that a loop found later can only be a
        // restart.
        m.backend.recordedAudio().clear();

        c.silence(m.settings, true);
        s.btnSound();
        // The effect is checked without a step, as the switch must count at the moment of the
        // call. The music is given one frame to follow.
        EXPECT_EQ(playsOf(m, "button").size(), c.effects ? 0u : 1u);
        m.step();
        EXPECT_EQ(s.bgAudio->isPlaying(), !c.music);
        m.drop(0);
        EXPECT_EQ(playsOf(m, "click").size(), c.effects ? 0u : 1u) << "the match's own effects too";

        c.silence(m.settings, false);
        s.btnSound();
        // The count includes the first press: with effects silenced it goes from 0 to 1, with only
        // the music off from 1 to 2.
        EXPECT_EQ(playsOf(m, "button").size(), c.effects ? 1u : 2u);
        m.step();
        EXPECT_TRUE(s.bgAudio->isPlaying());
        // A count of 0 for the sound effects switch shows that the music ran on without being
        // stopped and started again.
        EXPECT_EQ(playsOf(m, "background_loop").size(), c.music ? 1u : 0u) << "the music starts again";
        if (c.music) {
            EXPECT_TRUE(playsOf(m, "background_loop")[0].loop);
        }
        if (!c.stored) {
            EXPECT_FALSE(m.settings.hasKey(preferences::kSoundEffects)) << "--mute stores nothing";
            EXPECT_FALSE(m.settings.hasKey(preferences::kMusic));
        }
    }
}

// The setting is written through configure because the fixture brings up the scene itself; setting
// it afterwards would test switching off instead.
TEST(SoundController, MusicSwitchedOffBeforeTheSceneNeverStarts) {
    MatchFixture m({.configure = [](GameController& c) { c.engine().settings().setInt(preferences::kMusic, 0); }});
    m.step(30);
    EXPECT_TRUE(playsOf(m, "background_loop").empty());
    EXPECT_FALSE(SoundController::Static->bgAudio->isPlaying());
}

// The new scene has only a camera, so nothing in it can set the singleton again. No frame is
// stepped after the load, so the pointer must already be cleared when loadScene returns.
TEST(SoundController, TheSingletonGoesWithItsScene) {
    MatchFixture m;
    m.engine.registerScene("silent", [](Engine& e) { e.createObject("Main Camera").addComponent<Camera>(); });
    ASSERT_NE(SoundController::Static, nullptr);
    m.engine.loadScene("silent");
    EXPECT_EQ(SoundController::Static, nullptr);
}

// Three rounds put three stones of one side in column 0 and three of the other in column 1. The
// seventh stone completes four in column 0, so it must give both its own click and the jingle.
TEST(MatchSounds, EachLandingClicksAndTheEndPlaysTheJingleOnce) {
    MatchFixture m;
    for (int i = 0; i < 3; ++i) {
        m.drop(0);
        m.drop(1);
    }
    EXPECT_EQ(playsOf(m, "click").size(), 6u);
    EXPECT_TRUE(playsOf(m, "game_over").empty());
    m.drop(0);
    ASSERT_TRUE(GameController::gameComplete);
    // Half a minute of nothing would prove no more: these 30 frames are there to catch a jingle
    // that is started again on every frame after the end.
    m.step(30);
    EXPECT_EQ(playsOf(m, "click").size(), 7u);
    EXPECT_EQ(playsOf(m, "game_over").size(), 1u);
    EXPECT_FLOAT_EQ(playsOf(m, "background_loop")[0].volume, 0) << "the music stops for the jingle";
}

// The whole clip, made first if need be.
std::vector<std::int16_t> samplesOf(const AudioClip& clip) {
    // Preparing comes first, so that the samples exist before they are counted and read.
    clip->prepare();
    std::vector<std::int16_t> samples(clip->frames());
    clip->read(0, samples);
    return samples;
}

TEST(SoundBank, ClipsAreShortCleanAndDistinct) {
    const SoundBank& bank = soundBank();
    const AudioClip effects[] = {bank.click,      bank.ballUp,          bank.scoreIncrease, bank.gameOver,
                                 bank.bulbBroken, bank.electricalShock, bank.power,         bank.button};
    std::set<std::string> names;
    for (const AudioClip& clip : effects) {
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->name());
        names.insert(clip->name());
        const auto samples = samplesOf(clip);
        EXPECT_GE(clip->duration(), 0.05f);
        EXPECT_LE(clip->duration(), 1.0f);
        int peak = 0;
        // Widening to int before abs keeps the lowest sample, -32768, in range, as its positive
        // value does not fit in 16 bits.
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 10000) << "audible";
        EXPECT_LT(peak, 32000) << "no clipping";
        // Starting and ending at rest: no click at either end.
        EXPECT_LT(std::abs(samples.front()), 300);
        EXPECT_LT(std::abs(samples.back()), 300);
    }
    // A set drops duplicates, so eight names mean that no two effects share one.
    EXPECT_EQ(names.size(), 8u);
    // Comparing addresses shows that a second call returns the same bank and not an equal one.
    EXPECT_EQ(&soundBank(), &bank) << "made once and shared";
}

// FNV-1a over the samples' bytes, low byte first.
std::uint64_t checksumOf(const std::vector<std::int16_t>& samples) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::int16_t sample : samples) {
        // The unsigned cast gives a negative sample a fixed pair of bytes: -2 becomes 0xfffe and
        // is hashed as 0xfe, then 0xff. The products wrap modulo 2^64, which unsigned arithmetic
        // defines and the hash relies on.
        const auto bits = static_cast<std::uint16_t>(sample);
        hash = (hash ^ (bits & 0xffu)) * 1099511628211ull;
        hash = (hash ^ (bits >> 8)) * 1099511628211ull;
    }
    return hash;
}

// Taken from the synthesis as it first shipped: any change to how a clip is made must leave it sample for
// sample the same.
TEST(SoundBank, EveryClipIsTheSameSampleForSample) {
    struct Expected {
        const char* name;
        std::size_t samples;
        std::uint64_t checksum;
        // Single samples beside the checksum, which by itself gives no hint of where a clip
        // differs. For "click" they are s[1764] and s[2646] of 5292.
        std::int16_t atAThird;
        std::int16_t atHalf;
    };
    // Rows pair by index with the clips below, so both lists must keep the same order; the name
    // check reports a mismatch.
    const Expected expected[] = {
        {"click", 5292, 0x310881cd872f3cd5ull, -986, -1268},
        {"ball_up", 7938, 0x553a7cad7e58575dull, 11830, 6805},
        {"score_increase", 14112, 0x1833dc978b7460a1ull, -4606, -9213},
        {"game_over", 41895, 0x786ddee0555c3b06ull, -1517, -6512},
        {"bulb_broken", 12348, 0x587767b9b14759d0ull, -78, 519},
        {"electrical_shock", 14994, 0xff4996abb56e8debull, 2357, -5005},
        {"power", 19404, 0x16b4f06c873d0d8cull, 965, 8863},
        {"button", 3969, 0x615ad8a492ff4712ull, -5913, 3792},
        {"background_loop", 262144, 0x5da9bfaeea9e8426ull, 2591, 0},
    };
    const SoundBank& bank = soundBank();
    const AudioClip clips[] = {bank.click,    bank.ballUp,     bank.scoreIncrease,
                               bank.gameOver, bank.bulbBroken, bank.electricalShock,
                               bank.power,    bank.button,     bank.backgroundLoop};
    ASSERT_EQ(std::size(clips), std::size(expected));
    for (std::size_t i = 0; i < std::size(clips); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        const auto s = samplesOf(clips[i]);
        EXPECT_EQ(clips[i]->name(), e.name);
        // The length has to match before the two samples are indexed, so this one ends the test.
        ASSERT_EQ(s.size(), e.samples);
        EXPECT_EQ(s[s.size() / 3], e.atAThird);
        EXPECT_EQ(s[s.size() / 2], e.atHalf);
        EXPECT_EQ(checksumOf(s), e.checksum);
    }
}

TEST(SoundBank, TheMusicLoopsSeamlesslyAndQuietly) {
    const AudioClip& loop = soundBank().backgroundLoop;
    ASSERT_TRUE(loop);
    EXPECT_GE(loop->duration(), 2.0f);
    int peak = 0;
    int largestStep = 0;
    const auto s = samplesOf(loop);
    for (std::size_t i = 0; i < s.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    // Writing the bound as i + 1 keeps the last pair inside the clip, and also avoids the wrap of
    // size() - 1 on an empty one.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i + 1] - s[i]));
    // The limit works out at 13106, four tenths of full scale.
    EXPECT_LT(peak, 32767 * 4 / 10) << "a soft bed under the effects";
    EXPECT_GT(peak, 3000);
    // The wrap from the last sample to the first is no bigger a step than the music takes anywhere else.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    EXPECT_LT(largestStep, 800);
}

// The music is widened as it plays, in whatever pieces the device asks for: played through the mixer in
// pieces that end anywhere, across its wrap, it is the loop sample for sample.
TEST(SoundBank, TheMusicPlayedInPiecesIsTheLoopOverAndOver) {
    const AudioClip& loop = soundBank().backgroundLoop;
    const auto whole = samplesOf(loop);
    VoiceMixer mixer;
    // Full volume leaves the samples unscaled, so the comparison below can be exact.
    ASSERT_NE(mixer.start(loop, 1, true), 0u);
    // The piece does not divide the loop: 64 pieces cover 261952 of its 262144 samples, so the
    // 65th takes the last 192 and goes on with 3901 from the start.
    constexpr std::size_t kPiece = 4093;
    std::vector<std::int16_t> stereo(2 * kPiece);
    std::size_t at = 0;
    // Going three pieces past the end makes sure that the wrap and the music after it are both
    // compared.
    while (at < whole.size() + 3 * kPiece) {
        mixer.mix(stereo);
        // Frames are interleaved, so frame i starts at 2 * i. The position runs on across pieces,
        // and the remainder brings it back to the start: 262144 is compared with whole[0].
        for (std::size_t i = 0; i < kPiece; ++i, ++at) ASSERT_EQ(stereo[2 * i], whole[at % whole.size()]) << at;
    }
}

}  // namespace
}  // namespace vantoro::game_test
