// The form encoding on arbitrary fields: the output uses only the form alphabet, never a bare & or =, and
// decodes back to exactly the fields that went in, in their order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_check.h"
#include "platform/http/form_encoding.h"

namespace {

using vantoro::fuzz::require;

bool keptAsIs(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower case is legal in a form, but this encoder writes upper case only
}

// The decoding a web server applies; none when the text holds anything the encoder must not write.
std::optional<std::string> decode(std::string_view encoded) {
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (keptAsIs(c)) {
            out += c;
        } else if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < encoded.size() && hexDigit(encoded[i + 1]) >= 0 &&
                   hexDigit(encoded[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(encoded[i + 1]) * 16 + hexDigit(encoded[i + 2]));
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

void checkText(const std::string& text) {
    const std::string encoded = vantoro::formEncode(text);
    require(decode(encoded) == text, "formEncode does not decode back to its text");
}

void checkForm(const vantoro::Form& form) {
    const std::string body = vantoro::encodeForm(form);
    std::size_t at = 0;
    for (const auto& field : form) {
        require(at <= body.size(), "the body ends before the last field");
        const std::size_t end = std::min(body.find('&', at), body.size());
        const std::string_view pair = std::string_view(body).substr(at, end - at);
        const std::size_t equals = pair.find('=');
        require(equals != std::string_view::npos, "a field without =");
        require(decode(pair.substr(0, equals)) == field.name, "a field name that does not decode back");
        require(decode(pair.substr(equals + 1)) == field.value, "a field value that does not decode back");
        at = end + 1;
    }
    require(form.empty() ? body.empty() : at == body.size() + 1, "the body holds more than the fields");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    vantoro::Form form;
    while (input.remaining_bytes() > 0 && form.size() < 16) {
        vantoro::FormField field;
        field.name = input.ConsumeRandomLengthString(64);
        field.value = input.ConsumeRandomLengthString(256);
        checkText(field.name);
        checkText(field.value);
        form.push_back(std::move(field));
    }
    checkForm(form);
    return 0;
}
