// The question tables as the game ships them: counts, fixed rows, lengths and text hygiene.
// A failure names the bank and the position to fix.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "quiz/BankData.h"
#include "quiz/BankTable.h"

namespace {

struct BankRules {
    const char* name;
    std::vector<Question> (*rows)();
    std::size_t (*size)();  // the count without building the bank
    std::size_t count;
    std::size_t secondRight;
    std::size_t maxQuestion;
    std::size_t maxAnswer;
};

const BankRules kBanks[] = {
    {"turkish", bankdata::turkish, bankdata::turkishSize, 399, 200, 138, 28},
    {"english", bankdata::english, bankdata::englishSize, 300, 150, 101, 22},
};

// Code points, not bytes; false for text that is not valid UTF-8.
bool codePoints(std::string_view s, std::size_t& n) {
    n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t len = c < 0x80         ? 1
                                : (c >> 5) == 6  ? 2
                                : (c >> 4) == 14 ? 3
                                : (c >> 3) == 30 ? 4
                                                 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        }
        i += len;
        ++n;
    }
    return true;
}

std::string problemWith(std::string_view text, std::size_t limit) {
    std::size_t n = 0;
    if (text.empty()) return "empty text";
    if (!codePoints(text, n)) return "not UTF-8";
    if (n > limit) return "longer than " + std::to_string(limit) + " characters (" + std::to_string(n) + ")";
    if (text.front() == ' ' || text.back() == ' ') return "leading or trailing space";
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return "control character";
        // Both banks set their quotes and apostrophes curly: \u201c \u201d \u2019.
        if (c == '"' || c == '\'') return "straight quote";
    }
    return {};
}

class Bank : public testing::TestWithParam<BankRules> {};

TEST_P(Bank, HasItsSizeAndBalanceWithoutAPattern) {
    const auto& b = GetParam();
    const auto& rows = b.rows();
    ASSERT_EQ(rows.size(), b.count) << b.name;
    EXPECT_EQ(b.size(), b.count) << b.name;
    std::size_t right = 0, run = 0, longest = 0;
    for (std::size_t p = 0; p < rows.size(); ++p) {
        right += rows[p].sahih;
        run = p > 0 && rows[p].sahih == rows[p - 1].sahih ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    EXPECT_EQ(right, b.secondRight) << b.name;
    // No long runs of one side, and not a plain alternation either.
    EXPECT_LE(longest, 4u) << b.name;
    EXPECT_GT(longest, 1u) << b.name;
}

TEST_P(Bank, EveryRecordIsCleanAndUnique) {
    const auto& b = GetParam();
    std::set<std::tuple<std::string_view, std::string_view, std::string_view>> seen;
    const auto& rows = b.rows();
    for (std::size_t p = 0; p < rows.size(); ++p) {
        const auto& r = rows[p];
        for (auto [field, text, limit] :
             {std::tuple{"hadis", r.hadis, b.maxQuestion}, std::tuple{"iCevap", r.iCevap, b.maxAnswer},
              std::tuple{"sCevap", r.sCevap, b.maxAnswer}}) {
            const auto problem = problemWith(text, limit);
            EXPECT_TRUE(problem.empty()) << b.name << " position " << p << " " << field << ": " << problem;
        }
        EXPECT_NE(r.iCevap, r.sCevap) << b.name << " position " << p << ": both answers are the same";
        EXPECT_TRUE(seen.emplace(r.hadis, r.iCevap, r.sCevap).second)
            << b.name << " position " << p << ": the same record stands earlier in the bank";
    }
}

INSTANTIATE_TEST_SUITE_P(Banks, Bank, testing::ValuesIn(kBanks),
                         [](const auto& info) { return std::string(info.param.name); });

struct FixedRow {
    std::vector<Question> (*rows)();
    std::size_t position;
    bool sahih;
    std::string_view hadis, iCevap, sCevap;
};

// Positions are the saved-game format: these rows never move.
TEST(BankFixedRows, StandExactlyWhereSavedGamesExpectThem) {
    const FixedRow fixed[] = {
        {bankdata::english, 0, true, "Which vegetable are French fries made from?", "Carrots", "Potatoes"},
        {bankdata::english, 1, false, "Which Greek hero\u2019s only weak spot was his heel?", "Achilles",
         "Hercules"},
        {bankdata::english, 2, true, "What letter might signify treasure on a map?", "O", "X"},
        {bankdata::english, 299, false, "What color is the cue ball in pool?", "White", "Black"},
        {bankdata::turkish, 0, true,
         "\u201cKesmece bunlar\u201d tan\u0131m\u0131 hangi meyve t\u00fcr\u00fc i\u00e7in "
         "kullan\u0131l\u0131r?",
         "Kavun", "Karpuz"},
        {bankdata::turkish, 1, false, "Basketbol topu ne renktir?", "Turuncu", "K\u0131rm\u0131z\u0131"},
        {bankdata::turkish, 3, false, "T\u00fcrkiye\u2019de \u201caile c\u00fczdan\u0131\u201d ne renktir?",
         "Bordo", "Mavi"},
        {bankdata::turkish, 398, false,
         "Bir incir t\u00fcr\u00fcne de ad\u0131n\u0131 veren sebze hangisidir?", "Patl\u0131can", "Kabak"},
    };
    for (const auto& f : fixed) {
        const auto& rows = f.rows();
        ASSERT_LT(f.position, rows.size());
        const auto& r = rows[f.position];
        EXPECT_EQ(r.sahih, f.sahih) << "position " << f.position;
        EXPECT_EQ(r.hadis, f.hadis) << "position " << f.position;
        EXPECT_EQ(r.iCevap, f.iCevap) << "position " << f.position;
        EXPECT_EQ(r.sCevap, f.sCevap) << "position " << f.position;
    }
}

TEST(BankTableFormat, KeepsTextsExactlyAsStored) {
    auto result = banktable::parse("sahih\thadis\tiCevap\tsCevap\ntrue\t Soru? \tA \t B\n");
    ASSERT_TRUE(result.error.empty()) << result.error;
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_TRUE(result.records[0].sahih);
    EXPECT_EQ(result.records[0].hadis, " Soru? ");
    EXPECT_EQ(result.records[0].iCevap, "A ");
    EXPECT_EQ(result.records[0].sCevap, " B");
}

TEST(BankTableFormat, NamesTheLineOfTheFirstFault) {
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"", 1},
        {"sahih\thadis\n", 1},
        {"sahih\thadis\tiCevap\tsCevap\ntrue\tq\ta\tb\nmaybe\tq\ta\tb\n", 3},
        {"sahih\thadis\tiCevap\tsCevap\ntrue\tq\ta\n", 2},
        {"sahih\thadis\tiCevap\tsCevap\ntrue\tq\t\tb\n", 2},
        {"sahih\thadis\tiCevap\tsCevap\r\ntrue\tq\ta\tb\n", 1},
        {"sahih\thadis\tiCevap\tsCevap\n\ntrue\tq\ta\tb\n", 2},
    };
    for (const auto& c : cases) {
        auto result = banktable::parse(c.text);
        EXPECT_FALSE(result.error.empty()) << c.text;
        EXPECT_EQ(result.errorLine, c.line) << c.text;
        EXPECT_TRUE(result.records.empty());
    }
}

}  // namespace
