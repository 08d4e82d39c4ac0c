#pragma once
// The player's statistics, per question language: answered, right, wrong, time-outs, the best
// and the current streak of right answers, the seconds won, the fastest right answer and the
// last 20 results. It hears the round's end and writes the new figures at once, in the frame the
// question ended, so that frame's flush keeps them. It holds no copy: the card and the dump read
// the store.
//
// It also shows the statistics card in the player's language while the card is open.
#include <cstdint>
#include <string>
#include <vector>

#include "events/RoundEnded.h"
#include "platform/Scene.h"

class Stats : public platform::Component {
  public:
    enum Outcome : std::int32_t { kNone = 0, kRight = 1, kWrong = 2, kTimeout = 3 };
    static constexpr std::size_t kLastCount = 20;

    std::int32_t outcome = kNone;  // how a question ended in this frame, if one did
    float outcomeSeconds = 0;      // the seconds left when it ended (0 for a time-out)

    platform::GameObject* card = nullptr;
    platform::Button* openButton = nullptr;  // not while a question counts down
    platform::Label* titleT = nullptr;
    platform::Label* bankT = nullptr;        // whose questions the card counts
    platform::Label* oranT = nullptr;        // share of right answers
    platform::Label* seriT = nullptr;        // longest streak
    platform::Label* nowT = nullptr;         // current streak
    platform::Label* countT = nullptr;       // questions, right, wrong, time-outs
    platform::Label* wonT = nullptr;         // seconds won
    platform::Label* fastT = nullptr;        // fastest right answer
    platform::Label* chartT = nullptr;       // the chart's heading
    std::vector<platform::GameObject*> bar;  // the last 20 results, oldest first (images)
    static constexpr float kBarHeight = 64;  // a bar of 25 seconds left

    void Open();
    void Close();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "Stats"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    void record(Outcome what, float secondsLeft, std::int32_t dil);
    void showCard();
    std::int32_t language() const;

    bool heardThisFrame_ = false;  // `outcome` was told since the last frame step
    // The language the open card was last filled in, -1 when a result came in since: the card is
    // filled again only then, not in every frame it stays open.
    std::int32_t cardShownIn_ = -1;
};

// The seconds left on each of the last results, oldest first, from the stored text; a token
// that is not a number is skipped.
std::vector<float> parseLastResults(const std::string& text);
