#pragma once
// The interface texts of both languages. Entry k of a table is the text of the language label k;
// the rank names and the level messages sit at the places the progress screen reads them from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace texts {

enum Index : std::size_t {
    kStart = 0,           // start button
    kNewQuestion = 1,     // new-question button
    kScore = 2,           // heading over the score
    kAchievement = 3,     // heading over the achievement total
    kLevel = 4,           // heading over the level
    kLives = 5,           // heading over the lives
    kTutorial = 6,        // the tutorial panel's text
    kChooseLanguage = 7,  // the language panel's heading
    kReset = 8,           // reset button
    kResetQuestion = 9,   // the reset confirmation's question
    kResetYes = 10,
    kResetNo = 11,
    kRankDiamond = 12,
    kRanksTitle = 13,  // the rank carousel's heading
    kRankZombie = 14,
    kRankBronze = 15,
    kRankSilver = 16,
    kRankGold = 17,
    kRankPlatinum = 18,
    kRankGenius = 19,
    kLevelUp = 20,     // level panel message after a level up
    kLevelDown = 21,   // level panel message after a drop
    kRanksOpen = 22,   // the control that opens the rank carousel
    kRanksClose = 23,  // the control that closes it
    kOffline = 24,     // the offline panel's message
    kTryAgain = 25,    // the offline panel's button
    kCount = 26
};

const std::vector<std::string>& turkish();
const std::vector<std::string>& english();

// Texts the view puts together with what the game knows (an answer, a countdown), so they are no
// language labels of their own: the view picks the language's set each frame.
struct Phrases {
    std::string right;      // the result of a right answer
    std::string wrong;      // a wrong answer's result, followed by the right answer
    std::string timeUp;     // the countdown ran out, followed by the right answer
    std::string rightMark;  // on the chosen answer, for a moment: mark and word
    std::string wrongMark;
    std::string noLives;     // followed by the countdown to the next life
    std::string watchVideo;  // the offer of a video for full lives
    std::string yourRank;    // marks the player's own badge on the ranks screen
    std::string rankUp;      // a new rank: {rank} its name
    std::string rankDown;    // a rank lost, told gently
    std::string wayBack;     // below zero, the way back to the first rank: {n} points to {rank}
    // The level panel: the level moved to, and what it did to the lives ({from} and {to} as the
    // lives show them, "5/5" and "5/6", the arrow between kept on their line by no-break spaces); a
    // drop at the least most changes nothing ({to} alone).
    std::string levelNow;  // {level}
    std::string lifeSlotMore;
    std::string lifeSlotLess;
    std::string lifeSlotsKept;
    std::string testAd;  // the simulated network's ads: their tag, titles and hints
    std::string testAdTitle;
    std::string banner;
    std::string mediumRectangle;
    std::string interstitial;
    std::string rewardedVideo;
    std::string interstitialHint;
    std::string rewardedVideoHint;
    // A share as the language writes it, around the number: Turkish "%18", English "18%".
    std::string percentBefore, percentAfter;
    // What a screen reader says for controls that show only a mark or a picture, and around the
    // countdown, the lives and the rank when they change.
    std::string soundOn, soundOff, statistics, close, closeAd, turkish, english, secondsLeft, lives, rank;

    // The network clock's panel: the world clock's time was too far off to be trusted.
    std::string clockUntrusted;
};

// dil 1 is English; any other value Turkish, as the labels fall back.
const Phrases& phrases(std::int32_t dil);

}  // namespace texts
