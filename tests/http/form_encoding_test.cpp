/*
 * Pins down the exact text of form-encoded request bodies, first for single strings and then for
 * whole forms. The expected strings are written out by hand.
 */
#include <gtest/gtest.h>

#include "platform/http/form_encoding.h"

namespace vantoro::testing {
namespace {

TEST(FormEncoding, KeepsOnlyUnreservedBytesAndWritesEveryOtherUtf8ByteAsHex) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // A space becomes "+", so a literal plus has to become %2B to stay distinct. Other bytes are
    // encoded one at a time: "ë" is C3 AB in UTF-8 and gives %C3%AB, and the invalid pair FF FE
    // passes through the same way.
    for (const Case c : {
             Case{"", ""},
             Case{"AZaz09-._~", "AZaz09-._~"},
             Case{"1.0 beta", "1.0+beta"},
             Case{"a&b=c+d", "a%26b%3Dc%2Bd"},
             Case{"100%", "100%25"},
             Case{"/?#[]@!$'()*,;:", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A"},
             Case{"Zoë", "Zo%C3%AB"},
             Case{"日本語", "%E6%97%A5%E6%9C%AC%E8%AA%9E"},
             Case{"한국어", "%ED%95%9C%EA%B5%AD%EC%96%B4"},
             Case{"😀", "%F0%9F%98%80"},
             Case{"line\nbreak\t", "line%0Abreak%09"},
             Case{"\xff\xfe", "%FF%FE"},
         }) {
        EXPECT_EQ(formEncode(c.text), c.encoded) << c.text;
    }
}

TEST(FormEncoding, JoinsTheFieldsInTheirOrderIncludingEmptyValues) {
    const Form form = {{"id", ""}, {"AppId", "1113"}, {"language", "Русский"}, {"a b", "x=y"}};
    // The empty id still writes "id=", and names are encoded like values: "a b" becomes "a+b".
    EXPECT_EQ(encodeForm(form), "id=&AppId=1113&language=%D0%A0%D1%83%D1%81%D1%81%D0%BA%D0%B8%D0%B9&a+b=x%3Dy");
    EXPECT_EQ(encodeForm({}), "");
}

}  // namespace
}  // namespace vantoro::testing
