#pragma once
// What the result view says about the question that just ended: right, wrong with the right
// answer, or out of time; and, for a moment, the chosen answer lit green or red with a mark and a
// word, over the result card; the pop-up of points comes in on the card as that light goes. From
// the frame the card shows, the answers under it are not drawn (their opacity, drawn only), so
// the card never fades in over an answer's words.
//
// Out of lives, the lives notice takes the next button's place and wants the room under the
// verdict: once the points have gone, the verdict moves up into their row.
//
// It hears the round's end and words it once the result card is up. The right answer is the
// record on show (`Soru.sahih`: the second answer is right). It writes its own labels and no
// field of another component.
#include <cstdint>
#include <optional>
#include <string>

#include "events/RoundEnded.h"
#include "platform/Scene.h"

class Score;

class Verdict : public platform::Component {
  public:
    std::string outcome;        // "right", "wrong", "timeout", or empty before the first result
    std::string text;           // what the result card says, in the current language
    std::string answer;         // the right answer of the question that ended
    std::int32_t chosen = -1;   // 0 the first answer, 1 the second, -1 none (time-out)
    float flashSeconds = 0.6f;  // real time the chosen answer stays lit
    float flashLeft = 0;
    bool raised = false;  // the verdict in the points' row, out of lives

    platform::Label* verdictT = nullptr;         // on the result card
    platform::GameObject* verdictBox = nullptr;  // verdictT's object, which moves up out of lives
    platform::GameObject* points = nullptr;      // Score.popScoreT: the row it moves up into
    platform::GameObject* pop = nullptr;         // holds the pop-up score; a time-out has no points to show
    platform::GameObject* flashRight = nullptr;  // green face over the chosen answer
    platform::GameObject* flashWrong = nullptr;  // red face over the chosen answer
    platform::Label* flashRightT = nullptr;
    platform::Label* flashWrongT = nullptr;
    platform::GameObject* firstAnswer = nullptr;   // Buttons.fa, under the result card
    platform::GameObject* secondAnswer = nullptr;  // Buttons.tr

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "Verdict"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    void show(float dt);
    void raise(bool resultShown, const Score* score);
    std::optional<events::RoundEnded> heard_;  // the round that ended since the last frame step
    float lastRealTime_ = 0;
    float popSeconds_ = 0;  // real seconds the pop-up has been drawn
};
