#pragma once
// The player's progress numbers: the score within the level, the achievement total and the
// level, with the level bar whose two ends move the player up and down. It hears the round's end
// (a right answer adds the seconds left, a wrong one takes them off, and the pop-up shows it)
// and tells events::LevelMoved when the bar's end moves the level. The level panel that shows the
// move is the view's (game/LevelPanel): Score words its message when it opens.
#include <cstdint>
#include <string>
#include <vector>

#include "events/RoundEnded.h"
#include "platform/Scene.h"
#include "platform/ShownValue.h"

class Score : public platform::Component {
  public:
    // Level 1 spans [kFirstLevelMin, kFirstLevelMax]; each level up widens the bar by
    // kLevelStepUp at the top and kLevelStepDown at the bottom, and a drop takes one step back.
    static constexpr float kFirstLevelMin = 0;
    static constexpr float kFirstLevelMax = 100;
    static constexpr float kLevelStepUp = 50;
    static constexpr float kLevelStepDown = 25;
    // Seconds of real time the pop-up score stays up: the view shows it once the lit answer's 0.6 s
    // are over, whole for a second, then fading for half a second.
    static constexpr float kPopSeconds = 2.1f;

    float skor = 0;
    platform::Label* skorT = nullptr;
    platform::Label* fillT = nullptr;
    platform::Label* popScoreT = nullptr;  // enabled while the pop-up shows
    float popScore = 0;
    platform::Slider* slider = nullptr;       // the level bar: its ends are the level's range
    platform::Slider* sliderLevel = nullptr;  // the mirror bar on the level panel
    platform::Image* fill = nullptr;
    platform::Image* fillLevel = nullptr;
    float basari = 0;
    platform::Label* basariT = nullptr;
    platform::Label* levelT = nullptr;
    std::int32_t level = 1;
    std::int32_t tempLevel = 0;  // the level before the last drop; the dump shows it, no rule reads it
    float achiv = 0;             // saved as "Achiv", 50 from the first start on; no rule reads it
    platform::Label* levelUpT = nullptr;
    platform::Label* maxT = nullptr;
    platform::Label* minT = nullptr;
    float popTimer = 0;
    float popStart = 0;
    float deltaTime = 0;  // unscaled seconds since the last frame step

    void Deleteall();
    // The pop-up score hides (the level panel's close).
    void hidePop();
    // The level panel's message for a move up or down, in the language on now.
    void sayLevelMove(bool up);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "Score"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    void roundEnded(const events::RoundEnded& e);
    // A new game's values, read from the store the first run's reset just wrote.
    void newGame();
    struct Lives {
        std::int32_t count = 0, most = 0;
    };
    Lives livesNow();
    void moveLevel(std::int32_t from, Lives before);

    // What each number label shows, so a frame formats only the numbers that changed.
    platform::ShownValue<float> skorShown_, fillShown_, popShown_, maxShown_, minShown_, basariShown_;
    platform::ShownValue<std::int32_t> levelShown_;

    void levelUpSteps();
    void dropSteps();
    void levelFloor();
    void setLevelText(std::size_t label);
    void restartCountdown();
    void zeroScoreAndBar();
};
