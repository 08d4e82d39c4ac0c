// Where every object sits on the 405 x 720 canvas and how it looks: one table keyed by object name.
//
// Places are written as the centre of the object's box measured from the canvas's top-left corner
// (y down), which reads like a phone mock-up; applyLayout turns them into the anchored positions
// the engine keeps (centre relative to the parent's centre), whatever the parent is. Entries marked
// `inParent` are offsets from the parent's centre instead. An object the table does not name keeps
// the rect its scene part gave it, and the window still draws it with a default look.
//
// Views, top to bottom: the lives and the rank badge; score, achievement and level; the level bar;
// the countdown; the question card; the two answer buttons; the controls row; the banner (the
// bottom 50 units are the ad's). The start and result panels are cards over the question area, so
// what they cover can neither be seen nor clicked.
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>

#include "game/GameRoot.h"
#include "game/Look.h"
#include "game/SceneKit.h"
#include "game/SceneParts.h"
#include "game/ScreenLayout.h"

namespace {

using look::Align;
using look::Look;
namespace pal = look::palette;

enum Set : unsigned { kX = 1, kY = 2, kW = 4, kH = 8, kAll = 15, kSize = kW | kH, kYSize = kY | kW | kH };

struct Place {
    float x = 0, y = 0, w = 0, h = 0;
    unsigned set = kAll;
    bool inParent = false;
};

struct Entry {
    const char* name;
    Place place;
    Look look;
};

// The type scale: caption, body, title, display. The caption is the smallest text: at 14 units it
// is still 12 CSS pixels on a 360-wide phone, and nothing shrinks below it.
constexpr float kCaption = 14, kBody = 17, kTitle = 22, kDisplay = 32;

Look text(float size, platform::Color colour = pal::text, bool bold = false) {
    Look l;
    l.fontSize = size;
    l.text = colour;
    l.bold = bold;
    return l;
}
Look left(Look l, float inset = 0) {
    l.align = Align::Left;
    l.padding = inset;
    return l;
}
Look card(platform::Color fill = pal::card, float radius = 22) {
    Look l;
    l.fill = fill;
    l.radius = radius;
    l.shadow = true;
    return l;
}
Look modalCard(int layer, float radius = 26) {
    Look l = card(pal::card, radius);
    l.modal = true;
    l.backdrop = true;
    l.layer = layer;
    return l;
}
Look primary(float size = kTitle) {
    Look l = text(size, pal::onAccent, true);
    l.fill = pal::accent;
    l.radius = 18;
    l.shadow = true;
    return l;
}
Look secondary(float size = kBody) {
    Look l = text(size, pal::text, true);
    l.fill = pal::cardRaised;
    l.border = pal::line;
    l.radius = 16;
    return l;
}
Look answer() {
    Look l = secondary(20);
    l.minFontSize = kCaption;
    l.wrap = true;
    l.padding = 14;
    l.radius = 18;
    return l;
}
// The chosen answer, lit: the answer's shape in the verdict's colour.
Look flash(platform::Color fill) {
    Look l = answer();
    l.fill = fill;
    l.border = fill;
    l.text = pal::onAccent;
    l.passThrough = true;  // the next button may sit under it: it is free at once
    return l;
}
// The text part of a button's look, for the label that sits on the button.
Look caption(Look l) {
    l.fill = l.border = platform::Color{0, 0, 0, 0};
    l.shadow = false;
    return l;
}
Look withIcon(Look l, const char* icon, float size, float x = 0, float y = 0) {
    l.icon = icon;
    l.iconSize = size;
    l.iconX = x;
    l.iconY = y;
    return l;
}
Look bar(const char* fillFrom) {
    Look l;
    l.fillFrom = fillFrom;
    l.track = pal::backgroundLow;
    l.radius = 7;
    return l;
}
Look hidden() {
    Look l;
    l.hidden = true;
    return l;
}
Look onLayer(Look l, int layer) {
    l.layer = layer;
    return l;
}

constexpr float kMidX = look::kCanvasWidth / 2;
constexpr float kWide = 365;  // cards and answer buttons leave 20 units each side

// Layers: the main view 0, panels over it 2, first-run panels 3 and 4, the offline panel and the
// reset question 5. A label named "X.caption" in the table is the look of a label inside X that
// has no entry of its own (the language labels sit inside what they caption).
const Entry kTable[] = {
    // ---- lives corner: the heart and count, its heading, the countdown, the minus indicator
    {"dateHealth.healthT",
     {76, 40, 116, 36},
     left(text(kTitle, pal::text, true), 44)},
    {"LivesNotice.heart", {-38, 0, 32, 32, kAll, true}, Look{}},
    {"dateHealth.healthT.caption", {0, -25, 116, 20, kAll, true}, left(text(kCaption, pal::muted), 44)},
    {"dateHealth.timerT", {76, 68, 116, 22}, left(text(kCaption, pal::muted), 44)},
    {"dateHealth.eksi",
     {168, 40, 64, 28},
     [] {
         Look l = card(pal::bad, 14);
         l.shadow = false;
         l.layer = 1;
         return l;
     }()},
    {"dateHealth.eksi.caption", {0, 0, 64, 28, kAll, true}, text(kCaption + 1, pal::onAccent, true)},
    // The refill offer: one line under the lives, beside the rank tile.
    {"RewardedVideo.upButton", {151, 104, 270, 50}, withIcon(secondary(kCaption), "refill", 24, -116)},
    {"RewardedVideo.upButton.caption", {9, 0, 244, 50, kAll, true}, text(kCaption)},

    // ---- the optional lives controllers: count and countdown in the gap beside the refill offer,
    // network clock above frame clock, each minus indicator on its count
    {"HealthTime.healthT", {259, 30, 60, 18}, text(kCaption, pal::text, true)},
    {"HealthTime.timerT", {259, 46, 60, 16}, text(kCaption, pal::muted)},
    {"HealthTime.eksi", {259, 30, 40, 18}, card(pal::bad, 9)},
    {"HealthTime.eksi.text", {0, 0, 40, 18, kAll, true}, text(kCaption, pal::onAccent, true)},
    {"FrameHealthTime.healthT", {259, 66, 60, 18}, text(kCaption, pal::text, true)},
    {"FrameHealthTime.timerT", {259, 82, 60, 16}, text(kCaption, pal::muted)},
    {"FrameHealthTime.eksi", {259, 66, 40, 18}, card(pal::bad, 9)},
    {"FrameHealthTime.eksi.text", {0, 0, 40, 18, kAll, true}, text(kCaption, pal::onAccent, true)},

    // ---- rank corner: a tile that opens the carousel, with the badge and the rank name on it
    // and the way to the next rank
    {"ranksOpen", {345, 62, 104, 108}, secondary(kCaption)},
    {"ranksOpen.caption", {0, 42, 100, 20, kAll, true}, text(kCaption, pal::muted, true)},
    {"Ranks.rankImage", {345, 27, 34, 34}, onLayer(Look{}, 1)},
    {"Ranks.rankText", {345, 55, 100, 20}, onLayer(text(kCaption, pal::text, true), 1)},
    {"RankProgress.textT", {345, 73, 100, 18}, onLayer(text(kCaption, pal::text), 1)},
    {"RankProgress.bar", {345, 88, 76, 5}, onLayer(bar("RankProgress.fill"), 1)},
    {"RankProgress.fill", {345, 88, 76, 5}, hidden()},

    // ---- score, achievement, level, each under its heading
    {"Score.basariT", {72, 170, 120, 32}, text(kTitle, pal::text, true)},
    {"Score.skorT", {kMidX, 170, 120, 32}, text(kTitle, pal::text, true)},
    {"Score.levelT", {333, 170, 120, 32}, text(kTitle, pal::accent, true)},
    {"Score.basariT.caption", {0, -24, 120, 20, kAll, true}, text(kCaption, pal::muted)},
    {"Score.skorT.caption", {0, -24, 120, 20, kAll, true}, text(kCaption, pal::muted)},
    {"Score.levelT.caption", {0, -24, 120, 20, kAll, true}, text(kCaption, pal::muted)},

    // ---- level bar, its ends and the score on it
    {"Score.slider", {kMidX, 206, kWide - 20, 14}, bar("Score.fill")},
    {"Score.fill", {kMidX, 206, kWide - 20, 14}, hidden()},
    {"Score.minT", {55, 226, 70, 22}, left(text(kCaption, pal::muted))},
    {"Score.maxT",
     {350, 226, 70, 22},
     [] {
         Look l = text(kCaption, pal::muted);
         l.align = Align::Right;
         return l;
     }()},
    {"Score.fillT", {kMidX, 226, 120, 22}, text(kCaption, pal::muted)},

    // ---- countdown and question
    {"Buttons.timer", {kMidX, 262, 120, 38}, Look{}},
    {"Timer.timerT",
     {kMidX, 262, 120, 38},
     [] {
         Look l = text(kTitle + 2, pal::accent, true);
         l.fill = pal::card;
         l.radius = 19;
         l.warningEdge = 3;  // the last five seconds, with the red
         return l;
     }()},
    {"Soru.hadisT",
     {kMidX, 360, kWide, 148},
     [] {
         Look l = text(kTitle - 1);
         l.minFontSize = 14;
         l.wrap = true;
         l.padding = 20;
         l.fill = pal::card;
         l.radius = 24;
         l.shadow = true;
         return l;
     }()},
    {"Buttons.fa", {kMidX, 480, kWide, 64}, answer()},
    {"Buttons.tr", {kMidX, 556, kWide, 64}, answer()},
    {"Soru.iCevapT", {0, 0, kWide, 64, kAll, true}, caption(answer())},
    {"Soru.sCevapT", {0, 0, kWide, 64, kAll, true}, caption(answer())},

    // ---- start view: a card over the question area with the start button
    {"Buttons.ilkPanel", {kMidX, 422, kWide, 348}, withIcon(card(), "logo", 128, 0, -64)},
    {"Buttons.baslaButton", {kMidX, 540, 280, 64}, primary()},

    // ---- result view: a card over the answers with what the answer did
    // (the points, the verdict in words, the next button) and, for a moment after an answer, the
    // chosen answer lit over it with a mark and a word
    {"Buttons.panel", {kMidX, 521, kWide, 166}, card()},
    {"Score.popScoreT", {kMidX, 462, 260, 40}, onLayer(text(kDisplay, pal::text, true), 1)},
    {"Verdict.verdictT",
     {kMidX, 500, 335, 40},
     [] {
         Look l = text(kTitle - 3, pal::text, true);
         l.wrap = true;
         l.minFontSize = kCaption;
         l.layer = 1;
         return l;
     }()},
    {"Buttons.yeniSoruButton", {kMidX, 562, 280, 56}, primary()},
    // A new rank: a banner in the countdown's place between the level bar and the question, which
    // the result leaves free (the next question ends the banner); presses go through.
    {"RankBanner.banner",
     {kMidX, 262, kWide, 46},
     [] {
         Look l = card(pal::cardRaised, 16);
         l.border = pal::accent;
         l.layer = 1;
         l.passThrough = true;
         return l;
     }()},
    {"RankBanner.badge", {-158, 0, 36, 36, kAll, true}, Look{}},
    {"RankBanner.textT",
     {22, 0, 305, 44, kAll, true},
     [] {
         Look l = left(text(kBody, pal::text, true));
         l.wrap = true;
         l.minFontSize = kCaption;
         return l;
     }()},
    {"Verdict.flashRight", {kMidX, 480, kWide, 64}, onLayer(flash(pal::good), 1)},
    {"Verdict.flashWrong", {kMidX, 480, kWide, 64}, onLayer(flash(pal::bad), 1)},
    {"Verdict.flashRightT", {0, 0, kWide, 64, kAll, true}, caption(flash(pal::good))},
    {"Verdict.flashWrongT", {0, 0, kWide, 64, kAll, true}, caption(flash(pal::bad))},

    // ---- out of lives: the notice in the start or next button's place (LivesNotice puts it on the
    // button's card, clear of what else the card shows): its words over its video offer
    {"LivesNotice.panel",
     {kMidX, 540, 310, 86},
     [] {
         Look l = card(pal::cardRaised, 18);
         l.border = pal::bad;
         l.layer = 1;
         return l;
     }()},
    {"LivesNotice.textT",
     {0, -25, 296, 24, kAll, true},
     [] {
         Look l = text(kBody - 2, pal::text, true);
         l.wrap = true;
         l.minFontSize = kCaption;
         return l;
     }()},
    {"LivesNotice.video", {0, 12, 280, 50, kAll, true}, primary(kCaption + 1)},
    {"LivesNotice.videoT",
     {0, 0, 276, 50, kAll, true},
     [] {
         Look l = caption(primary(kCaption + 1));
         l.wrap = true;
         l.minFontSize = kCaption;
         return l;
     }()},

    // ---- controls row, above the banner
    {"mainTr", {46, 632, 60, 50}, secondary(kCaption + 1)},
    {"mainEn", {114, 632, 60, 50}, secondary(kCaption + 1)},
    {"reset", {333, 632, 120, 50}, secondary(kCaption)},

    // ---- level panel: the picture, the new level and the message above the medium rectangle (the
    // ad network puts it at the screen's centre, 235 to 485 here), what the move did to the lives,
    // the mirror bar and the reward offer below it
    {"Buttons.levelUp", {kMidX, 362, 385, 600}, withIcon(modalCard(2), "level-up", 64, 0, -252)},
    {"LevelPanel.levelT",
     {kMidX, 166, 300, 40},
     [] {
         Look l = text(kDisplay, pal::accent, true);
         l.minFontSize = kTitle;
         return l;
     }()},
    {"Score.levelUpT",
     {kMidX, 208, 345, 30},
     [] {
         Look l = text(kBody + 1, pal::text, true);
         l.wrap = true;
         l.minFontSize = kCaption;
         return l;
     }()},
    {"LevelPanel.livesT",
     {kMidX, 512, 345, 28},
     [] {
         Look l = text(kBody);
         l.wrap = true;
         l.minFontSize = kCaption;
         return l;
     }()},
    {"Score.sliderLevel", {kMidX, 545, 300, 12}, bar("Score.fillLevel")},
    {"Score.fillLevel", {kMidX, 545, 300, 12}, hidden()},
    {"Buttons.rewardButton", {kMidX, 605, 300, 60}, primary(kTitle)},
    {"Buttons.rewardButton.caption",
     {0, 0, 290, 60, kAll, true},
     [] {
         Look l = caption(primary(kBody));
         l.wrap = true;
         l.minFontSize = kCaption;
         return l;
     }()},
    {"Buttons.closeLevel",
     {350, 108, 52, 52},
     [] {
         Look l = secondary(kTitle);
         l.radius = 26;
         return l;
     }()},

    // ---- rank carousel: the badges on a strip the player drags, the centre marker, close
    {"RankScrool.allranks",
     {kMidX, 362, 385, 600},
     [] {
         Look l = modalCard(2);
         l.clip = true;
         return l;
     }()},
    {"RankScrool.allranks.caption", {0, -248, 320, 40, kAll, true}, text(kTitle, pal::text, true)},
    {"RankScrool.center",
     {kMidX, 320, 164, 164},
     [] {
         Look l;
         l.border = pal::accent;
         l.fill = platform::Color{1.0f, 0.71f, 0.28f, 0.10f};
         l.radius = 82;
         return l;
     }()},
    // Wide enough to lie under the whole band wherever it slides, so a drag that starts between
    // two badges moves it too.
    {"RankScrool.panel", {kMidX, 320, 2800, 164, kYSize}, Look{}},
    {"RankScrool.image[]", {0, 0, 132, 132, kSize}, Look{}},
    {"RankScrool.image[].caption", {0, 116, 190, 30, kAll, true}, text(kTitle, pal::text, true)},
    {"RankProgress.summaryT", {kMidX, 156, 330, 26}, text(kBody - 1, pal::accent, true)},
    {"RankProgress.thresholds[]", {0, 146, 190, 24, kAll, true}, text(kBody, pal::muted, true)},
    {"RankProgress.mine[]", {0, -96, 190, 28, kAll, true}, Look{}},
    {"RankProgress.mineT[]", {0, 0, 190, 28, kAll, true}, text(kBody, pal::accent, true)},
    {"ranksClose", {kMidX, 600, 260, 60}, primary(kBody)},

    // ---- first run: the tutorial, and the language choice on it
    {"Buttons.tutorial", {kMidX, 362, 385, 600}, withIcon(modalCard(3), "logo", 96, 0, -226)},
    // (both languages, one above the other, until the player picks one)
    {"Buttons.tutorial.caption",
     {0, -60, 330, 190, kAll, true},
     [] {
         Look l = text(kBody);
         l.wrap = true;
         l.minFontSize = kCaption;
         return l;
     }()},
    {"Language.dilDegiskenleri[6]", {0, 0, 0, 0, 0}, hidden()},
    {"Language.dilDegiskenleri[7]", {0, 0, 0, 0, 0}, hidden()},
    {"firstRun.tr",
     {kMidX, 250, 335, 118},
     [] {
         Look l = text(kBody - 1);
         l.wrap = true;
         l.minFontSize = kCaption;
         return l;
     }()},
    {"firstRun.en",
     {kMidX, 384, 335, 118},
     [] {
         Look l = text(kBody - 1, pal::muted);
         l.wrap = true;
         l.minFontSize = kCaption;
         return l;
     }()},
    {"Buttons.lang",
     {kMidX, 546, 345, 150},
     [] {
         Look l = modalCard(4);
         l.fill = pal::cardRaised;
         l.backdrop = false;
         return l;
     }()},
    {"firstRun.heading", {kMidX, 502, 320, 30}, text(kBody, pal::text, true)},
    {"langTr", {117, 568, 150, 60}, primary(kBody)},
    {"langEn", {288, 568, 150, 60}, primary(kBody)},

    // ---- offline panel, over everything
    {"Buttons.intenet", {kMidX, 360, 345, 260}, modalCard(5)},
    {"Buttons.intenet.caption",
     {0, -60, 290, 90, kAll, true},
     [] {
         Look l = text(kBody);
         l.wrap = true;
         l.minFontSize = kCaption;
         return l;
     }()},
    // The pause notice, under the message.
    {"Buttons.intenet.text",
     {kMidX, 362, 290, 36},
     [] {
         Look l = text(kBody);
         l.wrap = true;
         l.minFontSize = kCaption;
         return l;
     }()},
    {"Buttons.intenet.button", {kMidX, 420, 260, 60}, primary(kBody)},

    // ---- the reset question
    {"resetConfirm", {kMidX, 360, 345, 240}, modalCard(5)},
    {"resetConfirm.caption",
     {0, -40, 290, 80, kAll, true},
     [] {
         Look l = text(kTitle - 2, pal::text, true);
         l.wrap = true;
         return l;
     }()},
    // "No" is the safe answer, so it is the one that stands out.
    {"resetYes", {122, 420, 140, 60}, secondary(kBody)},
    {"resetNo", {283, 420, 140, 60}, primary(kBody)},
};

// ---- the wide layout: 720 x 405, for a screen wider than tall. The top band keeps the lives, the
// refill offer, the scores and the rank tile; the level bar runs across under it; the question sits
// on the left beside the countdown and the two answers; the controls flank the banner at the
// bottom. Panels take the width. It names only what moves; a look given here replaces the tall one
// (an icon placed for the other shape). Places as in the tall table.
constexpr float kWideW = 720, kWideH = 405;

struct WideEntry {
    const char* name;
    Place place;
    const Look* look = nullptr;
};

const Look kWideStartCard = withIcon(card(), "logo", 120, -200, 0);
const Look kWideLevelCard = withIcon(modalCard(2), "level-up", 64, -250, -110);
const Look kWideTutorial = withIcon(modalCard(3), "logo", 72, 180, -120);
const Look kWideReward = [] {
    Look l = caption(primary(kBody));
    l.wrap = true;
    l.minFontSize = kCaption;
    return l;
}();

const WideEntry kWideTable[] = {
    {"ranksOpen", {660, 62, 104, 108}},
    {"Ranks.rankImage", {660, 27, 34, 34}},
    {"Ranks.rankText", {660, 55, 100, 20}},
    {"RankProgress.textT", {660, 73, 100, 18}},
    {"RankProgress.bar", {660, 88, 76, 5}},
    {"RankProgress.fill", {660, 88, 76, 5}},
    {"Score.basariT", {355, 58, 100, 32}},
    {"Score.skorT", {455, 58, 100, 32}},
    {"Score.levelT", {555, 58, 100, 32}},
    {"Score.slider", {360, 150, 680, 14}},
    {"Score.fill", {360, 150, 680, 14}},
    {"Score.minT", {55, 170, 70, 22}},
    {"Score.maxT", {665, 170, 70, 22}},
    {"Score.fillT", {360, 170, 120, 22}},

    {"Buttons.timer", {545, 204, 120, 36}},
    {"Timer.timerT", {545, 204, 120, 36}},
    {"Soru.hadisT", {195, 270, 350, 164}},
    {"Buttons.fa", {545, 258, 330, 58}},
    {"Buttons.tr", {545, 322, 330, 58}},
    {"Soru.iCevapT", {0, 0, 330, 58, kAll, true}},
    {"Soru.sCevapT", {0, 0, 330, 58, kAll, true}},
    {"Verdict.flashRight", {545, 258, 330, 58}},
    {"Verdict.flashWrong", {545, 258, 330, 58}},
    {"Verdict.flashRightT", {0, 0, 330, 58, kAll, true}},
    {"Verdict.flashWrongT", {0, 0, 330, 58, kAll, true}},

    {"Buttons.ilkPanel", {360, 270, 700, 168}, &kWideStartCard},
    {"Buttons.baslaButton", {545, 250, 280, 64}},
    {"dailyOpen", {185, 50, 250, 52, kAll, true}},

    // The rank banner in the free band between the scores and the level bar.
    {"RankBanner.banner", {448, 108, 300, 56}},
    {"RankBanner.badge", {-126, 0, 40, 40, kAll, true}},
    {"RankBanner.textT", {22, 0, 244, 54, kAll, true}},

    {"Buttons.panel", {545, 268, 340, 170}},
    {"Score.popScoreT", {545, 212, 260, 40}},
    {"Verdict.verdictT", {545, 254, 320, 40}},
    {"Buttons.yeniSoruButton", {545, 312, 280, 56}},

    {"mainTr", {40, 380, 60, 50}},
    {"mainEn", {106, 380, 60, 50}},
    {"soundToggle", {166, 380, 50, 50}},
    {"statsOpen", {555, 380, 50, 50}},
    {"reset", {650, 380, 120, 50}},

    // The level panel: its words in the column left of the medium rectangle (210 to 510 across,
    // at the centre), the bar and the offer in the column right of it.
    {"Buttons.levelUp", {360, 180, 700, 344}, &kWideLevelCard},
    {"LevelPanel.levelT", {110, 130, 180, 40}},
    {"Score.levelUpT", {110, 190, 180, 64}},
    {"LevelPanel.livesT", {110, 268, 180, 72}},
    {"Score.sliderLevel", {610, 170, 170, 12}},
    {"Score.fillLevel", {610, 170, 170, 12}},
    {"Buttons.rewardButton", {610, 250, 180, 76}},
    {"Buttons.rewardButton.caption", {0, 0, 170, 76, kAll, true}, &kWideReward},
    {"Buttons.closeLevel", {680, 40, 52, 52}},

    {"RankScrool.allranks", {360, 180, 700, 344}},
    {"RankScrool.allranks.caption", {0, -148, 320, 40, kAll, true}},
    {"RankProgress.summaryT", {360, 64, 330, 26}},
    {"RankScrool.center", {360, 190, 164, 164}},
    {"RankScrool.panel", {0, 190, 385, 164, kYSize}},
    {"ranksClose", {620, 34, 140, 50}},

    {"Buttons.tutorial", {360, 180, 700, 344}, &kWideTutorial},
    {"Buttons.tutorial.caption", {-145, 0, 370, 300, kAll, true}},
    {"firstRun.tr", {215, 100, 370, 118}},
    {"firstRun.en", {215, 250, 370, 118}},
    {"Buttons.lang", {540, 240, 300, 190}},
    {"firstRun.heading", {540, 172, 280, 30}},
    {"langTr", {540, 226, 240, 52}},
    {"langEn", {540, 292, 240, 52}},

    {"Stats.card", {360, 180, 700, 344}},
    {"Stats.titleT", {-160, -140, 300, 36, kAll, true}},
    {"Stats.bankT", {-160, -110, 300, 22, kAll, true}},
    {"Stats.oranT", {-160, -66, 320, 44, kAll, true}},
    {"Stats.seriT", {-160, -24, 320, 30, kAll, true}},
    {"Stats.nowT", {-160, 8, 320, 26, kAll, true}},
    {"Stats.countT", {-160, 40, 335, 26, kAll, true}},
    {"Stats.wonT", {-160, 72, 320, 26, kAll, true}},
    {"Stats.fastT", {-160, 104, 320, 26, kAll, true}},
    {"Stats.chartT", {170, -70, 320, 22, kAll, true}},
    {"Stats.chart", {170, 30, 336, 72, kAll, true}},
    {"statsClose", {310, -132, 52, 52, kAll, true}},

    {"resetConfirm", {360, 180, 345, 240}},
    {"resetYes", {280, 240, 140, 60}},
    {"resetNo", {441, 240, 140, 60}},
    {"Buttons.intenet", {360, 180, 345, 260}},
    {"Buttons.intenet.text", {360, 182, 290, 36}},
    {"Buttons.intenet.button", {360, 240, 260, 60}},
    // Over the scores and the level bar, between the lives' corner with the refill offer and the
    // rank tile; its words under the close, the full width, so a file's long name fits a line.
    {"notice", {448, 80, 316, 144}},
    {"notice.text", {0, 23, 304, 94, kAll, true}},
    {"notice.close", {133, -47, 50, 50, kAll, true}},

    // The day's ten: the title and the row of marks across, the question on the left, the answers
    // and the result on the right.
    {"Daily.card", {360, 180, 700, 344}},
    {"Daily.titleT", {-150, -145, 380, 40, kAll, true}},
    {"dailyClose", {318, -142, 50, 50, kAll, true}},
    {"Daily.marks[]", {0, -105, 0, 0, kY, true}},
    {"Daily.play", {0, 0, 700, 344, kAll, true}},
    {"Daily.progressT", {-260, -65, 140, 24, kAll, true}},
    {"Daily.timerT", {-80, -65, 110, 38, kAll, true}},
    {"Daily.questionT", {-170, 60, 330, 190, kAll, true}},
    {"Daily.first", {175, -42, 320, 64, kAll, true}},
    {"Daily.firstT", {0, 0, 320, 64, kAll, true}},
    {"Daily.second", {175, 30, 320, 64, kAll, true}},
    {"Daily.secondT", {0, 0, 320, 64, kAll, true}},
    {"Daily.verdictT", {175, 90, 320, 44, kAll, true}},
    {"Daily.next", {175, 140, 280, 50, kAll, true}},
    {"Daily.nextT", {0, 0, 276, 50, kAll, true}},
    {"Daily.result", {0, 0, 700, 344, kAll, true}},
    {"Daily.resultT", {-170, -50, 330, 44, kAll, true}},
    {"Daily.streakT", {-170, 10, 330, 52, kAll, true}},
    {"Daily.shareT", {175, -40, 320, 76, kAll, true}},
    {"Daily.shareButton", {175, 40, 280, 56, kAll, true}},
    {"Daily.shareButtonT", {0, 0, 276, 56, kAll, true}},
    {"Daily.noteT", {175, 115, 320, 50, kAll, true}},
};

const std::unordered_map<std::string, const WideEntry*>& wideByName() {
    static const auto table = [] {
        std::unordered_map<std::string, const WideEntry*> m;
        for (const auto& e : kWideTable) m.emplace(e.name, &e);
        return m;
    }();
    return table;
}

// An object's wide entry: its own, or for a label with none its parent's "X.caption".
const WideEntry* wideEntryFor(const platform::GameObject& o) {
    const auto& table = wideByName();
    if (auto it = table.find(o.name); it != table.end()) return it->second;
    // "X.f[3]" falls back to "X.f[]".
    if (auto open = o.name.rfind('['); open != std::string::npos && o.name.back() == ']') {
        if (auto it = table.find(o.name.substr(0, open) + "[]"); it != table.end()) return it->second;
    }
    if (o.parent() && o.widgetAs<platform::Label>()) {
        if (auto it = table.find(o.parent()->name + ".caption"); it != table.end()) return it->second;
    }
    return nullptr;
}

bool onWideCanvas(const platform::GameObject& o) {
    const platform::GameObject* c = &o;
    while (c->parent() && c->parent()->parent()) c = c->parent();
    return c->rect.width > c->rect.height;
}

// Sets the parts of an object's rect a table's place names, on a canvas of that size.
void put(platform::RectTransform& r, const platform::GameObject& o, const Place& p, float canvasW,
         float canvasH) {
    float baseX = 0, baseY = 0;
    if (!p.inParent) {
        // Canvas coordinates to the parent's frame: the canvas centre is the world origin.
        baseX = -canvasW / 2 - (o.parent() ? o.parent()->worldX() : 0);
        baseY = -canvasH / 2 - (o.parent() ? o.parent()->worldY() : 0);
    }
    if (p.set & kX) r.x = baseX + p.x;
    if (p.set & kY) r.y = baseY + p.y;
    if (p.set & kW) r.width = p.w;
    if (p.set & kH) r.height = p.h;
}

// Puts an object where a table's place says, on a canvas of that size.
void put(platform::GameObject& o, const Place& p, float canvasW, float canvasH) {
    put(o.rect, o, p, canvasW, canvasH);
}

// Moves what the wide table names, parents first, keeping where each was.
void placeWide(platform::GameObject& o, ScreenLayout& kept) {
    if (const WideEntry* e = wideEntryFor(o)) {
        kept.tall.push_back({&o, o.rect, e->place.set});
        put(o, e->place, kWideW, kWideH);
    } else if (o.parent() && o.parent()->parent() && !o.parent()->parent()->parent()) {
        // An object of the canvas the table does not name keeps its distance from the top-left
        // corner (the lives corner, a notice).
        kept.tall.push_back({&o, o.rect, kX | kY});
        o.rect.x += look::kCanvasWidth / 2 - kWideW / 2;
        o.rect.y += look::kCanvasHeight / 2 - kWideH / 2;
    }
    for (auto& child : o.children()) placeWide(*child, kept);
}

const std::unordered_map<std::string, const Entry*>& byName() {
    static const auto table = [] {
        std::unordered_map<std::string, const Entry*> m;
        for (const auto& e : kTable) m.emplace(e.name, &e);
        return m;
    }();
    return table;
}

const Entry* entryFor(const std::string& name) {
    const auto& table = byName();
    if (auto it = table.find(name); it != table.end()) return it->second;
    // "X.f[3]" falls back to "X.f[]": every element of an array looks alike.
    if (auto open = name.rfind('['); open != std::string::npos && !name.empty() && name.back() == ']') {
        if (auto it = table.find(name.substr(0, open) + "[]"); it != table.end()) return it->second;
    }
    return nullptr;
}

const Entry* captionFor(const std::string& parent);

// An object's own entry; a label without one takes its parent's "X.caption" entry.
const Entry* entryFor(const platform::GameObject& o) {
    if (const Entry* e = entryFor(o.name)) return e;
    if (o.parent() && o.widgetAs<platform::Label>()) return captionFor(o.parent()->name);
    return nullptr;
}

const Entry* captionFor(const std::string& parent) {
    if (const Entry* e = entryFor(parent + ".caption")) return e;
    // "X.f[3]" -> "X.f[].caption"
    if (auto open = parent.rfind('['); open != std::string::npos && parent.back() == ']') {
        return entryFor(parent.substr(0, open) + "[].caption");
    }
    return nullptr;
}

void place(platform::GameObject& o) {
    if (const Entry* e = entryFor(o)) put(o, e->place, look::kCanvasWidth, look::kCanvasHeight);
    // Parents first: a child's place is measured from where its parent ended up.
    for (auto& child : o.children()) place(*child);
}

}  // namespace

