#pragma once
// The player's lives, held once: the count and the most ("Health", "Healthmax"), the refill
// period ("fT", "eT") and the partial minute carried into it. The lives controllers are refill
// policies over it: they decide when lives come back, and every one of them shows this count.
//
// It hears the round's end: a wrong answer costs one life, whichever controllers are carried (a
// right answer and a time-out cost none), and the count never goes below zero. It hears a
// watched video's reward: every life back. A change of the count, the most or the period is
// stored at once, so the frame's flush keeps it; only the cap under a lowered most and a moved
// end stay in memory. While every life is there the period starts afresh once a second and stays
// in memory: its keys are written as a life goes missing (a wrong answer, a slot more) and at
// quit, so full lives write nothing a second. A save cut off meanwhile holds full lives and an
// older period, which a start with full lives begins anew.
#include <cstdint>

#include "platform/DateTime.h"
#include "platform/Scene.h"

class LivesState : public platform::Component {
  public:
    std::int32_t health = 0;
    std::int32_t healthMax = 0;
    float carry = 0;         // seconds of a partial minute already past: the next period is that much shorter
    std::int32_t spent = 0;  // lives spent since the scene started; each minus indicator follows it

    // The stored count and most read in and written straight back.
    void sync();
    // One life, for a wrong answer; none below zero.
    void spend();
    // `more` lives back, capped at the most (a huge number caps instead of wrapping); stored.
    void add(std::int32_t more);
    // Every life back (a watched video); stored.
    void fill();
    // A count above a lowered most is held at the most in memory; the store keeps the count
    // until its next write.
    void capInMemory();
    // One more life of most, stored; one less, stored, never below kLeastMost.
    void raiseMost();
    void lowerMost();
    // A new game: no achievement, `lives` of `lives`, one pending, all stored.
    void newGame(std::int32_t lives);
    // Whether a question can be started.
    bool playable() const { return health > 0; }

    // The refill period.
    platform::DateTime periodStart() const { return fTime_; }
    platform::DateTime periodEnd() const { return eTime_; }
    // "fT" and "eT" read in; a text the clock cannot read keeps the value held.
    void readPeriod();
    // The period begins at `start` ("fT").
    void beginPeriod(platform::DateTime start);
    // The period ends `seconds` after its start ("eT").
    void endPeriod(float seconds);
    // A new period from `start`, `seconds` long.
    void restartPeriod(platform::DateTime start, float seconds);
    // The end moved in memory only; "eT" keeps its text until the next period.
    void moveEnd(platform::DateTime end) { eTime_ = end; }
    // The clock's last reading, stored as the period's start ("dN").
    void markNow();

    void onCreate() override;
    void onStart() override;
    void onQuit() override;
    const char* typeName() const override { return "LivesState"; }
    void fields(platform::FieldVisitor& v) const override;

    static constexpr std::int32_t kLeastMost = 5;

  private:
    platform::DateTime fTime_;
    platform::DateTime eTime_;
    enum PeriodKey : unsigned { kStartKey = 1, kEndKey = 2, kMarkKey = 4 };
    platform::DateTime markTime_;  // "dN"
    unsigned heldKeys_ = 0;        // period keys changed while every life was there, not yet written
    void store();
    // Writes one of the period's keys now, or holds it while every life is there.
    void keep(PeriodKey key);
    void write(PeriodKey key);
    void writeHeld();
};
