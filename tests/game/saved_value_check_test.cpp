// The check of saved values as the store reads them: a value out of its bounds or of another type
// than its key holds is said in one line naming the key, and reads as absent (or as its row's
// stand-in); a sound value passes untouched and unsaid.
#include <gtest/gtest.h>

#include <string>

#include "game/SavedValueCheck.h"

namespace {

using platform::StoredValue;

TEST(SavedValueCheck, AValueOutOfBoundsOrOfAnotherTypeIsSaidAndReadAsAbsent) {
    const struct {
        const char* key;
        std::optional<StoredValue> stored;  // nullopt: lost from the save
        const char* line;                   // empty: nothing said, the value kept
        std::optional<StoredValue> reads;
    } cases[] = {
        {"Health", StoredValue::ofInt(12), "", StoredValue::ofInt(12)},
        {"Level", StoredValue::ofInt(0), "store: \"Level\" = 0 is outside 1 ... 1000000; read as absent\n",
         std::nullopt},
        {"Level", StoredValue::ofText("12"), "store: \"Level\" = a text is not an int; read as absent\n",
         std::nullopt},
        {"Level", StoredValue::ofFloat(2.5f), "store: \"Level\" = 2.500000 is not an int; read as absent\n",
         std::nullopt},
        // Absent, the most lives would be 0 and no life could come back: a new game's most instead.
        {"Healthmax", StoredValue::ofText("five"), "store: \"Healthmax\" = a text is not an int; read as 5\n",
         StoredValue::ofInt(5)},
        {"Healthmax", std::nullopt,
         "store: \"Healthmax\" is missing from a returning player's save; read as 5\n",
         StoredValue::ofInt(5)},
        {"skor", StoredValue::ofInt(12), "store: \"skor\" = 12 is not a float; read as absent\n",
         std::nullopt},
        {"skor", StoredValue::ofFloat(12.5f), "", StoredValue::ofFloat(12.5f)},
        {"listF", StoredValue::ofText("3"), "store: \"listF\" = a text is not an int; read as absent\n",
         std::nullopt},
        {"dailyMarksTr", StoredValue::ofInt(3), "store: \"dailyMarksTr\" = 3 is not a text; read as absent\n",
         std::nullopt},
        {"dailyMarksTr", StoredValue::ofText("RWT"), "", StoredValue::ofText("RWT")},
        // A key with no row is read as it is, whatever its type.
        {"fT", StoredValue::ofInt(7), "", StoredValue::ofInt(7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.line);
        std::map<std::string, StoredValue> values{{"yeni1", StoredValue::ofInt(1)},
                                                  {"Healthmax", StoredValue::ofInt(5)}};
        if (c.stored) {
            values[c.key] = *c.stored;
        } else {
            values.erase(c.key);
        }
        std::string said;
        checkSavedValues(values, 400, said);
        EXPECT_EQ(said, c.line);
        const auto it = values.find(c.key);
        if (c.reads) {
            ASSERT_NE(it, values.end());
            EXPECT_EQ(it->second, *c.reads);
        } else {
            EXPECT_EQ(it, values.end());
        }
    }
    // A first run's store holds nothing yet: nothing is missing from it.
    std::map<std::string, StoredValue> firstRun;
    std::string said;
    checkSavedValues(firstRun, 400, said);
    EXPECT_EQ(said, "");
    EXPECT_TRUE(firstRun.empty());
}

// Above the first level the bar's ends lie either side of 0, where a level starts its score; an
// end on the wrong side would drop a level every frame, so it reads as the level's own.
TEST(SavedValueCheck, ABarEndOnTheWrongSideOfZeroReadsAsTheLevelsOwn) {
    using Ends = std::map<std::string, StoredValue>;
    const struct {
        const char* what;
        Ends saved;
        const char* line;
        std::optional<float> min, max;  // as read; nullopt: absent
    } cases[] = {
        {"level 2000 saved with level 1's bar",
         {{"Level", StoredValue::ofInt(2000)},
          {"min", StoredValue::ofFloat(0)},
          {"max", StoredValue::ofFloat(100)}},
         "store: \"min\" = 0.000000 is not below 0 at level 2000; read as -49975.000000\n",
         -49975.0f,
         100.0f},
        {"no bottom saved at level 3",
         {{"Level", StoredValue::ofInt(3)}, {"max", StoredValue::ofFloat(200)}},
         "store: \"min\" = missing is not below 0 at level 3; read as -50.000000\n",
         -50.0f,
         200.0f},
        {"a top below 0",
         {{"Level", StoredValue::ofInt(3)},
          {"min", StoredValue::ofFloat(-50)},
          {"max", StoredValue::ofFloat(-5)}},
         "store: \"max\" = -5.000000 is not above 0 at level 3; read as 200.000000\n",
         -50.0f,
         200.0f},
        {"level 3's own bar",
         {{"Level", StoredValue::ofInt(3)},
          {"min", StoredValue::ofFloat(-50)},
          {"max", StoredValue::ofFloat(200)}},
         "",
         -50.0f,
         200.0f},
        {"level 1's bar starts at 0",
         {{"Level", StoredValue::ofInt(1)}, {"min", StoredValue::ofFloat(0)}},
         "",
         0.0f,
         std::nullopt},
        {"no level saved", {{"min", StoredValue::ofFloat(0)}}, "", 0.0f, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto values = c.saved;
        values["yeni1"] = StoredValue::ofInt(1);
        values["Healthmax"] = StoredValue::ofInt(5);
        std::string said;
        checkSavedValues(values, 400, said);
        EXPECT_EQ(said, c.line);
        for (const auto& [key, want] : {std::pair{"min", c.min}, std::pair{"max", c.max}}) {
            const auto it = values.find(key);
            if (!want) {
                EXPECT_EQ(it, values.end()) << key;
            } else {
                ASSERT_NE(it, values.end()) << key;
                EXPECT_EQ(it->second, StoredValue::ofFloat(*want)) << key;
            }
        }
    }
}

}  // namespace
