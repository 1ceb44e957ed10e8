// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "seams.hpp"

namespace bucket_puzzle {
namespace {

struct Escaping {
    std::string_view text;
    std::string_view written;
};

void PrintTo(const Escaping& c, std::ostream* out) {
    *out << testing::PrintToString(std::string(c.text));
}

class EachText : public testing::TestWithParam<Escaping> {};

// JSON allows neither the quote, nor the backslash, nor a control character as it is in a string:
// each is escaped, everything else, other scripts' bytes too, stands as it is.
TEST_P(EachText, IsAStringThatJsonReadsBack) {
    RecordingSink out;
    Json(out).text(GetParam().text);
    out.flush();
    EXPECT_EQ(out.handed_on(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EachText,
    testing::Values(Escaping{"", R"("")"}, Escaping{"Step 4", R"("Step 4")"},
                    Escaping{"say \"3\"", R"("say \"3\"")"}, Escaping{"a\\b", R"("a\\b")"},
                    Escaping{"3\n", R"("3\n")"}, Escaping{"\t\r", R"("\u0009\u000d")"},
                    Escaping{std::string_view("\0\x1f", 2), R"("\u0000\u001f")"},
                    Escaping{"\x7f ~ /", "\"\x7f ~ /\""},
                    Escaping{"h\xc3\xa9 \xe2\x82\xac", "\"h\xc3\xa9 \xe2\x82\xac\""}));

// The writer puts the commas in: between the members of an object and the items of an array,
// never before the first, nor after a key.
TEST(Structure, SeparatesMembersAndItemsWithCommas) {
    RecordingSink out;
    Json json(out);
    json.open_object().key("a").number(1).key("b").open_array();
    json.number(-2).null().boolean(true).boolean(false).number(std::optional<std::int32_t>());
    json.open_object().close_object().open_array().close_array().text("x").close_array();
    json.key("c").open_object().key("d").text("e").close_object().close_object();
    out.flush();
    EXPECT_EQ(out.handed_on(), R"({"a":1,"b":[-2,null,true,false,null,{},[],"x"],"c":{"d":"e"}})");
}

}  // namespace
}  // namespace bucket_puzzle
