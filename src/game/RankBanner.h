#pragma once
// A rank change is a moment: a banner with the new badge and its name in the player's language
// ("Gümüş oldun!" / "You are Silver now!") for a few seconds, with a sound of its own (Sound hears
// the same news); a drop is told gently. It hears Ranks' RankMoved and writes only its own objects;
// presses go through it. It belongs to the result: a panel that covers the game (the level panel,
// the ranks screen) holds its seconds until it closes, and the next question ends it, so it never
// lies over the countdown.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/Widgets.h"

class RankBanner : public platform::Component {
  public:
    float showSeconds = 3;  // real seconds the banner stays
    std::string text;       // what it says; empty while it is away

    platform::GameObject* banner = nullptr;
    platform::Image* badge = nullptr;
    platform::Label* textT = nullptr;
    std::vector<const platform::GameObject*> covers;  // the modal panels the banner waits under

    void onCreate() override;
    void onFrame() override;
    const char* typeName() const override { return "RankBanner"; }
    void fields(platform::FieldVisitor& v) const override;
    float left() const { return left_; }  // real seconds still to show

  private:
    float left_ = 0;
    std::int32_t to_ = -1;
    bool up_ = true;
};
