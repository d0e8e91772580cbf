// Where the exit prompt's pictures carry their English words, in each picture's own pixels: the picture
// tool paints them there, and in any other language the prompt draws the translations at the same places
// over the word-less pictures.
#pragma once

#include <string_view>

#include "platform/geometry.h"

namespace vantoro::exit_prompt_words {

struct Line {
    std::string_view english;
    Rect box;  // the text is centred in it
    float sizePx;
};

// On the panel, a picture over the whole screen.
inline constexpr Size kPanelPicture{800, 480};
inline constexpr Line kThanks{"Thanks for playing Vantoro!", {0, 128, 800, 36}, 26};
inline constexpr Line kRatingHelps{"If you enjoyed it, a rating helps us a lot.", {0, 170, 800, 30}, 20};
// The title picture is its words alone.
inline constexpr Size kTitlePicture{340, 70};
inline constexpr Line kTitle{"Do you want to exit?", {0, 0, 340, 70}, 30};
// A button picture is its face with a lip under it; the caption is centred on the face.
inline constexpr Size kButtonPicture{136, 60};
inline constexpr Rect kButtonFace{0, 0, 136, 56};
inline constexpr float kCaptionSizePx = 24;

// The colours the words are painted in; the scene that names the pictures sets them, from the palette the
// pictures were painted with.
struct Inks {
    Color title;
    Color thanks;
    Color ratingHelps;
    Color exitCaption;
    Color rateCaption;
    Color backCaption;
};

}  // namespace vantoro::exit_prompt_words
