// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// What the page is told, read back as JSON as the page's script reads it: the facts, the
// conversation with its table's rows, a player's moves replayed, the fewest moves.

#include "page_api.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expected_texts.hpp"
#include "fewest_moves.hpp"
#include "json_value.hpp"
#include "seams.hpp"

namespace bucket_puzzle::page {
namespace {

constexpr std::int32_t largest = expected::capacity_a + expected::capacity_b - 1;

template <typename Call>
JsonValue answer(Call&& call) {
    RecordingSink out;
    call(out);
    out.flush();
    return JsonReader::read(out.handed_on());
}

std::string text(std::string_view view) {
    return std::string(view);
}

// A line of the table, without its line feed.
std::string table_line(std::size_t at) {
    const std::string_view line = expected::table_lines[at];
    return text(line.substr(0, line.size() - 1));
}

// A line's cells put together again, and their names.
std::string joined(const JsonValue& cells) {
    std::string line;
    for (const JsonValue& cell : cells.items) {
        line += cell["before"].text + cell["value"].text + cell["after"].text;
    }
    return line;
}

std::vector<std::string> names(const JsonValue& cells) {
    std::vector<std::string> named;
    for (const JsonValue& cell : cells.items) {
        named.push_back(cell["name"].text);
    }
    return named;
}

std::vector<std::string> texts(const JsonValue& array) {
    std::vector<std::string> all;
    for (const JsonValue& item : array.items) {
        all.push_back(item.text);
    }
    return all;
}

const std::vector<std::string> cell_names = {"step", "operation", "a", "b", "total"};

// A bucket's litres by the cell that shows them: null where it shows a question mark.
void expect_litres(const JsonValue& litres, const std::string& cell) {
    if (cell == "?") {
        EXPECT_TRUE(litres.is_null()) << cell;
    } else {
        EXPECT_EQ(std::to_string(litres.number), cell);
    }
}

TEST(Facts, TellTheSizesTheNamesTheMovesAndTheHeader) {
    const JsonValue facts = answer([](Sink& out) { write_facts(out); });
    EXPECT_EQ(facts["capacities"]["A"].number, expected::capacity_a);
    EXPECT_EQ(facts["capacities"]["B"].number, expected::capacity_b);
    EXPECT_EQ(facts["largest"].number, largest);
    EXPECT_EQ(facts["names"].keys(),
              (std::vector<std::string>{"initial", "fill", "empty", "transfer"}));
    EXPECT_EQ(texts(facts["moves"]), (std::vector<std::string>{"fill", "empty", "transfer"}));
    for (const char* move : {"fill", "empty", "transfer"}) {
        const std::string printed = facts["names"][move].text;
        EXPECT_NE(expected::introduction.find(printed), std::string::npos) << printed;
    }
    EXPECT_NE(expected::table_lines[1].find(facts["names"]["initial"].text), std::string::npos);
    EXPECT_EQ(texts(facts["effects"]),
              (std::vector<std::string>{"changes", "a-already-full", "b-already-empty", "a-empty",
                                        "b-full", "a-not-known", "b-not-known"}));
    EXPECT_EQ(joined(facts["header"]), table_line(0));
    EXPECT_EQ(names(facts["header"]), cell_names);
    EXPECT_EQ(facts["header"].items[2]["value"].text, "Litres in A");
    EXPECT_EQ(facts["header"].items[0]["before"].text, "| ");
}

struct Talk {
    std::vector<std::string_view> lines;
    bool input_ended;
    // What a console shows, each line taken in [brackets] and each diagnostic in {braces}.
    std::string shown;
    std::optional<std::int32_t> status;  // nothing while the run waits for a line
    std::int32_t target;                 // the amount whose table follows, or -1
};

void PrintTo(const Talk& c, std::ostream* out) {
    *out << testing::PrintToString(std::vector<std::string>(c.lines.begin(), c.lines.end()));
}

std::string table_for(std::int32_t target) {
    std::string table = text(expected::heading_before_target) + std::to_string(target) +
                        text(expected::heading_after_target) + "\n\n\n";
    for (std::size_t row = 0; row <= expected::rows_for_target[target]; ++row) {
        table += expected::table_lines[row];
    }
    return table;
}

const std::string asked = text(expected::introduction) + text(expected::prompt);

class EachTalk : public testing::TestWithParam<Talk> {};

TEST_P(EachTalk, ShowsWhatAConsoleShowsInOrder) {
    const Talk& c = GetParam();
    TextsOf lines(c.lines);
    const JsonValue talk =
        answer([&](Sink& out) { write_conversation(out, lines, c.input_ended); });
    std::string shown;
    for (const JsonValue& part : talk["parts"].items) {
        EXPECT_FALSE(part["echo"].boolean && part["error"].boolean);
        if (part["echo"].boolean) {
            shown += "[" + part["text"].text + "]";
        } else if (part["error"].boolean) {
            shown += "{" + part["text"].text + "}";
        } else {
            shown += part["text"].text;
        }
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(talk["status"].is_null(), !c.status);
    if (c.status) {
        EXPECT_EQ(talk["status"].number, *c.status);
    }
    const std::size_t rows = c.target < 0 ? 0 : expected::rows_for_target[c.target];
    ASSERT_EQ(talk["steps"].items.size(), rows);
}

INSTANTIATE_TEST_SUITE_P(
    Conversations, EachTalk,
    testing::Values(Talk{{"15\n", "3\n"},
                         false,
                         asked + "[15\n]" + text(expected::refusals[0]) + text(expected::prompt) +
                             "[3\n]" + table_for(3),
                         0,
                         3},
                    // Waiting for a line, or for the rest of one, it shows nothing more.
                    Talk{{}, false, asked, std::nullopt, -1},
                    Talk{{"1"}, false, asked + "[1]", std::nullopt, -1},
                    // Ctrl+D after text hands the text on; Enter ends its line.
                    Talk{{"1", "1\n"}, false, asked + "[1][1\n]" + table_for(11), 0, 11},
                    Talk{{}, true, asked + "{" + text(expected::input_ended) + "}", 1, -1},
                    Talk{{"x\n"},
                         true,
                         asked + "[x\n]" + text(expected::refusals[2]) + text(expected::prompt) +
                             "{" + text(expected::input_ended) + "}",
                         1,
                         -1},
                    // What JSON must escape, and bytes of other scripts, as they were entered.
                    Talk{{"\"a\\\t\xc3\xa9\n", "0\n"},
                         false,
                         asked + "[\"a\\\t\xc3\xa9\n]" + text(expected::refusals[2]) +
                             text(expected::prompt) + "[0\n]" + table_for(0),
                         0,
                         0}));

// The table's rows as data: each its printed line cut into named cells, with the values that
// they show, its move, what the move did, whether it holds the amount, and its count of moves.
TEST(ConversationSteps, AreThePrintedRowsAsData) {
    TextsOf lines{"0\n"};
    const JsonValue talk = answer([&](Sink& out) { write_conversation(out, lines, false); });
    const JsonValue facts = answer([](Sink& out) { write_facts(out); });
    const std::vector<JsonValue>& steps = talk["steps"].items;
    ASSERT_EQ(steps.size(), expected::rows_for_target[0]);
    for (std::size_t at = 0; at < steps.size(); ++at) {
        const JsonValue& step = steps[at];
        SCOPED_TRACE(table_line(at + 1));
        EXPECT_EQ(joined(step["cells"]), table_line(at + 1));
        EXPECT_EQ(names(step["cells"]), cell_names);
        const std::vector<JsonValue>& cells = step["cells"].items;
        EXPECT_EQ(std::to_string(step["step"].number), cells[0]["value"].text);
        EXPECT_EQ(step["moves"].number, static_cast<long long>(at));
        const std::string move = step["move"].is_null() ? "initial" : step["move"].text;
        EXPECT_EQ(facts["names"][move].text, cells[1]["value"].text);
        expect_litres(step["a"], cells[2]["value"].text);
        expect_litres(step["b"], cells[3]["value"].text);
        if (step["total"].is_null()) {
            EXPECT_NE(cells[4]["value"].text.find('?'), std::string::npos);
        } else {
            EXPECT_EQ(step["total"].number, step["a"].number + step["b"].number);
            expect_litres(step["total"], cells[4]["value"].text);
        }
        EXPECT_EQ(step["reaches"].boolean, !step["total"].is_null() && step["total"].number == 0);
        if (at == 0) {
            EXPECT_TRUE(step["effect"].is_null());
            continue;
        }
        // A move changes the litres, or says why it did not.
        const JsonValue& before = steps[at - 1];
        const bool same = before["a"].is_null() == step["a"].is_null() &&
                          before["a"].number == step["a"].number &&
                          before["b"].is_null() == step["b"].is_null() &&
                          before["b"].number == step["b"].number;
        if (!same) {
            EXPECT_EQ(step["effect"].text, "changes");
        } else if (move == "transfer") {
            EXPECT_EQ(step["effect"].text, before["a"].number == 0 ? "a-empty" : "b-full");
        } else {
            EXPECT_EQ(step["effect"].text, move == "fill" ? "a-already-full" : "b-already-empty");
        }
    }
}

// A player's moves, made in turn: (move, litres in A and in B, -1 where not known).
struct Row {
    std::string move;
    int a;
    int b;
};

struct Replay {
    std::vector<std::string_view> moves;
    std::int32_t target;
    std::vector<Row> rows;  // after the buckets as found
    std::string last;       // "move effect made", or empty where null
};

void PrintTo(const Replay& c, std::ostream* out) {
    *out << testing::PrintToString(std::vector<std::string>(c.moves.begin(), c.moves.end()));
}

class EachReplay : public testing::TestWithParam<Replay> {};

TEST_P(EachReplay, MakesTheMovesThatCanBeMade) {
    const Replay& c = GetParam();
    TextsOf moves(c.moves);
    const JsonValue replay = answer([&](Sink& out) { write_replay(out, c.target, moves); });
    const std::vector<JsonValue>& steps = replay["steps"].items;
    ASSERT_EQ(steps.size(), c.rows.size() + 1);
    EXPECT_TRUE(steps[0]["move"].is_null());
    EXPECT_TRUE(steps[0]["a"].is_null() && steps[0]["b"].is_null());
    for (std::size_t at = 0; at < c.rows.size(); ++at) {
        const JsonValue& step = steps[at + 1];
        EXPECT_EQ(step["step"].number, static_cast<long long>(at + 2));
        EXPECT_EQ(step["moves"].number, static_cast<long long>(at + 1));
        EXPECT_EQ(step["move"].text, c.rows[at].move);
        EXPECT_EQ(step["a"].is_null() ? -1 : step["a"].number, c.rows[at].a);
        EXPECT_EQ(step["b"].is_null() ? -1 : step["b"].number, c.rows[at].b);
        const bool known = c.rows[at].a >= 0 && c.rows[at].b >= 0;
        EXPECT_EQ(step["reaches"].boolean, known && c.rows[at].a + c.rows[at].b == c.target);
    }
    if (c.last.empty()) {
        EXPECT_TRUE(replay["last"].is_null());
    } else {
        const JsonValue& last = replay["last"];
        EXPECT_EQ(last["move"].text + " " + last["effect"].text + " " +
                      (last["made"].boolean ? "made" : "refused"),
                  c.last);
    }
}

// Worked out for buckets of 5 and 7 litres.
INSTANTIATE_TEST_SUITE_P(
    Replays, EachReplay,
    testing::Values(
        Replay{{}, 4, {}, ""}, Replay{{"transfer"}, 4, {}, "transfer a-not-known refused"},
        Replay{{"fill", "transfer"}, 4, {{"fill", 5, -1}}, "transfer b-not-known refused"},
        Replay{{"fill", "fill"}, 4, {{"fill", 5, -1}, {"fill", 5, -1}}, "fill a-already-full made"},
        Replay{{"transfer", "empty"}, 0, {{"empty", -1, 0}}, "empty changes made"},
        Replay{{"empty", "empty", "fill", "transfer", "transfer"},
               5,
               {{"empty", -1, 0},
                {"empty", -1, 0},
                {"fill", 5, 0},
                {"transfer", 0, 5},
                {"transfer", 0, 5}},
               "transfer a-empty made"},
        Replay{{"fill", "empty", "transfer", "fill", "transfer", "transfer", "empty"},
               3,
               {{"fill", 5, -1},
                {"empty", 5, 0},
                {"transfer", 0, 5},
                {"fill", 5, 5},
                {"transfer", 3, 7},
                {"transfer", 3, 7},
                {"empty", 3, 0}},
               "empty changes made"}));

// A player's row is cut as a table's row of the same move is.
TEST(Replays, CutEachRowAsTheTablePrintsIt) {
    TextsOf moves{"fill"};
    const JsonValue replay = answer([&](Sink& out) { write_replay(out, 4, moves); });
    EXPECT_EQ(joined(replay["steps"].items[1]["cells"]),
              "2      |      FILL         |      5        |       ?       |       5 + ?     |");
}

// Texts that are not the facts' keys of moves replay nothing.
TEST(Replays, RefuseWhatIsNoMove) {
    for (const std::vector<std::string_view>& moves : std::vector<std::vector<std::string_view>>{
             {"pour"}, {"fill", "FILL"}, {""}, {"fill "}, {"transfers"}, {"emptyemptyempty"}}) {
        TextsOf texts(moves);
        const JsonValue replay = answer([&](Sink& out) { write_replay(out, 4, texts); });
        EXPECT_TRUE(replay.is_null()) << testing::PrintToString(moves.back());
    }
}

// Each amount's shortest way, made again by the puzzle's rules as written here: it starts from
// the buckets as found, holds the amount first at its last step, and is as the search found it.
TEST(Fewest, IsTheSearchsWayAsAPlayersRows) {
    for (std::int32_t target = 0; target <= largest; ++target) {
        SCOPED_TRACE(target);
        const JsonValue fewest = answer([&](Sink& out) { write_fewest(out, target); });
        const std::optional<FewestMoves> way = fewest_moves(target);
        ASSERT_TRUE(way);
        EXPECT_EQ(fewest["fewest"].number, way->count);
        const std::vector<JsonValue>& steps = fewest["steps"].items;
        ASSERT_EQ(steps.size(), static_cast<std::size_t>(way->count) + 1);
        int a = -1;
        int b = -1;
        for (std::size_t at = 0; at < steps.size(); ++at) {
            const JsonValue& step = steps[at];
            if (at > 0) {
                const std::string& move = step["move"].text;
                if (move == "fill") {
                    a = expected::capacity_a;
                } else if (move == "empty") {
                    b = 0;
                } else {
                    ASSERT_TRUE(a >= 0 && b >= 0);
                    const int poured = std::min(a, expected::capacity_b - b);
                    a -= poured;
                    b += poured;
                }
            }
            EXPECT_EQ(step["a"].is_null() ? -1 : step["a"].number, a);
            EXPECT_EQ(step["b"].is_null() ? -1 : step["b"].number, b);
            EXPECT_EQ(step["reaches"].boolean, at + 1 == steps.size());
            EXPECT_EQ(step["moves"].number, static_cast<long long>(at));
        }
        std::vector<long long> without;
        for (const JsonValue& number : fewest["without"].items) {
            without.push_back(number.number);
        }
        EXPECT_EQ(without,
                  std::vector<long long>(way->steps_left_out, way->steps_left_out + way->left_out));
    }
}

TEST(Fewest, IsNothingForAnAmountNeverHeld) {
    for (const std::int32_t target : {-1, expected::capacity_a + expected::capacity_b + 1}) {
        RecordingSink out;
        write_fewest(out, target);
        out.flush();
        EXPECT_EQ(out.handed_on(), R"({"fewest":null,"steps":[],"without":[]})");
    }
}

}  // namespace
}  // namespace bucket_puzzle::page