const look::Look* look::lookFor(const std::string& name) {
    const Entry* e = entryFor(name);
    if (e) return &e->look;
    const auto* own = soundStatsLook(name);
    if (!own) own = dailyLook(name);
    return own ? own : noticeLook(name);
}

const look::Look* look::lookFor(const platform::GameObject& o) {
    if (onWideCanvas(o)) {
        if (const WideEntry* w = wideEntryFor(o); w && w->look) return w->look;
    }
    const Entry* e = entryFor(o);
    if (e) return &e->look;
    const auto* own = soundStatsLook(o.name);
    if (!own) own = dailyLook(o.name);
    return own ? own : noticeLook(o.name);
}

void applyLayout(SceneContext& ctx) {
    ctx.canvas.rect = platform::RectTransform{0, 0, look::kCanvasWidth, look::kCanvasHeight};
    place(ctx.canvas);
    ctx.canvas.addComponent<ScreenLayout>();
}

std::optional<platform::RectTransform> laidOutRect(const platform::GameObject& o) {
    const bool wide = onWideCanvas(o);
    const Place* p = nullptr;
    if (wide) {
        if (const WideEntry* e = wideEntryFor(o)) p = &e->place;
    } else if (const Entry* e = entryFor(o)) {
        p = &e->place;
    }
    if (!p || p->set != kAll) return std::nullopt;
    platform::RectTransform r = o.rect;
    put(r, o, *p, wide ? kWideW : look::kCanvasWidth, wide ? kWideH : look::kCanvasHeight);
    return r;
}

bool wideScreen(int width, int height) {
    return width > height;
}

void useLayout(platform::Engine& engine, bool wide) {
    auto* canvas = engine.find(kCanvasName);
    auto* state = canvas ? canvas->findComponent<ScreenLayout>() : nullptr;
    if (!state) return;
    if (state->wide == wide) return;
    state->wide = wide;
    if (wide) {
        state->tall.clear();
        canvas->rect = platform::RectTransform{0, 0, kWideW, kWideH};
        placeWide(*canvas, *state);
    } else {
        canvas->rect = platform::RectTransform{0, 0, look::kCanvasWidth, look::kCanvasHeight};
        // Back where each was, but for what a component moves on its own (the ranks strip's x).
        for (auto it = state->tall.rbegin(); it != state->tall.rend(); ++it) {
            auto& r = it->object->rect;
            if (it->set & kX) r.x = it->rect.x;
            if (it->set & kY) r.y = it->rect.y;
            if (it->set & kW) r.width = it->rect.width;
            if (it->set & kH) r.height = it->rect.height;
        }
        state->tall.clear();
    }
    if (auto* ads = engine.ads()) ads->setScreenSize(canvas->rect.width, canvas->rect.height);
}
