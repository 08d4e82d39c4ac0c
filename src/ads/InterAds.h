#pragma once
// A full-screen interstitial at every tenth result: it hears each round's end and counts the ones
// whose result card comes up. The tenth result card is seen whole first: the interstitial comes at
// the next natural break, when the player taps on to the next question (after a level panel that
// tap opened, at the tap on after the panel), and never within a second of a tap
// (a finger still on the screen must not land on the ad). The card stays that second; the next
// question starts when the ad is closed. The next interstitial is asked for when the player
// dismisses one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdsSdk.h"
#include "platform/Scene.h"

class InterAds : public platform::Component {
  public:
    // Results counted before an interstitial is asked to show.
    static constexpr std::int32_t kResultsPerInterstitial = 10;

    std::shared_ptr<platform::InterstitialAd> inter;
    std::string idAndroid;
    std::int32_t girdi = 0;  // appearances counted towards the next interstitial
    bool girBool = false;    // the appearance now on screen has been counted
    bool due = false;        // the tenth result was seen: the interstitial waits for the break
    static constexpr float kAfterTapSeconds = 1;

    // Whether the player's tap on to the next question is the break the interstitial waits for;
    // then the interstitial shows a second after the last tap, and the question after it. One due
    // but not loaded is skipped (asked to show all the same, as the count always did).
    bool holdsNextQuestion();

    void Request();
    void Show();
    void interClosed(const std::shared_ptr<platform::AdObject>& sender, const platform::AdEventArgs& e);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "InterAds"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    platform::AdHandlerToken closedHandler_;
    bool roundEnded_ = false;  // a round ended since the last frame step
    bool waiting_ = false;     // the break has begun: the ad shows a second after the last tap
    bool showing_ = false;     // the break's ad is up: its close starts the next question
    bool resume_ = false;
};
