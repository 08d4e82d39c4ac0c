#include "game/SavedValueCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "keys/SavedBounds.h"
#include "quiz/BankData.h"

namespace {

std::string shown(const platform::StoredValue& v) {
    switch (v.type) {
        case platform::ValueType::Int:
            return std::to_string(v.i);
        case platform::ValueType::Float:
            return std::isnan(v.f)   ? "NaN"
                   : std::isinf(v.f) ? (v.f > 0 ? "inf" : "-inf")
                                     : std::to_string(v.f);
        case platform::ValueType::Text:
            return "a text";
    }
    return {};
}

// Whether every entry of a pool of `count` is saved as an int: a count with entries missing
// would fill the pool with copies of the first question.
bool entriesSaved(const std::map<std::string, platform::StoredValue>& values, const std::string& key,
                  std::int32_t count) {
    for (std::int32_t k = 0; k < count; ++k) {
        auto it = values.find(key + std::to_string(k));
        if (it == values.end() || it->second.type != platform::ValueType::Int) return false;
    }
    return true;
}

}  // namespace

void checkSavedValues(std::map<std::string, platform::StoredValue>& values, std::int32_t poolCeiling,
                      std::ostream& err) {
    for (const auto& b : keys::kBounds) {
        auto it = values.find(b.key);
        // A value of another type already reads as absent to the game's typed reads.
        if (it == values.end()) continue;
        const auto& v = it->second;
        std::string why;
        switch (b.check) {
            case keys::Check::IntRange:
                if (v.type == platform::ValueType::Int && (v.i < b.lo || v.i > b.hi)) {
                    why = "outside " + std::to_string(b.lo) + " ... " + std::to_string(b.hi);
                }
                break;
            case keys::Check::FiniteFloat:
                if (v.type == platform::ValueType::Float && !std::isfinite(v.f))
                    why = "not a number the game can hold";
                break;
            case keys::Check::PoolCount:
                if (v.type != platform::ValueType::Int) break;
                if (v.i < 0 || v.i > poolCeiling) {
                    why = "outside 0 ... " + std::to_string(poolCeiling) + ", the largest bank";
                } else if (!entriesSaved(values, b.key, v.i)) {
                    why = "more than the entries saved";
                }
                break;
            case keys::Check::DayMarks:
                if (v.type != platform::ValueType::Text) break;
                if (v.s.size() > static_cast<std::size_t>(b.hi) ||
                    v.s.find_first_not_of("RWT") != std::string::npos) {
                    why = "not up to " + std::to_string(b.hi) + " marks of R, W and T";
                }
                break;
        }
        if (why.empty()) continue;
        err << "store: \"" << b.key << "\" = " << shown(v) << " is " << why << "; read as ";
        if (b.readAs) {
            err << *b.readAs << "\n";
            it->second = platform::StoredValue::ofInt(*b.readAs);
        } else {
            err << "absent\n";
            values.erase(it);
        }
    }
}

void checkSavedValues(std::map<std::string, platform::StoredValue>& values, std::ostream& err) {
    // The banks are built once here only to be counted; the game builds its own at creation.
    static const auto ceiling =
        static_cast<std::int32_t>(std::max(bankdata::turkish().size(), bankdata::english().size()));
    checkSavedValues(values, ceiling, err);
}
