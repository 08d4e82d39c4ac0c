#include "daily/DailyPicker.h"

#include <algorithm>
#include <utility>

#include "keys/DailyKeys.h"
#include "platform/Random.h"

namespace daily {

namespace {

constexpr std::int64_t kTicksPerDay = 86'400 * platform::TimeSpan::kTicksPerSecond;
// The order's seed: any fixed number does, but changing it changes every device's days.
constexpr std::uint64_t kOrderSeed = 0x1c1ce7a9d0a11e5ULL;

}  // namespace

std::int32_t dayNumber(const platform::DateTime& t) {
    return static_cast<std::int32_t>(t.ticks() / kTicksPerDay);
}

platform::DateTime dayStart(std::int32_t day) {
    return platform::DateTime::fromTicks(static_cast<std::int64_t>(day) * kTicksPerDay);
}

std::vector<std::int32_t> bankOrder(std::int32_t bankSize, std::int32_t dil) {
    std::vector<std::int32_t> order;
    if (bankSize <= 0) return order;
    order.reserve(static_cast<std::size_t>(bankSize));
    for (std::int32_t p = 0; p < bankSize; ++p) order.push_back(p);
    // Fisher-Yates from the top, each swap partner drawn by the engine's own source.
    platform::Random random(kOrderSeed + static_cast<std::uint64_t>(keys::dailyLanguage(dil)));
    for (std::int32_t k = bankSize - 1; k > 0; --k) {
        const std::int32_t j = random.range(0, k + 1);
        std::swap(order[static_cast<std::size_t>(k)], order[static_cast<std::size_t>(j)]);
    }
    return order;
}

std::vector<std::int32_t> positionsOf(std::int32_t day, std::int32_t bankSize, std::int32_t dil) {
    std::vector<std::int32_t> out;
    if (bankSize <= 0 || day < 0) return out;
    const auto order = bankOrder(bankSize, dil);
    const std::int64_t n = bankSize;
    const std::int32_t count = std::min(keys::kDailyQuestions, bankSize);
    const std::int64_t first = (static_cast<std::int64_t>(day) * keys::kDailyQuestions) % n;
    for (std::int32_t k = 0; k < count; ++k) out.push_back(order[static_cast<std::size_t>((first + k) % n)]);
    return out;
}

}  // namespace daily
