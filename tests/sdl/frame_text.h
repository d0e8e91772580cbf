// Reads a frame the game drew, kept as text: a header line "frame W H R G B A" (the screen's size and the
// background) and a line a command, "kind shape hAlign vAlign x y w h r g b a param fitWidth fitBegin fitEnd
// text", the text running to the end of the line with "\\" and "\n" escaped.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/render/draw_list.h"

namespace vantoro::testing {

struct FrameText {
    Size size;
    DrawList frame;
};

inline std::string unescapedText(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            out += s[i + 1] == 'n' ? '\n' : s[i + 1];
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Null when the file is missing or a line does not read.
inline std::optional<FrameText> readFrameText(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    FrameText f;
    std::istringstream header(line);
    std::string word;
    int r = 0, g = 0, b = 0, a = 0;
    if (!(header >> word >> f.size.w >> f.size.h >> r >> g >> b >> a) || word != "frame") return std::nullopt;
    const auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
    f.frame.clear({byte(r), byte(g), byte(b), byte(a)});
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int kind = 0, shape = 0, hAlign = 0, vAlign = 0;
        Rect rect;
        float param = 0;
        TextFit fit;
        if (!(fields >> kind >> shape >> hAlign >> vAlign >> rect.x >> rect.y >> rect.w >> rect.h >> r >> g >> b >> a >>
              param >> fit.maxWidth >> fit.shortenBegin >> fit.shortenEnd))
            return std::nullopt;
        std::string text;
        if (fields.get() == ' ') std::getline(fields, text);
        const Color c{byte(r), byte(g), byte(b), byte(a)};
        text = unescapedText(text);
        switch (static_cast<DrawKind>(kind)) {
            case DrawKind::Shape: f.frame.shape(static_cast<Shape>(shape), rect, c, param); break;
            case DrawKind::Text:
                f.frame.text(text, rect, param, c, static_cast<Align>(hAlign), static_cast<Align>(vAlign), fit);
                break;
            case DrawKind::Image: f.frame.image(text, rect, c, param); break;
            default: return std::nullopt;
        }
    }
    return f;
}

}  // namespace vantoro::testing
