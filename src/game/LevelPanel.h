#pragma once
// A level move is a moment of its own, after the answer that made it: the result card with its
// verdict and points is seen first, and the level panel opens at the player's tap on (the next
// question), in that question's place; a move with no result card up (a score set in the save)
// opens it at once. It says the new level and what the move did to the lives ("One more life
// slot: 5/5 → 5/6"), in the player's language, with a picture of its own for up and for down
// (sprites "level-up", "level-down"), and tells events::LevelShown for its sound. Its close goes
// back to the start view, so the next countdown starts, whole, when the player asks for it.
//
// It hears Score's LevelMoved and writes only its own labels and the panel's picture; the views
// it switches are the Buttons hub's, as every view component's.
#include <cstdint>
#include <string>

#include "events/LevelMoved.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

class LevelPanel : public platform::Component {
  public:
    bool waiting = false;    // a move's panel waits for the tap on after its result card
    bool up = true;          // the last move's way
    std::int32_t level = 0;  // the level it moved to; 0 before the first move
    std::string levelText;   // "Seviye 4" / "Level 4"
    std::string livesText;   // what it did to the lives
    platform::Label* levelT = nullptr;
    platform::Label* livesT = nullptr;

    // The tap on to the next question (the start or next button): a waiting panel opens now, and
    // the question waits for the panel's close and the tap after it.
    bool holdsNextQuestion();

    void onCreate() override;
    void onFrame() override;
    const char* typeName() const override { return "LevelPanel"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    void open();
    void word();

    events::LevelMoved move_;
    std::int32_t wordedIn_ = -1;  // the language the texts were last worded in
};
