/*
 * Checks how sandbox ad settings are read, from JSON text with parseSandboxProfile and from disk
 * with loadSandboxProfile. Parsing gives back a profile together with an optional error, and after
 * an error the profile holds the defaults, so it can be used either way. Loading gives back only
 * the profile, with the same fallback. Expected values are mostly written as a
 * SandboxFormatProfile that names just the changed fields, which leaves the others at their
 * defaults.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/backends/sandbox_ads/sandbox_profile.h"

namespace vantoro {
namespace {

TEST(SandboxProfile, DefaultsInitialiseAfterAShortDelayAndFillEverything) {
    const SandboxProfile profile;
    for (const auto network : {AdNetworkKind::Velox, AdNetworkKind::AdColony, AdNetworkKind::Audience}) {
        const auto& n = profile.network(network);
        EXPECT_DOUBLE_EQ(n.init.delay, 0.3);
        EXPECT_FALSE(n.init.fail);
        for (const auto format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
            const auto& f = n.format(format);
            EXPECT_DOUBLE_EQ(f.fill, 1.0);
            // loadDelay is an optional, where an empty value means the load never answers, so it
            // is compared as a whole instead of with EXPECT_DOUBLE_EQ; 0.5 is exact in binary.
            EXPECT_EQ(f.loadDelay, 0.5);
            EXPECT_EQ(f.show, SandboxShow::Completed);
            EXPECT_DOUBLE_EQ(f.length, 5.0);
        }
    }
    EXPECT_EQ(profile.seed, 1u);
    // The default timeout depends on the format, 10 seconds for a banner and 30 for a rewarded ad,
    // so no single value could be checked inside the loop.
    EXPECT_DOUBLE_EQ(profile.network(AdNetworkKind::Velox).format(AdFormat::Banner).timeout, 10.0);
    EXPECT_DOUBLE_EQ(profile.network(AdNetworkKind::Velox).format(AdFormat::Rewarded).timeout, 30.0);
}

TEST(SandboxProfile, EmptyObjectIsTheDefault) {
    const auto result = parseSandboxProfile("{}", "p.json");
    // The message is evaluated only when the assertion fails, which is when the error is present,
    // so the dereference never meets an empty optional.
    ASSERT_FALSE(result.error) << *result.error;
    EXPECT_EQ(result.profile.network(AdNetworkKind::Audience).format(AdFormat::Interstitial), SandboxFormatProfile{});
}

TEST(SandboxProfile, EachKeyLandsWhereItBelongsAndLeavesTheRestAlone) {
    // Mixes the accepted spellings: fill takes a chance or a boolean, with false read as 0.0 and
    // true as 1.0, and loadDelay takes seconds or "never", which becomes an empty optional. Whole
    // numbers are accepted where seconds are expected.
    const auto result = parseSandboxProfile(R"({
        "seed": 42,
        "velox": { "init": { "delay": 1.5, "fail": true },
                   "rewarded": { "fill": 0.25, "loadDelay": "never", "timeout": 7, "show": "skipped" } },
        "adcolony": { "interstitial": { "fill": false, "loadDelay": 0, "show": "failed", "length": 12 } },
        "audience": { "banner": { "fill": true, "timeout": 3 } } })",
                                            "p.json");
    ASSERT_FALSE(result.error) << *result.error;
    const auto& p = result.profile;
    EXPECT_EQ(p.seed, 42u);

    const auto& velox = p.network(AdNetworkKind::Velox);
    EXPECT_DOUBLE_EQ(velox.init.delay, 1.5);
    EXPECT_TRUE(velox.init.fail);
    // Fields not named in the initialiser take the struct's defaults, so a key that spilled over
    // into length would show up here as well.
    EXPECT_EQ(
        velox.format(AdFormat::Rewarded),
        (SandboxFormatProfile{.fill = 0.25, .loadDelay = std::nullopt, .timeout = 7, .show = SandboxShow::Skipped}));
    EXPECT_EQ(velox.format(AdFormat::Interstitial), SandboxFormatProfile{});

    const auto& adcolony = p.network(AdNetworkKind::AdColony);
    // The failing init was set for velox alone; each network has its own settings, so this one
    // must still succeed.
    EXPECT_FALSE(adcolony.init.fail);
    EXPECT_EQ(adcolony.format(AdFormat::Interstitial),
              (SandboxFormatProfile{.fill = 0.0, .loadDelay = 0.0, .show = SandboxShow::Failed, .length = 12}));

    const auto& audience = p.network(AdNetworkKind::Audience);
    EXPECT_EQ(audience.format(AdFormat::Banner), (SandboxFormatProfile{.fill = 1.0, .timeout = 3}));
    EXPECT_DOUBLE_EQ(audience.init.delay, 0.3);
}

struct BadProfile {
    const char* text;
    const char* message;  // the whole error after the file name
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadProfile. Without it a failing case would be printed as raw bytes instead of its JSON text.
void PrintTo(const BadProfile& c, std::ostream* out) { *out << c.text; }

class SandboxProfileRejects : public testing::TestWithParam<BadProfile> {};

TEST_P(SandboxProfileRejects, WithAMessageNamingTheKeyAndFallsBackToTheDefault) {
    const auto result = parseSandboxProfile(GetParam().text, "ads.json");
    ASSERT_TRUE(result.error);
    // The prefix with the file name is added here once, so the table below holds only the part
    // that differs.
    EXPECT_EQ(*result.error, std::string("sandbox profile ads.json: ") + GetParam().message);
    EXPECT_EQ(result.profile.seed, 1u);
    EXPECT_EQ(result.profile.network(AdNetworkKind::Velox).format(AdFormat::Rewarded), SandboxFormatProfile{});
}

INSTANTIATE_TEST_SUITE_P(
    BadValues, SandboxProfileRejects,
    testing::Values(BadProfile{"{\n  \"seed\": 1,\n  \"velox\": { ]\n}", "line 3: not valid JSON"},
                    BadProfile{"", "line 1: not valid JSON"},
                    BadProfile{R"({"velox": {"init": {"delay": 1e400}}})", "a number is too large"},
                    BadProfile{"[1]", "expected an object at the top level"},
                    BadProfile{R"({"unity": {}})", "\"unity\": unknown key"},
                    BadProfile{R"({"velox": {"popup": {}}})", "\"velox.popup\": unknown key"},
                    BadProfile{R"({"velox": {"banner": {"loaddelay": 1}}})", "\"velox.banner.loaddelay\": unknown key"},
                    BadProfile{R"({"velox": 3})", "\"velox\": expected an object"},
                    BadProfile{R"({"seed": -1})", "\"seed\": expected a whole number, zero or more"},
                    BadProfile{R"({"seed": 1.5})", "\"seed\": expected a whole number, zero or more"},
                    BadProfile{R"({"adcolony": {"init": {"fail": "yes"}}})",
                               "\"adcolony.init.fail\": expected true or false"},
                    BadProfile{R"({"adcolony": {"init": {"delay": -0.1}}})",
                               "\"adcolony.init.delay\": expected zero or more seconds"},
                    BadProfile{R"({"audience": {"rewarded": {"fill": 1.5}}})",
                               "\"audience.rewarded.fill\": expected true, false or a chance between 0 and 1"},
                    BadProfile{R"({"audience": {"rewarded": {"fill": "often"}}})",
                               "\"audience.rewarded.fill\": expected true, false or a chance between 0 and 1"},
                    BadProfile{R"({"velox": {"interstitial": {"loadDelay": "later"}}})",
                               "\"velox.interstitial.loadDelay\": expected a number of seconds or \"never\""},
                    BadProfile{R"({"velox": {"interstitial": {"timeout": 0}}})",
                               "\"velox.interstitial.timeout\": expected more than zero seconds"},
                    BadProfile{R"({"velox": {"interstitial": {"show": "closed"}}})",
                               "\"velox.interstitial.show\": expected \"completed\", \"skipped\" or \"failed\""},
                    BadProfile{R"({"velox": {"rewarded": {"length": null}}})",
                               "\"velox.rewarded.length\": expected a number of seconds"}));

TEST(SandboxProfile, LoadingAMissingOrBadFileGivesTheDefault) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("vantoro_sandbox_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto good = dir / "good.json";
    const auto bad = dir / "bad.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded below.
    std::ofstream(good) << R"({"seed": 9, "velox": {"rewarded": {"show": "skipped"}}})";
    std::ofstream(bad) << R"({"seed": 9, "velox": {"rewarded": {"show": 3}}})";

    EXPECT_EQ(loadSandboxProfile(good.string()).seed, 9u);
    EXPECT_EQ(loadSandboxProfile(good.string()).network(AdNetworkKind::Velox).format(AdFormat::Rewarded).show,
              SandboxShow::Skipped);
    // The seed of 9 in this file is valid, but the wrong "show" rejects the whole file, so the
    // default 1 comes back rather than a half-applied profile.
    EXPECT_EQ(loadSandboxProfile(bad.string()).seed, 1u);
    EXPECT_EQ(loadSandboxProfile((dir / "missing.json").string()).seed, 1u);
    // The checks above are EXPECTs, which carry on after a failure, so a failed comparison does
    // not leave the directory behind.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vantoro
