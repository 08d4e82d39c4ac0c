#pragma once
// A rank change is a moment: a banner with the new badge and its name in the player's language
// ("Gümüş oldun!" / "You are Silver now!") for a few seconds, with a sound of its own (Sound hears
// the same news); a drop is told gently. It hears Ranks' RankMoved and writes only its own objects;
// presses go through it.
#include <cstdint>
#include <string>

#include "platform/Scene.h"
#include "platform/Widgets.h"

class RankBanner : public platform::Component {
  public:
    float showSeconds = 3;  // real seconds the banner stays
    std::string text;       // what it says; empty while it is away

    platform::GameObject* banner = nullptr;
    platform::Image* badge = nullptr;
    platform::Label* textT = nullptr;

    void onCreate() override;
    void onFrame() override;
    const char* typeName() const override { return "RankBanner"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    float left_ = 0;
    std::int32_t to_ = -1;
    bool up_ = true;
};
