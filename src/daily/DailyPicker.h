#pragma once
// Which ten questions a day brings: a fixed function of the local date and the bank, the same on
// every device and in every build, with no server. Each language's bank is put in one fixed
// order (a shuffle by the engine's own splitmix64 source, never a standard-library
// distribution, whose output differs between libraries), and the days walk that order ten at a
// time, so a question comes back only after the whole bank has been walked.
#include <cstdint>
#include <vector>

#include "platform/DateTime.h"

namespace daily {

// Whole days since 0001-01-01 of a local date-time: consecutive dates, consecutive numbers.
std::int32_t dayNumber(const platform::DateTime& t);
// Midnight at the start of that day.
platform::DateTime dayStart(std::int32_t day);

// The fixed order of a bank of `bankSize` questions in language `dil`.
std::vector<std::int32_t> bankOrder(std::int32_t bankSize, std::int32_t dil);
// The bank positions of `day`'s questions, in the order they are asked: ten, or the whole bank
// when it holds fewer. Empty for an empty bank.
std::vector<std::int32_t> positionsOf(std::int32_t day, std::int32_t bankSize, std::int32_t dil);

}  // namespace daily
