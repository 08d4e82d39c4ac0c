#pragma once
// The rank badge and rank name on the main view, picked from the stored achievement total.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "language/InterfaceTexts.h"
#include "platform/Scene.h"

class Ranks : public platform::Component {
  public:
    platform::Image* rankImage = nullptr;
    float rankBasari = 0;
    std::int32_t rank = 0;  // the rank on show: 0 zombie … 6 genius
    platform::Label* rankText = nullptr;
    // Badge pictures, by sprite name.
    std::string zombi;
    std::string bronz;
    std::string silver;
    std::string gold;
    std::string platin;
    std::string elmas;
    std::string dahi;

    void onFrame() override;
    const char* typeName() const override { return "Ranks"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    void apply(const std::string& badge, std::size_t label, platform::Color color);

    bool shownOnce_ = false;
};

namespace ranks {

// One rank: the lowest achievement total it covers (it runs up to the next rank's), its badge,
// the language label that names it and the colour of the name.
struct Row {
    float lowest;
    std::string Ranks::*badge;
    std::size_t label;
    platform::Color colour;
};

inline constexpr float kBelowAll = -std::numeric_limits<float>::infinity();

// The one table of the ranks, lowest first: the badge, the ranks screen's thresholds and the way
// to the next rank all read their bounds here. A total on a bound is the higher rank's. The
// diamond's name is label 12, outside 14 to 19.
inline constexpr std::array<Row, 7> kTable = {{
    {kBelowAll, &Ranks::zombi, texts::kRankZombie, platform::rgb255(230, 94, 119)},
    {0, &Ranks::bronz, texts::kRankBronze, platform::rgb255(154, 134, 99)},
    {200, &Ranks::silver, texts::kRankSilver, platform::rgb255(135, 135, 135)},
    {650, &Ranks::gold, texts::kRankGold, platform::rgb255(242, 202, 12)},
    {1750, &Ranks::platin, texts::kRankPlatinum, platform::rgb255(69, 150, 31)},
    {3500, &Ranks::elmas, texts::kRankDiamond, platform::rgb255(9, 117, 255)},
    {5000, &Ranks::dahi, texts::kRankGenius, platform::rgb255(209, 81, 255)},
}};
inline constexpr std::size_t kCount = kTable.size();

// The rank a total earns, or -1 for a value that is not a number (it lies in no rank).
inline int rankOf(float total) {
    int found = -1;
    for (std::size_t k = 0; k < kCount; ++k) {
        if (total >= kTable[k].lowest) found = static_cast<int>(k);
    }
    return found;
}

}  // namespace ranks
