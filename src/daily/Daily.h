#pragma once
// The day's ten, played on its own card over the game: today's ten questions of the player's
// language (DailyPicker), with the game's countdown and scoring (an answer is worth the seconds
// left, won or lost), no lives spent and no ad inside the ten. It reads the banks and the
// language and writes only its own keys (DailyRecord), so the main game's pools, score, lives and
// statistics stay as they are. Closing the card half-way keeps what was answered; the question
// on show stays time's up and the day goes on with the next one.
#include <cstdint>
#include <string>
#include <vector>

#include "daily/DailyRecord.h"
#include "platform/Scene.h"
#include "platform/ShownValue.h"

class Daily : public platform::Component {
  public:
    // What the card shows, for the dump.
    std::string state = "closed";         // closed, question, answer, result, behind
    std::string date;                     // the day on the card, "2026-12-25"
    std::vector<std::int32_t> positions;  // its questions' bank positions, in the order asked
    std::int32_t answered = 0;            // questions over, answered or time's up
    std::string pattern;                  // their marks: R right, W wrong, T time's up
    std::int32_t right = 0;
    float total = 0;          // seconds won less seconds lost
    std::int32_t streak = 0;  // days in a row, as it stands today
    std::int32_t bestStreak = 0;
    float best = 0;              // the best finished day's total (0 before one)
    std::string share;           // the result to share, once the day is over
    float secondsLeft = 0;       // on the countdown of the question on show
    std::int32_t position = -1;  // the bank position of the question on show
    bool sahih = false;          // true: its second answer is right

    platform::Button* openButton = nullptr;  // on the start view
    platform::Label* openT = nullptr;
    platform::GameObject* card = nullptr;
    platform::Label* titleT = nullptr;
    std::vector<platform::Label*> marks;   // one a question, in the order asked
    platform::GameObject* play = nullptr;  // the question, its countdown and answers
    platform::Label* progressT = nullptr;
    platform::Label* timerT = nullptr;
    platform::Label* questionT = nullptr;
    platform::Button* first = nullptr;
    platform::Label* firstT = nullptr;
    platform::Button* second = nullptr;
    platform::Label* secondT = nullptr;
    platform::Label* verdictT = nullptr;
    platform::Button* next = nullptr;
    platform::Label* nextT = nullptr;
    platform::GameObject* result = nullptr;  // the day's result and its share
    platform::Label* resultT = nullptr;
    platform::Label* streakT = nullptr;
    platform::Label* shareT = nullptr;
    platform::Button* shareButton = nullptr;
    platform::Label* shareButtonT = nullptr;
    platform::Label* noteT = nullptr;
    platform::Label* closeT = nullptr;

    void Open();
    void Close();
    void First();
    void Second();
    void Next();
    void Share();

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "Daily"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    std::int32_t language() const;
    std::int32_t today() const;
    void load();
    void settleClosed();
    void save();
    void showNext();
    void scoreChoice();
    void endQuestion(const char* verdict, const char* sound);
    void showResult();
    void showBehind();
    void showMarks();
    void refresh();
    void showWords();
    void playSound(const char* name);

    daily::DayRecord record_;
    std::int32_t dil_ = 0;  // the language of the record held
    std::int32_t wordsIn_ = -1;
    std::int32_t positionsDay_ = -1;  // the day and language `positions` are of
    std::int32_t positionsDil_ = -1;
    std::int32_t seenToday_ = 0;  // the date when the record was last settled    // the language the card's
                                  // words were last written in
    bool choicePending_ = false;  // an answer was clicked; the next frame step scores it
    bool choseSecond_ = false;
    platform::ShownValue<float> shownSeconds_;
};
