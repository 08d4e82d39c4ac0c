#pragma once
// The way up the ranks: the badge corner shows how far the achievement total is from the next
// rank ("430 / 650" and a thin bar), and the ranks screen shows each badge's threshold and marks
// the player's own. The rank is the one the badge shows (`Ranks`), and the thresholds are the
// ones it picks by; this component only words them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Scene.h"

class RankProgress : public platform::Component {
  public:
    std::int32_t rank = 0;  // 0 zombie ... 6 genius, as the badge shows it
    std::string text;       // "430 / 650"; the total alone at the top rank

    platform::Label* textT = nullptr;
    platform::Label* summaryT = nullptr;       // on the ranks screen: "★ Your rank: Silver · 430 / 650"
    platform::Slider* bar = nullptr;           // 0 to 1 of the way to the next rank
    std::vector<platform::Label*> thresholds;  // under each badge of the ranks screen
    std::vector<platform::GameObject*> mine;   // the mark over the player's own badge
    std::vector<platform::Label*> mineT;

    void onFrame() override;
    const char* typeName() const override { return "RankProgress"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    void word(float total, std::int32_t dil, std::string_view name);

    // What the texts say now.
    std::int32_t shownRank_ = -1, shownDil_ = -1;
    float shownTotal_ = 0;
    std::string shownName_;
};

namespace ranks {

// "< 0" for the lowest rank, "200+" for the others: the bounds of the rank table (progress/Ranks.h).
std::string thresholdText(std::size_t rank);

}  // namespace ranks
