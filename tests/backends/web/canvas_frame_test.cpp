// The frame as it crosses to the page's painter: placed on the desktop painter's pixels, texts cut to
// their room by the page's widths, each string sent once, and the string table started over before it
// grows without end.
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/web/canvas_frame.h"
#include "platform/render/text_fit.h"

using namespace vantoro;

namespace {

// The words read back as the page reads them.
struct Command {
    // The low byte of a command's first word; the flags are the 24 bits above it.
    CanvasOp op;
    std::uint32_t flags;  // a text's alignment bits
    // Words 1 to 4 are decoded twice, as integers here and as floats in the next line, because
    // their meaning depends on the op: the tests read the integers for shapes and texts and the
    // floats for images.
    std::int32_t x, y, w, h;
    float fx, fy, fw, fh;
    std::uint32_t colour;
    // Word 6 as an integer: a corner radius, a stroke or a text's size. The fill of an image is
    // the same word read as a float, in fparam.
    std::int32_t param;
    float fparam;
    // Looked up in the page's table by the number in word 7; left empty for ops other than Text
    // and Image.
    std::string text;
};

// One frame unpacked by decode. newStrings holds what this frame alone sent, while the table
// handed to decode also keeps what earlier frames sent since the last forget.
struct Decoded {
    std::uint32_t background = 0;
    bool forget = false;
    std::map<std::uint32_t, std::string> newStrings;
    std::vector<Command> commands;
};

// Copies the bits instead of converting the number: 0x3f800000 must come out as 1.0, where a cast
// would give 1065353216.
float asFloat(std::uint32_t w) {
    float f = 0;
    std::memcpy(&f, &w, sizeof f);
    return f;
}

// `table` is the page's string table, carried from frame to frame.
Decoded decode(const CanvasFrameEncoder& encoder, std::map<std::uint32_t, std::string>& table) {
    // The header is the background, the number of commands, the forget flag and the number of new
    // strings, in that order.
    const auto& w = encoder.words();
    Decoded d;
    d.background = w.at(0);
    const std::uint32_t count = w.at(1);
    d.forget = w.at(2) != 0;
    // Must come before the strings are read: a frame that forgets sends the strings it needs
    // itself, and clearing later would throw them away.
    if (d.forget) table.clear();
    std::size_t at = CanvasFrameEncoder::kHeaderWords;
    // A string's entry is its number, then its offset and its length in bytes(), where the text of
    // all new strings lies together.
    for (std::uint32_t n = 0; n < w.at(3); ++n, at += CanvasFrameEncoder::kStringWords) {
        const std::string s = encoder.bytes().substr(w.at(at + 1), w.at(at + 2));
        d.newStrings[w.at(at)] = s;
        table[w.at(at)] = s;
    }
    // Here `at` stands on the first command, so the words left must be exactly the commands
    // counted in the header, with nothing over or short.
    EXPECT_EQ(w.size(), at + count * CanvasFrameEncoder::kCommandWords);
    for (std::uint32_t n = 0; n < count; ++n, at += CanvasFrameEncoder::kCommandWords) {
        const auto op = static_cast<CanvasOp>(w[at] & 255);
        // Only these two ops name a string. table.at throws on a number that was never sent, so a
        // command that refers to a string the page does not have fails its test.
        const bool named = op == CanvasOp::Text || op == CanvasOp::Image;
        d.commands.push_back({op, w[at] >> 8, static_cast<std::int32_t>(w[at + 1]),
                              static_cast<std::int32_t>(w[at + 2]), static_cast<std::int32_t>(w[at + 3]),
                              static_cast<std::int32_t>(w[at + 4]), asFloat(w[at + 1]), asFloat(w[at + 2]),
                              asFloat(w[at + 3]), asFloat(w[at + 4]), w[at + 5], static_cast<std::int32_t>(w[at + 6]),
                              asFloat(w[at + 6]), named ? table.at(w[at + 7]) : std::string()});
    }
    return d;
}

// Every byte as wide as the size: easy to reason about, and counted.
struct FakeWidths {
    int calls = 0;
    CanvasFrameEncoder::TextWidth function() {
        return [this](std::string_view s, int size) {
            ++calls;
            // Bytes count, not letters: "…" is three bytes in UTF-8, so at size 10 it is 30 wide.
            return static_cast<float>(s.size() * static_cast<std::size_t>(size));
        };
    }
};

constexpr Color kInk{10, 20, 30, 255};
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(CanvasFrame, ShapesLandOnTheDesktopPaintersPixels) {
    struct Case {
        const char* what;
        Shape shape;
        Rect rect;
        float param;
        CanvasOp op;
        std::int32_t x, y, w, h, p;
    };
    // The first case tells rounding the edges from rounding the size. Left 0.4 goes to 0 and right
    // 10.6 to 11, a width of 11; top 0.6 goes to 1 and bottom 10.8 to 11, a height of 10, though
    // both sizes are 10.2. In the second, the square's side is the shorter 20, so x is 10 + (40 -
    // 20) / 2 = 20.
    const Case cases[] = {
        {"a rectangle's edges round each on its own",
         Shape::Rect,
         {0.4f, 0.6f, 10.2f, 10.2f},
         0,
         CanvasOp::Rect,
         0,
         1,
         11,
         10,
         0},
        {"a disc stands in the square centred in its rectangle",
         Shape::Circle,
         {10, 20, 40, 20},
         0,
         CanvasOp::Disc,
         20,
         20,
         20,
         20,
         0},
        {"a piece likewise", Shape::Piece, {0, 0, 30, 50}, 0, CanvasOp::Piece, 0, 10, 30, 30, 0},
        {"a board cell keeps its whole rectangle",
         Shape::BoardCell,
         {5, 5, 30, 50},
         0,
         CanvasOp::Cell,
         5,
         5,
         30,
         50,
         0},
        {"a corner radius is held to half the shorter side",
         Shape::RoundedRect,
         {0, 0, 100, 40},
         50,
         CanvasOp::RoundedRect,
         0,
         0,
         100,
         40,
         20},
        {"a radius of nothing is a plain rectangle",
         Shape::RoundedRect,
         {0, 0, 100, 40},
         0.3f,
         CanvasOp::Rect,
         0,
         0,
         100,
         40,
         0},
        {"a ring's stroke is at least a pixel", Shape::Ring, {0, 0, 40, 40}, 0.2f, CanvasOp::Ring, 0, 0, 40, 40, 1},
        {"a cross's stroke is rounded", Shape::Cross, {0, 0, 40, 40}, 5.6f, CanvasOp::Cross, 0, 0, 40, 40, 6},
        {"a stroke that is not a number is a pixel",
         Shape::Cross,
         {0, 0, 40, 40},
         kNaN,
         CanvasOp::Cross,
         0,
         0,
         40,
         40,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList frame;
        frame.shape(c.shape, c.rect, kInk, c.param);
        CanvasFrameEncoder encoder(FakeWidths{}.function());
        encoder.encode(frame);
        std::map<std::uint32_t, std::string> table;
        const Decoded d = decode(encoder, table);
        ASSERT_EQ(d.commands.size(), 1u);
        const Command& got = d.commands[0];
        EXPECT_EQ(got.op, c.op);
        EXPECT_EQ((std::vector{got.x, got.y, got.w, got.h, got.param}), (std::vector{c.x, c.y, c.w, c.h, c.p}));
        // Alpha is in the top byte, then blue, green and red: 255, 30, 20, 10 gives ff 1e 14 0a.
        EXPECT_EQ(got.colour, 0xff1e140au);
    }
}

TEST(CanvasFrame, CommandsThatPaintNothingAreLeftOut) {
    DrawList frame;
    frame.clear({1, 2, 3, 0});
    frame.shape(Shape::Rect, {0, 0, 10, 10}, kInk.withAlpha(0));
    frame.shape(Shape::Rect, {kNaN, 0, 10, 10}, kInk);
    // Both edges, 0 and 0.4, round to 0, so no pixel column is left. The disc below fails
    // likewise, since its side is the shorter 0.2.
    frame.shape(Shape::Rect, {0, 0, 0.4f, 10}, kInk);
    frame.shape(Shape::Circle, {0, 0, 10, 0.2f}, kInk);
    frame.text("", {0, 0, 10, 10}, 12, kInk);
    frame.text("size not a number", {0, 0, 10, 10}, kNaN, kInk);
    // A fill of 0 narrows the picture to no width, however large its rectangle.
    frame.image("pic", {0, 0, 10, 10}, kInk, 0);
    frame.image("pic", {0, 0, -10, 10}, kInk);
    frame.image("", {0, 0, 10, 10}, kInk);
    // Without one command that survives, an encoder that wrote nothing at all would pass too.
    frame.shape(Shape::Rect, {0, 0, 10, 10}, kInk);  // the one that paints

    CanvasFrameEncoder encoder(FakeWidths{}.function());
    encoder.encode(frame);
    std::map<std::uint32_t, std::string> table;
    const Decoded d = decode(encoder, table);
    ASSERT_EQ(d.commands.size(), 1u);
    EXPECT_EQ(d.commands[0].op, CanvasOp::Rect);
    // The texts and images left out must not enter the string table either, or "pic" would cross
    // for nothing.
    EXPECT_TRUE(d.newStrings.empty());
    EXPECT_EQ(d.background, 0xff030201u) << "the screen is opaque whatever the background's alpha";
}

TEST(CanvasFrame, TextsAndImagesCarryTheirPlacing) {
    DrawList frame;
    // Unlike a shape, a text has its place and its size rounded separately: height 30.5 becomes
    // 31, where rounding the edges 20.6 and 51.1 would give 51 - 21 = 30.
    frame.text("Hi", {10.4f, 20.6f, 100.2f, 30.5f}, 15.6f, kInk, Align::Start, Align::End);
    frame.image("bar", {1.5f, 2.25f, 100, 10}, {255, 128, 0, 200}, 0.25f);
    frame.image("bar", {0, 0, 100, 10}, kInk, kNaN);
    frame.image("bar", {0, 0, 100, 10}, kInk, 3);

    CanvasFrameEncoder encoder(FakeWidths{}.function());
    encoder.encode(frame);
    std::map<std::uint32_t, std::string> table;
    const Decoded d = decode(encoder, table);
    ASSERT_EQ(d.commands.size(), 4u);
    const Command& text = d.commands[0];
    EXPECT_EQ(text.op, CanvasOp::Text);
    EXPECT_EQ(text.text, "Hi");
    EXPECT_EQ((std::vector{text.x, text.y, text.w, text.h, text.param}), (std::vector{10, 21, 100, 31, 16}));
    // The first alignment sits in the low four bits and the second in the next four. The shift
    // binds tighter than the mask, so the line below reads (flags >> 4) & 15.
    EXPECT_EQ(text.flags & 15, static_cast<std::uint32_t>(Align::Start));
    EXPECT_EQ(text.flags >> 4 & 15, static_cast<std::uint32_t>(Align::End));

    const Command& bar = d.commands[1];
    EXPECT_EQ(bar.op, CanvasOp::Image);
    EXPECT_EQ(bar.text, "bar");
    // A quarter of the width 100 is 25. Place and height stay as given, unrounded.
    EXPECT_EQ((std::vector{bar.fx, bar.fy, bar.fw, bar.fh, bar.fparam}), (std::vector{1.5f, 2.25f, 25.f, 10.f, 0.25f}))
        << "the rectangle narrowed to the fill, in fractions of a pixel";
    EXPECT_EQ(bar.colour, 0xc80080ffu);
    EXPECT_EQ(d.commands[2].fparam, 1.f) << "a fill that is not a number fills";
    EXPECT_EQ(d.commands[3].fparam, 1.f) << "a fill beyond the whole is the whole";
    EXPECT_EQ(d.commands[3].fw, 100.f);
}

TEST(CanvasFrame, EachStringCrossesOnceAndKeepsItsNumber) {
    DrawList frame;
    frame.text("Score", {0, 0, 100, 20}, 12, kInk);
    frame.image("board", {0, 0, 10, 10}, kInk);
    frame.text("Score", {0, 30, 100, 20}, 14, kInk);
    frame.text("Ход игрока", {0, 60, 100, 20}, 12, kInk);

    CanvasFrameEncoder encoder(FakeWidths{}.function());
    // Shared by both decodes on purpose: the second frame refers to "Score" by a number that only
    // the first one sent.
    std::map<std::uint32_t, std::string> table;
    encoder.encode(frame);
    const Decoded first = decode(encoder, table);
    // Four commands but three strings, as "Score" is used twice, at different sizes; the size is
    // no part of a string's identity.
    EXPECT_EQ(first.newStrings.size(), 3u);
    EXPECT_EQ(first.commands[2].text, "Score");
    EXPECT_EQ(first.commands[3].text, "Ход игрока");

    // The list still holds its first four commands, so this one is decoded at index 4.
    frame.text("New", {0, 90, 100, 20}, 12, kInk);
    encoder.encode(frame);
    const Decoded second = decode(encoder, table);
    EXPECT_FALSE(second.forget);
    ASSERT_EQ(second.newStrings.size(), 1u);
    EXPECT_EQ(second.newStrings.begin()->second, "New");
    EXPECT_EQ(second.commands[0].text, "Score");
    EXPECT_EQ(second.commands[4].text, "New");
    EXPECT_EQ(encoder.bytes(), "New") << "only the new string's bytes cross";
}

TEST(CanvasFrame, TheStringTableStartsOverOnceItIsFull) {
    CanvasFrameEncoder encoder(FakeWidths{}.function());
    std::map<std::uint32_t, std::string> table;
    // A clock: a new text every frame.
    for (std::size_t n = 0; n < CanvasFrameEncoder::kMaxStrings; ++n) {
        DrawList frame;
        frame.text("kept", {0, 0, 10, 10}, 12, kInk);
        frame.text(std::to_string(n), {0, 0, 10, 10}, 12, kInk);
        encoder.encode(frame);
        const Decoded d = decode(encoder, table);
        ASSERT_FALSE(d.forget) << n;
    }
    DrawList frame;
    frame.text("kept", {0, 0, 10, 10}, 12, kInk);
    frame.text("later", {0, 0, 10, 10}, 12, kInk);
    encoder.encode(frame);
    const Decoded d = decode(encoder, table);
    EXPECT_TRUE(d.forget);
    EXPECT_EQ(d.newStrings.size(), 2u) << "the frame's strings are all sent again";
    EXPECT_EQ(d.commands[0].text, "kept");
    EXPECT_EQ(d.commands[1].text, "later");
    // The page's copy has to shrink as well: just the two strings of the last frame remain of all
    // those sent.
    EXPECT_EQ(table.size(), 2u);
}

TEST(CanvasFrame, TextsAreCutToTheirRoomAtTheirSizeOnceForAllFrames) {
    const std::string line = "Alexandra wins!";
    DrawList frame;
    // 10 px a byte: 15 bytes do not fit in 100, and the name goes first.
    frame.text(line, {0, 0, 100, 20}, 10, kInk, Align::Start, Align::Centre, fitWithin(line, 100, "Alexandra"));
    // 15 bytes at size 10 are 150 px, well inside 400.
    frame.text(line, {0, 30, 400, 20}, 10, kInk, Align::Start, Align::Centre, fitWithin(line, 400));
    frame.text(line, {0, 60, 100, 20}, 20, kInk, Align::Start, Align::Centre, fitWithin(line, 100));

    // Kept in a variable because its count of calls is read after each encode.
    FakeWidths widths;
    CanvasFrameEncoder encoder(widths.function());
    std::map<std::uint32_t, std::string> table;
    encoder.encode(frame);
    const Decoded d = decode(encoder, table);
    ASSERT_EQ(d.commands.size(), 3u);
    // One byte of the name, three of "…" and six of " wins!" make 10 bytes, exactly 100 px. One
    // more letter of the name would not fit.
    EXPECT_EQ(d.commands[0].text, "A… wins!");
    EXPECT_EQ(d.commands[1].text, line) << "a text that fits stays whole";
    // At size 20 the same room holds five bytes: two letters and the three of "…".
    EXPECT_EQ(d.commands[2].text, "Al…") << "measured at the size it is drawn";

    const int measured = widths.calls;
    encoder.encode(frame);
    EXPECT_EQ(widths.calls, measured) << "the same texts in the same rooms are not measured again";
}

}  // namespace
