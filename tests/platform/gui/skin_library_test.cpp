/*
 * Writes small JSON skins into a temporary directory and loads them by name, checking the values
 * read, the defaults for what is absent and the logging when a file can't be used. Loading gives a
 * usable skin in either case, and a repeated load returns the same object.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/gui/skin_library.h"
#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

using ::testing::HasSubstr;

class SkinLibraryTest : public ::testing::Test {
protected:
    // The library member is built before this body runs, so the files need to exist only by the
    // time a test calls load.
    SkinLibraryTest() {
        std::filesystem::create_directories(dir);
        write("ads_skin.json", R"({"fontSize": 30, "button": [10, 20, 30], "buttonText": [1, 2, 3, 128]})");
        // Cut off after the comma, so it does not parse; the list below parses but is not an
        // object.
        write("broken.json", R"({"fontSize": 30,)");
        write("list.json", "[1, 2, 3]");
    }
    ~SkinLibraryTest() override { std::filesystem::remove_all(dir); }

    void write(const char* name, const char* text) const { std::ofstream(dir / name) << text; }

    // The process id keeps test runs going on at the same time out of each other's files. Must
    // stay declared before the library, which is built from it.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vantoro-skins-" + std::to_string(::getpid()));
    SkinLibrary skins{dir.string()};
    const GuiSkin defaults;
};

TEST_F(SkinLibraryTest, AValidFileIsReadAndWhatItLeavesOutKeepsTheDefault) {
    LogCapture captured;
    const GuiSkin* skin = skins.load("ads_skin");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name, "ads_skin");
    EXPECT_FLOAT_EQ(skin->fontSize, 30);
    // Three numbers give an opaque colour, with 255 filled in as alpha; a fourth number sets the
    // alpha itself.
    EXPECT_EQ(skin->button, (Color{10, 20, 30, 255}));
    EXPECT_EQ(skin->buttonText, (Color{1, 2, 3, 128}));
    EXPECT_EQ(skin->field, defaults.field);
    EXPECT_FLOAT_EQ(skin->cornerRadius, defaults.cornerRadius);
    EXPECT_EQ(skins.load("ads_skin"), skin) << "read once";
    EXPECT_TRUE(captured.lines().empty());
}

TEST_F(SkinLibraryTest, AMissingOrBrokenFileLogsOneLineAndGivesTheDefaultLook) {
    for (const char* name : {"missing", "broken", "list"}) {
        // A new capture for each name, kept over both loads, so a second line from the repeated
        // load would fail the count.
        LogCapture captured;
        const GuiSkin* skin = skins.load(name);
        ASSERT_NE(skin, nullptr) << name;
        EXPECT_EQ(skin->name, name);
        EXPECT_FLOAT_EQ(skin->fontSize, defaults.fontSize) << name;
        EXPECT_EQ(skin->button, defaults.button) << name;
        EXPECT_EQ(skins.load(name), skin) << name;
        ASSERT_EQ(captured.lines().size(), 1u) << name << ": one line, however often it is asked for";
        EXPECT_THAT(captured.text(), HasSubstr(std::string(name) + ".json"));
    }
}

}  // namespace
}  // namespace vantoro::testing
