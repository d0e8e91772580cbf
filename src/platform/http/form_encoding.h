// application/x-www-form-urlencoded, as browsers send a form: every byte of the UTF-8 text outside
// A-Z a-z 0-9 - . _ ~ is written %XX, and a space is written +.
#pragma once

#include <string>
#include <string_view>

#include "platform/http/http_client.h"

namespace vantoro {

[[nodiscard]] std::string formEncode(std::string_view text);

// name=value pairs joined by &, in the form's order.
[[nodiscard]] std::string encodeForm(const Form& form);

}  // namespace vantoro
