/*
 * Builds form bodies byte by byte: encodeForm runs names and values through formEncode, so an & or
 * = inside them cannot be taken for a separator.
 */
#include "platform/http/form_encoding.h"

namespace vantoro {
namespace {

bool keptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string formEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Plain char may be signed, and a negative value would index outside kHex; as unsigned,
        // the UTF-8 bytes of é become %C3%A9.
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string encodeForm(const Form& form) {
    std::string out;
    for (const auto& field : form) {
        if (!out.empty()) out += '&';
        out += formEncode(field.name);
        out += '=';
        out += formEncode(field.value);
    }
    return out;
}

}  // namespace vantoro
