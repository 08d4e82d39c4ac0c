#include "game/SavedValueCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "keys/PlayerKeys.h"

#include "keys/SavedBounds.h"
#include "progress/Score.h"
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

using Values = std::map<std::string, platform::StoredValue>;

platform::ValueType typeOf(keys::Check check) {
    switch (check) {
        case keys::Check::FiniteFloat:
            return platform::ValueType::Float;
        case keys::Check::DayMarks:
            return platform::ValueType::Text;
        case keys::Check::IntRange:
        case keys::Check::PoolCount:
            break;
    }
    return platform::ValueType::Int;
}

const char* typeName(platform::ValueType type) {
    switch (type) {
        case platform::ValueType::Int:
            return "an int";
        case platform::ValueType::Float:
            return "a float";
        case platform::ValueType::Text:
            return "a text";
    }
    return "";
}

// Keeps the entries of a pool whose count says more than was saved: the ones there (ints), in
// their order, numbered again from 0 under a count that says how many. Returns that count.
std::int32_t keepSavedEntries(Values& values, const std::string& key, std::int32_t count) {
    std::int32_t kept = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        auto it = values.find(key + std::to_string(k));
        if (it == values.end()) continue;
        if (it->second.type != platform::ValueType::Int) {
            values.erase(it);
            continue;
        }
        if (k != kept) {
            values[key + std::to_string(kept)] = it->second;
            values.erase(key + std::to_string(k));
        }
        ++kept;
    }
    return kept;
}

bool intAbove(const Values& values, const std::string& key, std::int32_t floor) {
    auto it = values.find(key);
    return it != values.end() && it->second.type == platform::ValueType::Int && it->second.i > floor;
}

bool floatNotZero(const Values& values, const std::string& key) {
    auto it = values.find(key);
    return it != values.end() && it->second.type == platform::ValueType::Float && it->second.f != 0;
}

// Whether a store holds anything a first run would lose: a level, a score, a pool saved by a
// language choice, a question answered.
bool holdsProgress(const Values& values) {
    if (intAbove(values, keys::kLevel, 1) || intAbove(values, keys::kList, 0) ||
        intAbove(values, keys::kListF, 0) || floatNotZero(values, keys::kAchievement) ||
        floatNotZero(values, keys::kSkor))
        return true;
    for (std::int32_t dil : {0, 1}) {
        if (intAbove(values, keys::stat(keys::kStatAnswered, dil), 0) ||
            intAbove(values, keys::stat(keys::kStatTimeout, dil), 0))
            return true;
    }
    return false;
}

// A first run wipes the store, so a store with progress and no readable first-run mark is a
// damaged one, not a new one: the mark is mended and the progress kept.
void keepProgressWithoutFirstRunMark(Values& values, std::string& err) {
    auto it = values.find(keys::kYeni1);
    const bool readable =
        it != values.end() && it->second.type == platform::ValueType::Int && it->second.i != 0;
    if (readable || !holdsProgress(values)) return;
    err += std::string("store: \"") + keys::kYeni1 + "\" is " +
           (it == values.end() ? std::string("missing") : shown(it->second)) +
           " in a saved game that holds progress; read as 1, so the progress is kept\n";
    values[keys::kYeni1] = platform::StoredValue::ofInt(1);
}

// Above the first level the bar's ends lie either side of 0, where every level starts its score.
// An end on the wrong side (lost, or a level saved without its bar) would put that score on it, and
// every frame would drop a level, down to the first: such an end reads as the level's own.
void keepBarAroundZero(Values& values, std::string& err) {
    const auto level = values.find(keys::kLevel);
    if (level == values.end() || level->second.type != platform::ValueType::Int || level->second.i <= 1)
        return;
    const auto steps = static_cast<float>(level->second.i - 1);
    const struct {
        const char* key;
        float absent;  // what the bar shows with no saved end: level 1's
        float own;
        bool below;
    } ends[] = {
        {keys::kMin, Score::kFirstLevelMin, Score::kFirstLevelMin - Score::kLevelStepDown * steps, true},
        {keys::kMax, Score::kFirstLevelMax, Score::kFirstLevelMax + Score::kLevelStepUp * steps, false},
    };
    for (const auto& e : ends) {
        const auto it = values.find(e.key);
        const bool saved = it != values.end() && it->second.type == platform::ValueType::Float;
        const float end = saved ? it->second.f : e.absent;
        if (e.below ? end < 0 : end > 0) continue;
        const auto own = platform::StoredValue::ofFloat(e.own);
        err += std::string("store: \"") + e.key +
               "\" = " + (saved ? shown(it->second) : std::string("missing")) + " is not " +
               (e.below ? "below" : "above") + " 0 at level " + std::to_string(level->second.i) +
               "; read as " + shown(own) + "\n";
        values[e.key] = own;
    }
}

}  // namespace

void checkSavedValues(std::map<std::string, platform::StoredValue>& values, std::int32_t poolCeiling,
                      std::string& err) {
    keepProgressWithoutFirstRunMark(values, err);
    const auto mark = values.find(keys::kYeni1);
    const bool returning =
        mark != values.end() && mark->second.type == platform::ValueType::Int && mark->second.i != 0;
    for (const auto& b : keys::kBounds) {
        auto it = values.find(b.key);
        // Lost from a returning player's save (an entry that did not read), a value whose absence
        // leaves no way to play reads as its stand-in too: with no most lives, every life went.
        if (it == values.end() && returning && b.readAs) {
            err += std::string("store: \"") + b.key +
                   "\" is missing from a returning player's save; read as " + std::to_string(*b.readAs) +
                   "\n";
            values[b.key] = platform::StoredValue::ofInt(*b.readAs);
            continue;
        }
        if (it == values.end()) continue;
        const auto& v = it->second;
        std::string why;
        std::optional<std::int32_t> kept;
        // Another type would read as absent to the game's typed reads anyway: it is said and mended
        // as a value out of bounds is, so a text where the most lives belong reads as a new game's.
        // Each check below looks only at a value of its own type.
        if (const auto want = typeOf(b.check); v.type != want) why = std::string("not ") + typeName(want);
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
                if (v.i < 0) {
                    why = "below 0";
                } else if (const auto saved = keepSavedEntries(values, b.key, std::min(v.i, poolCeiling));
                           saved != v.i) {
                    // Entries missing would fill the pool with copies of the first question.
                    why = "more than the " + std::to_string(saved) + " entries saved";
                    kept = saved;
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
        if (kept) {
            // The entries that are there stay, and so does the player's place in the bank.
            err += std::string("store: \"") + b.key + "\" = " + shown(it->second) + " is " + why +
                   "; kept those\n";
            it->second = platform::StoredValue::ofInt(*kept);
            continue;
        }
        err += std::string("store: \"") + b.key + "\" = " + shown(v) + " is " + why + "; read as ";
        if (b.readAs) {
            err += std::to_string(*b.readAs) + "\n";
            it->second = platform::StoredValue::ofInt(*b.readAs);
        } else {
            err += "absent\n";
            values.erase(it);
        }
    }
    keepBarAroundZero(values, err);
}

void checkSavedValues(std::map<std::string, platform::StoredValue>& values, std::string& err) {
    // The banks' sizes, without building them: the game builds its own at creation.
    const auto ceiling =
        static_cast<std::int32_t>(std::max(bankdata::turkishSize(), bankdata::englishSize()));
    checkSavedValues(values, ceiling, err);
}
