// The check of saved values as the store reads them: a value out of its bounds or of another type
// than its key holds is said in one line naming the key, and reads as absent (or as its row's
// stand-in); a sound value passes untouched and unsaid.
#include <gtest/gtest.h>

#include <sstream>

#include "game/SavedValueCheck.h"

namespace {

using platform::StoredValue;

TEST(SavedValueCheck, AValueOutOfBoundsOrOfAnotherTypeIsSaidAndReadAsAbsent) {
    const struct {
        const char* key;
        StoredValue stored;
        const char* line;  // empty: nothing said, the value kept
        std::optional<StoredValue> reads;
    } cases[] = {
        {"Level", StoredValue::ofInt(12), "", StoredValue::ofInt(12)},
        {"Level", StoredValue::ofInt(0), "store: \"Level\" = 0 is outside 1 ... 1000000; read as absent\n",
         std::nullopt},
        {"Level", StoredValue::ofText("12"), "store: \"Level\" = a text is not an int; read as absent\n",
         std::nullopt},
        {"Level", StoredValue::ofFloat(2.5f), "store: \"Level\" = 2.500000 is not an int; read as absent\n",
         std::nullopt},
        // Absent, the most lives would be 0 and no life could come back: a new game's most instead.
        {"Healthmax", StoredValue::ofText("five"), "store: \"Healthmax\" = a text is not an int; read as 5\n",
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
        std::map<std::string, StoredValue> values{{"yeni1", StoredValue::ofInt(1)}, {c.key, c.stored}};
        std::ostringstream said;
        checkSavedValues(values, 400, said);
        EXPECT_EQ(said.str(), c.line);
        const auto it = values.find(c.key);
        if (c.reads) {
            ASSERT_NE(it, values.end());
            EXPECT_EQ(it->second, *c.reads);
        } else {
            EXPECT_EQ(it, values.end());
        }
    }
}

}  // namespace
