#pragma once
// Out of lives, the view says so where the start or next button is, with the countdown to the
// next life and the offer of a video for full lives. The notice takes the button's place on its
// card, clear of the card's other things (the day's ten, the verdict) and as near the button as
// they leave it, and waits while the room there is too small for it: on the result card, until
// the verdict has moved up into the points' row. It also words the two refill offers (the box beside the
// lives and the level panel's button), which show only where a video would give something (not at
// full lives), and the heart beside the lives, empty at none. It reads the lives controller, the
// hub's buttons, their cards and the video's offer; it writes only its own objects and the offers'
// labels and shown flags.
#include <string>

#include "platform/Scene.h"

class LivesNotice : public platform::Component {
  public:
    std::string text;  // what the notice says; empty while lives are left

    platform::GameObject* panel = nullptr;  // the notice, in the place of the button it stands for
    platform::Label* textT = nullptr;
    platform::Button* video = nullptr;  // the notice's own video offer
    platform::Label* videoT = nullptr;
    platform::Label* upLabel = nullptr;           // on the refill box beside the lives
    platform::Label* rewardLabel = nullptr;       // on the level panel's video button
    platform::GameObject* upOffer = nullptr;      // the refill box beside the lives
    platform::GameObject* rewardOffer = nullptr;  // the level panel's video button
    platform::Image* heart = nullptr;             // beside the lives: "heart", or "heart-empty" at none

    void onFrame() override;
    const char* typeName() const override { return "LivesNotice"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    static constexpr float kGap = 5;  // layout units kept clear around the notice on its card
    bool roomOnCard(const platform::GameObject& target, float& middle) const;
};
