#pragma once
// The score and the achievement count to their new values: after an answer the labels run from
// what they showed to the new figure over a moment, eased out (down for a loss), in the player's
// number style. Only the labels count: Score's fields, the store and the dump change at once.
//
// It writes over Score's labels after Score's step, only while a figure counts, and then once
// more with the new value, which is what Score writes itself; at rest it formats and writes
// nothing. A wish for less motion (Motion::reduced) shows the new value at once, as does the
// scene's first frame; a level change shows the new level's score at once, as the bar does.
#include "platform/Scene.h"
#include "platform/ShownValue.h"

class CountUp : public platform::Component {
  public:
    float seconds = 0.6f;  // real time a count takes
    bool counting = false;
    float shownScore = 0;        // what Score.skorT and Score.fillT read now
    float shownAchievement = 0;  // what Score.basariT reads now

    void onCreate() override;
    void onFrame() override;
    const char* typeName() const override { return "CountUp"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    // One figure on its way: from where it was to its new value; `into` negative at rest.
    struct Figure {
        float from = 0, to = 0, into = -1;
        bool step(float& shown, float target, float dt, float seconds, bool first);
    };
    Figure score_, achievement_;
    platform::ShownValue<float> scoreText_, barText_, achievementText_;
    bool first_ = true;
    bool levelMoved_ = false;  // since the last frame step
};
