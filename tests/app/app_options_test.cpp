/*
 * Runs command lines through parseCommandLine and checks either the options that come out or the
 * refusal: exit code 2, no options, and a message on stderr. Most tests walk a table of cases, and
 * parse() supplies the program name for each. A value can also come from an environment variable
 * or from config.json, so the fixture points XDG_CONFIG_HOME at a folder of its own, and write()
 * replaces the file there before a parse. The environment belongs to the whole process: a variable
 * has to be set before the parse and removed after it, or it would leak into the next case.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app_options.h"
#include "platform/backends/sdl/renderer_choice.h"

using namespace vantoro;
using ::testing::HasSubstr;

namespace {
// Puts the program name in front, as argv[0] is not an option. The vector is taken by value, so
// the insertion does not alter the row of the calling table.
ParseResult parse(std::vector<const char*> args) {
    args.insert(args.begin(), "vantoro");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

// A config.json of the test's own, and the message a refused command line leaves on stderr.
class AppOptionsConfigFile : public ::testing::Test {
protected:
    AppOptionsConfigFile() {
        std::filesystem::create_directories(dir_ / "vantoro");
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after the setenv below.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfigHome_ = old;
        ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    }
    ~AppOptionsConfigFile() override {
        // A variable that was set gets its old value back; one that was not set is removed, since
        // an empty value is not the same as none.
        if (oldConfigHome_)
            ::setenv("XDG_CONFIG_HOME", oldConfigHome_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(dir_);
    }

    // Opening the stream truncates the file, so nothing of the previous case remains. The
    // temporary stream closes at the end of the statement, which puts the text on disk before the
    // next parse reads it.
    void write(const std::string& json) const { std::ofstream(dir_ / "vantoro" / "config.json") << json; }

    // Captures stderr around the parse alone and hands it out through message, which is
    // overwritten by each call. An accepted command line goes through the same path, so its output
    // can be shown when a check fails.
    ParseResult parseTelling(std::vector<const char*> args, std::string& message) const {
        ::testing::internal::CaptureStderr();
        auto r = parse(std::move(args));
        message = ::testing::internal::GetCapturedStderr();
        return r;
    }

private:
    // The process id keeps test processes running at the same time from writing each other's
    // config.json or deleting it.
    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("vantoro-config-" + std::to_string(::getpid()));
    std::optional<std::string> oldConfigHome_;
};
}  // namespace

TEST(AppOptions, ReadsTheAutomationFlags) {
    const auto r = parse({"--headless", "--seed", "7", "--fixed-dt", "0.02", "--size", "1280x720", "--scene", "game",
                          "--players", "2", "--names", "Ann,Zoë", "--frames", "10", "--screenshot", "a.png"});
    // An assertion rather than an expectation: the lines below dereference the options, which a
    // refused command line does not have.
    ASSERT_TRUE(r.options);
    const AppOptions& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.fixedDt, 0.02);
    EXPECT_EQ(o.size, (Size{1280, 720}));
    EXPECT_EQ(o.scene, "game");
    EXPECT_EQ(o.players, 2);
    ASSERT_TRUE(o.names);
    EXPECT_EQ((*o.names)[1], "Zoë");
    EXPECT_EQ(o.frames, 10u);
}

TEST(AppOptions, MuteIsForTheRunAndListedInTheHelp) {
    EXPECT_FALSE(parse({}).options->mute);
    EXPECT_TRUE(parse({"--mute"}).options->mute);
    ::testing::internal::CaptureStdout();
    // Help is no error: it ends with code 0 and its text goes to stdout, whereas refusals use 2
    // and stderr.
    EXPECT_EQ(parse({"--help"}).exitCode, 0);
    const std::string help = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(help.find("--mute"), std::string::npos);
    EXPECT_NE(help.find("Silence sound effects and music for this run, without storing"), std::string::npos) << help;
}

TEST(AppOptions, NamesMayBeEmpty) {
    // The comma alone separates two names, both empty. A value without a comma, such as "solo", is
    // refused in the table of bad arguments.
    const auto r = parse({"--names", ","});
    ASSERT_TRUE(r.options);
    EXPECT_EQ((*r.options->names)[0], "");
    EXPECT_EQ((*r.options->names)[1], "");
}

TEST(AppOptions, BadArgumentsExitWithTwo) {
    // Some rows fail on form although the number would fit: "1e-3" is refused while "0.02" is
    // taken, and ".5" while "0.5" is taken. Others sit just past an edge, such as a density of
    // 4.01 where 4 is allowed.
    const std::vector<std::vector<const char*>> cases = {
        {"--size", "800"},
        {"--size", "0x480"},
        {"--size", "800x-1"},
        {"--size", "99999x2"},
        {"--size", "12x12x"},
        {"--players", "3"},
        {"--names", "solo"},
        {"--seed", "abc"},
        {"--fixed-dt", "0"},
        {"--frames", "-4"},
        {"--bogus"},
        {"--scene"},
        // Out of range or not a plain number: refused naming the flag, never wrapped or rounded.
        {"--frames", "99999999999999999999"},
        {"--seed", "1000000000000000000000000"},
        {"--seed", "-1"},
        {"--fixed-dt", "nan"},
        {"--fixed-dt", "inf"},
        {"--fixed-dt", "1e-3"},
        {"--fixed-dt", "2"},
        {"--density", "0.4"},
        {"--density", "4.01"},
        {"--density", "abc"},
        {"--density", "nan"},
        {"--density", "-1"},
        {"--density", "2x"},
        {"--density", ".5"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        const auto r = parse(c);
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(r.options) << c[0] << " " << (c.size() > 1 ? c[1] : "");
        EXPECT_EQ(r.exitCode, 2) << c[0];
        // Rows with a value must have their flag named in the message. For the flags given alone,
        // the exit code and the absent options are what is checked.
        if (c.size() > 1) {
            EXPECT_NE(message.find(c[0]), std::string::npos) << message;
        }
    }
}

TEST(AppOptions, TheEdgesOfEachNumbersRangeAreTaken) {
    // 18446744073709551615 is 2^64 - 1, the largest seed that fits in 64 bits. The density of 0.5
    // and the step of 1 are taken where the table above refuses 0.4 and 2.
    const auto r = parse({"--seed", "18446744073709551615", "--frames", "0", "--fixed-dt", "1", "--density", "0.5"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->seed, 18446744073709551615u);
    EXPECT_EQ(r.options->frames, 0u);
    EXPECT_EQ(r.options->fixedDt, 1.0);
    EXPECT_EQ(r.options->density, 0.5f);
    EXPECT_EQ(parse({"--density", "4"}).options->density, 4.f);
    // Small steps have to be written out in decimals, as exponents are refused. The tolerance is a
    // millionth of the value, and value_or(0) turns a missing step into a failed comparison.
    EXPECT_NEAR(parse({"--fixed-dt", "0.000001"}).options->fixedDt.value_or(0), 1e-6, 1e-12);
}

// The flag names the renderer over VANTORO_RENDERER; a value neither knows is refused with the choices.
TEST_F(AppOptionsConfigFile, TheRendererComesFromTheFlagThenTheVariable) {
    struct Case {
        std::vector<const char*> args;
        const char* env;  // VANTORO_RENDERER; null: unset
        int exitCode;
        // Null in the refused rows, which have no options to compare it with.
        const char* renderer;
    };
    // The variable counts only where the flag is absent: "gl" on the command line is accepted even
    // while the variable holds the unknown "vulkan", which is refused on its own. Names match
    // exactly, so "GL" is refused.
    const Case cases[] = {
        {{}, nullptr, 0, "auto"},
        {{"--renderer", "gl"}, nullptr, 0, "gl"},
        {{"--renderer", "software"}, nullptr, 0, "software"},
        {{}, "software", 0, "software"},
        {{"--renderer", "gl"}, "software", 0, "gl"},
        {{"--renderer", "auto"}, "gl", 0, "auto"},
        {{"--renderer", "opengl"}, nullptr, 2, nullptr},
        {{"--renderer", "GL"}, nullptr, 2, nullptr},
        {{}, "vulkan", 2, nullptr},
        {{"--renderer", "gl"}, "vulkan", 0, "gl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.args.empty() ? "" : c.args.back()) << " env " << (c.env ? c.env : "-"));
        if (c.env) ::setenv("VANTORO_RENDERER", c.env, 1);
        std::string message;
        const auto r = parseTelling(c.args, message);
        ::unsetenv("VANTORO_RENDERER");
        // Stops here on a mismatch, because the branch below reads the options on the strength of
        // the expected code.
        ASSERT_EQ(r.exitCode, c.exitCode) << message;
        if (c.exitCode == 0) {
            EXPECT_EQ(r.options->renderer, c.renderer);
            // Ties the two lists of names together: a renderer accepted by the parser but unknown
            // to the SDL backend would fail here.
            EXPECT_TRUE(rendererRequestFromName(r.options->renderer)) << "the SDL backend knows every value let in";
        } else {
            // Holds for the variable as well: a bad VANTORO_RENDERER is reported under the name of
            // the flag.
            EXPECT_THAT(message, HasSubstr("--renderer"));
            EXPECT_THAT(message, HasSubstr("auto,gl,software"));
        }
    }
}

// A run says outright whether a network is up, so what it does never hangs on the machine it runs on.
TEST(AppOptions, ReachabilityIsSetForTheRun) {
    struct Case {
        std::vector<const char*> args;
        const char* env;  // VANTORO_REACHABLE; null: unset
        int exitCode;
        // No value in an accepted row means that the run said nothing either way, which is
        // distinct from false.
        std::optional<bool> reachable;
    };
    // The flag wins over the variable, and both take "yes" or "no" in lower case only: "Yes" and
    // "1" are refused.
    const Case cases[] = {
        {{}, nullptr, 0, std::nullopt},
        {{"--reachable", "yes"}, nullptr, 0, true},
        {{"--reachable", "no"}, nullptr, 0, false},
        {{}, "no", 0, false},
        {{"--reachable", "yes"}, "no", 0, true},
        {{"--reachable", "maybe"}, nullptr, 2, std::nullopt},
        {{"--reachable", "Yes"}, nullptr, 2, std::nullopt},
        {{}, "1", 2, std::nullopt},
        {{"--reachable"}, nullptr, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.args.empty() ? "" : c.args.back()) << " env " << (c.env ? c.env : "-"));
        if (c.env) ::setenv("VANTORO_REACHABLE", c.env, 1);
        const auto r = parse(c.args);
        ::unsetenv("VANTORO_REACHABLE");
        EXPECT_EQ(r.exitCode, c.exitCode);
        if (c.exitCode == 0) {
            EXPECT_EQ(r.options->reachable, c.reachable);
        }
    }
    // The two flags do not exclude each other: the command line is accepted and offline stays set.
    const auto offline = parse({"--offline", "--reachable", "yes"});
    ASSERT_TRUE(offline.options);
    EXPECT_TRUE(offline.options->offline);
}

TEST(AppOptions, SizeParsing) {
    EXPECT_EQ(parseSize("1x1"), (Size{1, 1}));
    EXPECT_EQ(parseSize("480x800"), (Size{480, 800}));
    // The whole text has to be a size: a missing side or a leading space gives no value instead of
    // a partial one.
    EXPECT_FALSE(parseSize("x480"));
    EXPECT_FALSE(parseSize("800x"));
    EXPECT_FALSE(parseSize(" 800x480"));
}

TEST(AppOptions, TheConfigurationServerIsHttpsOrLoopback) {
    struct Case {
        const char* given;
        const char* base;  // empty: refused
    };
    const Case cases[] = {
        {"config.example.com", "https://config.example.com"},
        {"https://config.example.com/ignored/path", "https://config.example.com"},
        {"https://config.example.com:8443", "https://config.example.com:8443"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://localhost:9", "http://localhost:9"},
        {"http://config.example.com", ""},
        {"http://127.0.0.1.evil.example", ""},
        {"ftp://config.example.com", ""},
        {"https://a b", ""},
        {"https://host/'$(reboot)'", "https://host"},
        {"http://[::1]:8080", "http://[::1]:8080"},
        {"http://127.255.3.4", "http://127.255.3.4"},
        {"http://127.0.0.256", ""},
        {"http://128.0.0.1", ""},
        {"http://127.1", ""},
        {"http://127.0.0.1.", ""},
        {"http://[::2]", ""},
        {"http://[::1]x", ""},
        {"http://[::1", ""},
        {"https://[2001:db8::7]:8443/x", "https://[2001:db8::7]:8443"},
        {"https://config.example.com:port", ""},
    };
    for (const auto& c : cases) {
        const auto base = baseUrl(c.given);
        // A refusal gives no value, which value_or turns into the empty string that the table uses
        // for it.
        EXPECT_EQ(base.value_or(""), c.base) << c.given;
    }
    // The same rules seen through the flags: plain http to a host that is not loopback and a space
    // in a host name both stop the run.
    EXPECT_EQ(parse({"--config-url", "http://config.example.com"}).exitCode, 2);
    EXPECT_EQ(parse({"--web-url", "https://we b"}).exitCode, 2);
    const auto r = parse({"--web-url", "https://maker.example/x", "--store-host", "store.example"});
    ASSERT_TRUE(r.options);
    // Scheme and host are kept apart, and the path /x from the flag appears in neither.
    EXPECT_EQ(r.options->config.webScheme, "https");
    EXPECT_EQ(r.options->config.webHost, "maker.example");
    EXPECT_EQ(r.options->config.storeHost, "store.example");
}

// A run that names a configuration server asks the maker's web host nothing unless told to, and an https
// web host stays https.
TEST_F(AppOptionsConfigFile, TheWebHostFollowsTheConfigurationServerUnlessNamed) {
    struct Case {
        const char* json;
        std::vector<const char*> args;
        const char* web;  // the friend link's address afterwards
    };
    // The web address is chosen in this order: --web-url, webUrl in the file, the configuration
    // server from either source, then the built-in host. The last row shows the second step:
    // webUrl in the file wins over --config-url on the command line. A host without a scheme
    // becomes https as a configuration server but http as a web host.
    const Case cases[] = {
        {"{}", {}, "http://www.vantoro.app/links/friendlink.aspx?id="},
        {"{}", {"--config-url", "http://127.0.0.1:8080"}, "http://127.0.0.1:8080/links/friendlink.aspx?id="},
        {"{}", {"--config-url", "http://[::1]:9"}, "http://[::1]:9/links/friendlink.aspx?id="},
        {"{}",
         {"--config-url", "config.example.com:8443"},
         "https://config.example.com:8443/links/friendlink.aspx?id="},
        {"{}", {"--web-url", "https://maker.example/x"}, "https://maker.example/links/friendlink.aspx?id="},
        {"{}", {"--web-url", "maker.example"}, "http://maker.example/links/friendlink.aspx?id="},
        {"{}",
         {"--config-url", "http://127.0.0.1:8080", "--web-url", "https://maker.example"},
         "https://maker.example/links/friendlink.aspx?id="},
        {R"({"configUrl": "http://127.0.0.2:9"})", {}, "http://127.0.0.2:9/links/friendlink.aspx?id="},
        {R"({"webUrl": "https://web.example"})",
         {"--config-url", "http://127.0.0.1:8080"},
         "https://web.example/links/friendlink.aspx?id="},
    };
    for (const Case& c : cases) {
        // Index 1 is the value of the first flag; every row that has arguments has at least a flag
        // and its value.
        SCOPED_TRACE(::testing::Message() << c.json << " " << (c.args.empty() ? "" : c.args[1]));
        write(c.json);
        const auto r = parse(c.args);
        ASSERT_TRUE(r.options);
        EXPECT_EQ(r.options->config.webAddress("/links/friendlink.aspx?id="), c.web);
    }
}

// Every key of config.json that holds text is refused with its name when it holds anything else, rather than
// quietly falling back to a built-in value.
TEST_F(AppOptionsConfigFile, AKeyOfTheWrongTypeIsRefusedByName) {
    for (const char* key : {"dataDir", "webUrl", "storeHost", "configUrl", "caFile", "adsSandbox"}) {
        // One value of each JSON type other than text. null counts as a wrong type as well, not as
        // a key left out.
        for (const char* value : {"5", "null", "[\"x\"]", "{}", "true"}) {
            SCOPED_TRACE(::testing::Message() << key << ": " << value);
            write(std::string("{\"") + key + "\": " + value + "}");
            std::string message;
            const auto r = parseTelling({"--headless"}, message);
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_FALSE(r.options);
            // The key is expected in its quotes, as it stands in the file.
            EXPECT_THAT(message, HasSubstr(std::string("\"") + key + "\" is not a string"));
        }
    }
}

// Empty, from wherever it comes, means no folder: the run keeps its data in memory. A headless run with
// nothing set does the same; a windowed run uses the player's folder.
TEST_F(AppOptionsConfigFile, AnEmptyDataFolderMeansMemory) {
    struct Case {
        const char* json;
        const char* env;  // VANTORO_DATA_DIR; null: unset
        std::vector<const char*> args;
        const char* dataDir;  // "*": the player's own folder
    };
    // The flag wins over the variable and the variable over the file, and an empty value wins like
    // any other: with /from/config in the file and an empty variable, the result is memory, not
    // /from/config.
    const Case cases[] = {
        {"{}", nullptr, {"--headless"}, ""},
        {R"({"dataDir": ""})", nullptr, {"--headless"}, ""},
        {"{}", "", {"--headless"}, ""},
        {"{}", "", {}, ""},
        {"{}", nullptr, {"--headless", "--data-dir", ""}, ""},
        {R"({"dataDir": "/from/config"})", nullptr, {"--headless"}, "/from/config"},
        {R"({"dataDir": "/from/config"})", "/from/env", {"--headless"}, "/from/env"},
        {R"({"dataDir": "/from/config"})", "", {"--headless"}, ""},
        {R"({"dataDir": "/from/config"})", "/from/env", {"--data-dir", "/from/flag"}, "/from/flag"},
        {"{}", nullptr, {}, "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.json << " env " << (c.env ? c.env : "unset") << " " << (c.args.empty() ? "" : c.args.back()));
        write(c.json);
        // Tests the pointer, not the text: a row with "" sets the variable to an empty value, and
        // only null leaves it unset.
        if (c.env) ::setenv("VANTORO_DATA_DIR", c.env, 1);
        const auto r = parse(c.args);
        ::unsetenv("VANTORO_DATA_DIR");
        ASSERT_TRUE(r.options);
        // The player's folder depends on the machine and the account, so that row checks just the
        // end of the path.
        if (std::string(c.dataDir) == "*")
            EXPECT_TRUE(r.options->dataDir.ends_with("/vantoro")) << r.options->dataDir;
        else
            EXPECT_EQ(r.options->dataDir, c.dataDir);
    }
}

// The names go where a player could have typed them, so they obey the fields' limit of ten characters,
// counted as the fields count them.
TEST(AppOptions, NamesAreAtMostTenCharacters) {
    // Far over the limit, to show that the refusal does not print the name back.
    const std::string long60k(60000, 'x');
    const std::string names60k = "Ann," + long60k;
    // What the player sees as one character counts as one: a family emoji, a letter with a combining accent.
    std::string families;
    std::string accents;
    // Each round adds one visible character to both strings. A family is four emoji held together
    // by three joiners, so ten of them are 70 code points that must count as 10; ten accented
    // letters are 20 code points and count as 10 too.
    for (int i = 0; i < 10; ++i) {
        families += "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
        accents += "e\u0301";
    }
    struct Case {
        std::string names;
        int exitCode;
    };
    // Accepted and refused rows lie one character apart: "Maximilian" has ten letters and
    // "Maximiliana" eleven. One more emoji after ten families, or one more letter after ten
    // accented ones, makes the eleventh character.
    const Case cases[] = {
        {"Ann,Bob", 0},
        {"Maximilian,Bartholomä", 0},
        {"日本語のなまえです,한국어이름입니다요", 0},
        {"Maximiliana,Bob", 2},
        {"Ann,Bartholomäus", 2},
        {"日本語のなまえですよね,Bob", 2},
        {names60k, 2},
        {families + ",Bob", 0},
        {"Ann," + accents, 0},
        {families + "\U0001F466,Bob", 2},
        {"Ann," + accents + "e", 2},
    };
    for (const Case& c : cases) {
        // Forty bytes are enough to tell the rows apart without printing the name of 60000
        // characters.
        SCOPED_TRACE(c.names.substr(0, 40));
        ::testing::internal::CaptureStderr();
        // The assets named, stderr holds the refusal alone, also from a build that has no build-tree lookup
        // (cmake/build_info.cmake) and would say it found no assets.
        const auto r = parse({"--assets", VANTORO_ASSETS, "--names", c.names.c_str()});
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.exitCode, c.exitCode);
        if (c.exitCode == 0) continue;
        EXPECT_THAT(message, HasSubstr("at most 10"));
        // A message that quoted the long name would run to more than 60000 bytes.
        EXPECT_LT(message.size(), 200u) << "the message does not repeat the name";
    }
}

TEST(AppOptions, AnUnknownLanguageIsRefusedWithTheKeys) {
    EXPECT_EQ(parse({"--language", "korean"}).options->language, "korean");
    // Keys match exactly, so a capital, another spelling, an empty value and a trailing space are
    // all refused. The accepted key is "japenese".
    for (const char* key : {"Japanese", "japanese", "", "english "}) {
        SCOPED_TRACE(key);
        ::testing::internal::CaptureStderr();
        const auto r = parse({"--language", key});
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.exitCode, 2);
        // The refusal has to list all nine keys, so that the player can correct the command line
        // from the message alone.
        for (const char* known :
             {"english", "france", "russian", "japenese", "portuguese", "italian", "korean", "german", "spanish"})
            EXPECT_THAT(message, HasSubstr(known));
    }
}

TEST(AppOptions, AnUnknownLevelIsRefusedWithTheNames) {
    // The option stays without a value instead of being filled with a default, so the caller can
    // tell "not given" from a level that was chosen.
    EXPECT_FALSE(parse({}).options->level) << "nothing given: the stored level stands";
    for (const char* name : {"random", "easy", "medium", "hard", "perfect"})
        EXPECT_EQ(parse({"--level", name}).options->level, name);
    // As with the languages, a capital, an unknown word, an empty value and a trailing space are
    // refused.
    for (const char* name : {"Perfect", "expert", "", "hard "}) {
        SCOPED_TRACE(name);
        ::testing::internal::CaptureStderr();
        const auto r = parse({"--level", name});
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_THAT(message, HasSubstr("random, easy, medium, hard, perfect"));
    }
}

// The studio's ad accounts come from config.json; a file that gets them wrong stops the run with a message
// rather than sending another app's ids to the networks.
TEST(AppOptions, TheAdAccountsComeFromTheConfigFile) {
    struct Case {
        const char* json;
        int exitCode;
        const char* zone;  // the interstitial zone afterwards
    };
    // An empty file keeps the built-in zone, and a known key replaces it. An unknown key inside
    // adAccounts, a number where text belongs and a list in place of the object each stop the run.
    const Case cases[] = {
        {R"({})", 0, "vz9b3e51a0c47d28f6e1"},
        {R"({"adAccounts": {"adcolonyInterstitialZone": "vz0123456789abcdef01"}})", 0, "vz0123456789abcdef01"},
        {R"({"adAccounts": {"adcolonyZone": "vz0123456789abcdef01"}})", 2, ""},
        {R"({"adAccounts": {"veloxAndroidGameId": 5183402}})", 2, ""},
        {R"({"adAccounts": []})", 2, ""},
    };
    // This test does not use the fixture, so it makes its own folder, under another prefix and
    // with the process id in the name.
    const auto dir = std::filesystem::temp_directory_path() / ("vantoro-options-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "vantoro");
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::ofstream(dir / "vantoro" / "config.json") << c.json;
        // The other flags are there to show that reading the accounts from the file leaves the
        // values of the command line as given.
        const auto r = parse({"--headless", "--language", "japenese", "--ads-sandbox", "ads.json"});
        EXPECT_EQ(r.exitCode, c.exitCode);
        // The refused rows end here; they have no options to look into.
        if (c.exitCode != 0) continue;
        ASSERT_TRUE(r.options);
        EXPECT_EQ(r.options->config.adAccounts.adcolonyInterstitialZone, c.zone);
        EXPECT_EQ(r.options->language, "japenese");
        EXPECT_EQ(r.options->adsSandbox, "ads.json");
    }
    ::unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(dir);
}
