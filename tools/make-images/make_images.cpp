// Makes the exit prompt's pictures in assets/images from the painter's shapes and text, so the art can
// be changed in code and made again: vantoro-make-images ASSETS_DIR [OUT_DIR]
//
// The offscreen painter saves opaque pictures, so each one is painted twice, over black and over white,
// and its transparency is read back from the difference between the two.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/sdl/offscreen_painter.h"
#include "platform/render/draw_list.h"
#include "scenes/palette.h"
#include "shell/exit_prompt_words.h"

namespace vantoro {
namespace {

namespace fs = std::filesystem;

// unmatte counts on these being exactly 0 and 255 in all channels and fully opaque; other
// backgrounds would make its arithmetic wrong.
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

// The name becomes the stem of the output file. draw runs twice for each picture and must paint
// the same both times, since any difference between the two is read as transparency. It must not
// clear the frame either, or the background would be lost.
struct Picture {
    const char* name;
    Size size;
    std::function<void(DrawList&)> draw;
};

// The screen behind the prompt, dimmed but still in view.
void backdrop(DrawList& out) { out.shape(Shape::Rect, {0, 0, 800, 480}, palette::theme().backdropDim); }

void paint(DrawList& out, const exit_prompt_words::Line& line, Color ink) {
    out.text(line.english, line.box, line.sizePx, ink);
}

// A sheet hanging from the top edge, tall enough for the buttons on screens up to 21:9, which grow with
// the width; the lowest 95 design pixels stay clear for the banner.
void blankPanel(DrawList& out) {
    // 480 design pixels of height less the 95 kept clear.
    constexpr float kSheetBottom = 385;
    constexpr float kRadius = 36;
    // Starts 36 above the picture, so the upper rounded corners fall outside it and the sheet
    // seems to hang from the edge. With that offset the sheet's height of 421 ends at 385. The
    // shadow is painted first and reaches 6 further, to 391, so only that strip shows below the
    // sheet.
    out.shape(Shape::RoundedRect, {0, -kRadius, 800, kSheetBottom + kRadius + 6}, palette::theme().panelShadow,
              kRadius);
    out.shape(Shape::RoundedRect, {0, -kRadius, 800, kSheetBottom + kRadius}, palette::theme().promptPanel, kRadius);
    out.shape(Shape::Rect, {0, 0, 800, 8}, palette::theme().panelAccent);
    // Centred on the 800 wide sheet, as 340 + 120 / 2 is 400. The radius of 2 is half the height,
    // which makes the ends round.
    out.shape(Shape::RoundedRect, {340, 100, 120, 4}, palette::theme().panelAccent, 2);
}

// Built on blankPanel, so the panel with words and the one without keep the same shape when either
// is changed.
void panel(DrawList& out) {
    blankPanel(out);
    paint(out, exit_prompt_words::kThanks, palette::theme().ink);
    paint(out, exit_prompt_words::kRatingHelps, palette::theme().softInk);
}

void title(DrawList& out) { paint(out, exit_prompt_words::kTitle, palette::theme().ink); }

// The face alone: the prompt writes a caption over it in the player's language.
std::function<void(DrawList&)> blankButton(Color face) {
    // Captures by value, because the function returned is called after face has gone out of scope.
    return [=](DrawList& out) {
        constexpr Rect kFace = exit_prompt_words::kButtonFace;
        constexpr float kRadius = 18;
        // The same shape 4 pixels lower and painted first, so the face covers all but a thin edge
        // at the bottom.
        out.shape(Shape::RoundedRect, {kFace.x, kFace.y + 4, kFace.w, kFace.h}, palette::theme().buttonLip, kRadius);
        out.shape(Shape::RoundedRect, kFace, face, kRadius);
    };
}

// The capture copies the caption's pointer, not its text, so the caption must live as long as the
// function; the string literals in pictures() do.
std::function<void(DrawList&)> button(const char* caption, Color face, Color text) {
    return [=, blank = blankButton(face)](DrawList& out) {
        blank(out);
        out.text(caption, exit_prompt_words::kButtonFace, exit_prompt_words::kCaptionSizePx, text);
    };
}

// Each name is also the name of a file in the output folder, so renaming one here leaves the old
// file behind and writes a new one. The colours are copied from the theme when the list is made. A
// captioned button and its blank twin must be given the same face colour.
std::vector<Picture> pictures() {
    constexpr Size kButton = exit_prompt_words::kButtonPicture;
    const palette::Theme& look = palette::theme();
    return {
        {"exit_backdrop", {800, 480}, backdrop},
        {"exit_panel", exit_prompt_words::kPanelPicture, panel},
        {"exit_panel_blank", exit_prompt_words::kPanelPicture, blankPanel},
        {"exit_title", exit_prompt_words::kTitlePicture, title},
        {"exit_button_exit", kButton, button("Exit", look.exitButton(), look.buttonText)},
        {"exit_button_exit_blank", kButton, blankButton(look.exitButton())},
        {"exit_button_rate", kButton, button("Rate us", look.rateButton(), look.mainMenuText)},
        {"exit_button_rate_blank", kButton, blankButton(look.rateButton())},
        {"exit_button_back", kButton, button("Back", look.backButton(), look.buttonText)},
        {"exit_button_back_blank", kButton, blankButton(look.backButton())},
    };
}

// Returns three bytes a pixel, rows packed from the top, or nothing when the file cannot be read
// or its size is not the one asked for.
std::optional<std::vector<std::uint8_t>> readRgb(const fs::path& file, Size size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    // Set after the header is read and before the buffer is sized: PNG_IMAGE_SIZE works from the
    // format. An 800 by 480 picture needs 800 * 480 * 3 = 1,152,000 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    // unmatte walks both paintings with one index, so a painting of another size must not get
    // through.
    if (!ok || static_cast<int>(image.width) != size.w || static_cast<int>(image.height) != size.h) return std::nullopt;
    return pixels;
}

std::optional<std::vector<std::uint8_t>> paintRgb(const Picture& picture, Color background, const fs::path& scratch,
                                                  const std::string& assetsDir) {
    DrawList frame;
    // Comes before the picture's own shapes, so wherever they are transparent the background
    // shows.
    frame.clear(background);
    picture.draw(frame);
    // The two paintings get different names, so the second does not overwrite the first in the
    // scratch folder.
    const fs::path file = scratch / (std::string(picture.name) + (background == kBlack ? ".black.png" : ".white.png"));
    if (!paintOffscreenPng(frame, picture.size, file.string(), assetsDir)) return std::nullopt;
    return readRgb(file, picture.size);
}

// Over black a pixel shows c*a, over white c*a + 255*(1-a): the gap between the two is what shows through.
std::vector<std::uint8_t> unmatte(const std::vector<std::uint8_t>& overBlack,
                                  const std::vector<std::uint8_t>& overWhite) {
    std::vector<std::uint8_t> rgba;
    // Three bytes come in for each pixel and four go out.
    rgba.reserve(overBlack.size() / 3 * 4);
    for (std::size_t i = 0; i + 2 < overBlack.size(); i += 3) {
        int gap = 0;
        // Summed over the three channels, which evens out the painter's rounding. With colour 200
        // and alpha 128, black shows 100 and white 227, so the gap is 3 * 127 = 381.
        for (std::size_t k = 0; k < 3; ++k) gap += overWhite[i + k] - overBlack[i + k];
        // Adding 1 before dividing by 3 rounds to the nearest: 382 / 3 gives 127, so alpha is 255
        // - 127 = 128. The clamp holds the result in a byte should the paintings differ by more or
        // less than they can in theory.
        const int alpha = std::clamp(255 - (gap + 1) / 3, 0, 255);
        // Over black a channel holds colour times alpha, so dividing by alpha brings the colour
        // back: (100 * 255 + 64) / 128 = 199, one off the original 200 through rounding. Half of
        // alpha is added to round to the nearest. A clear pixel has no colour to bring back and
        // would divide by zero, so it becomes 0. The min catches rounding upwards: 101 at alpha
        // 100 would give 258.
        for (std::size_t k = 0; k < 3; ++k)
            rgba.push_back(
                alpha == 0 ? 0
                           : static_cast<std::uint8_t>(std::min(255, (overBlack[i + k] * 255 + alpha / 2) / alpha)));
        rgba.push_back(static_cast<std::uint8_t>(alpha));
    }
    return rgba;
}

// libpng is told only the width and height, so rgba must hold width * height * 4 bytes; the row
// stride of 0 means that rows are packed.
bool writeRgba(const fs::path& file, Size size, const std::vector<std::uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size.w);
    image.height = static_cast<png_uint_32>(size.h);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

// Nothing is written to outDir until both paintings have been read back, so a picture that cannot
// be painted leaves the earlier file as it was.
bool make(const Picture& picture, const fs::path& scratch, const std::string& assetsDir, const fs::path& outDir) {
    const auto overBlack = paintRgb(picture, kBlack, scratch, assetsDir);
    const auto overWhite = paintRgb(picture, kWhite, scratch, assetsDir);
    if (!overBlack || !overWhite) {
        std::cerr << "vantoro-make-images: " << picture.name << ": the painter could not paint it\n";
        return false;
    }
    const fs::path file = outDir / (std::string(picture.name) + ".png");
    if (!writeRgba(file, picture.size, unmatte(*overBlack, *overWhite))) {
        std::cerr << "vantoro-make-images: " << file.string() << ": could not be written\n";
        return false;
    }
    std::cout << file.string() << " (" << picture.size.w << "x" << picture.size.h << ")\n";
    return true;
}

// Returns 2 for a wrong number of arguments, 1 when a folder cannot be prepared or a picture
// fails, and 0 when all are written.
int run(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: vantoro-make-images ASSETS_DIR [OUT_DIR]\n"
                     "  paints the exit prompt's pictures with the fonts of ASSETS_DIR into OUT_DIR\n"
                     "  (default ASSETS_DIR/images)\n";
        return 2;
    }
    const std::string assetsDir = argv[1];
    const fs::path outDir = argc == 3 ? fs::path(argv[2]) : fs::path(assetsDir) / "images";
    std::error_code error;
    // This form reports through error instead of throwing; the test below handles it together with
    // mkdtemp. A folder that already exists is no error.
    fs::create_directories(outDir, error);
    std::string scratchTemplate = (fs::temp_directory_path() / "vantoro-make-images-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs the string's own writable buffer, and the
    // name of the folder is read from there afterwards.
    if (error || !mkdtemp(scratchTemplate.data())) {
        std::cerr << "vantoro-make-images: cannot prepare " << outDir.string() << " or a scratch folder\n";
        return 1;
    }
    const fs::path scratch = scratchTemplate;
    bool ok = true;
    // make stands to the left of &&, so the remaining pictures are still made after one has
    // failed; the other way round the loop would skip them.
    for (const Picture& picture : pictures()) ok = make(picture, scratch, assetsDir, outDir) && ok;
    // The result is not looked at: a scratch folder left behind does not change the exit code.
    fs::remove_all(scratch, error);
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace vantoro

int main(int argc, char** argv) { return vantoro::run(argc, argv); }
