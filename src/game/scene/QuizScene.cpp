#include "ads/InterAds.h"
#include "game/LevelPanel.h"
#include "game/SceneKit.h"
#include "game/SceneParts.h"
#include "progress/Score.h"
#include "quiz/Buttons.h"
#include "quiz/Soru.h"
#include "quiz/Timer.h"

// The quiz screen: the question and its two answer buttons, the start, countdown and result
// panels, the level panel and the overlays other parts fill. The answer buttons sit on the main
// view, outside every panel, so an answer can be given whatever view is on show.
void buildQuizScene(SceneContext& ctx) {
    using namespace scenekit;
    auto& e = ctx.engine;
    auto& canvas = ctx.canvas;

    auto& hadisT = label(canvas, "Soru.hadisT");
    auto& fa = button(canvas, "Buttons.fa");
    auto& iCevapT = label(require(e, "Buttons.fa"), "Soru.iCevapT");
    auto& tr = button(canvas, "Buttons.tr");
    auto& sCevapT = label(require(e, "Buttons.tr"), "Soru.sCevapT");

    // The opening view; the hub's set-up sets it again before the first frame.
    auto& ilkPanel = object(canvas, "Buttons.ilkPanel", true);
    auto& baslaButton = button(ilkPanel, "Buttons.baslaButton");

    auto& timer = object(canvas, "Buttons.timer", false);
    auto& timerT = label(timer, "Timer.timerT", "25.0");

    auto& panel = object(canvas, "Buttons.panel", false);
    auto& yeniSoruButton = button(panel, "Buttons.yeniSoruButton");

    auto& levelUp = object(canvas, "Buttons.levelUp", false);
    levelUp.setWidget<platform::Image>();
    auto& rewardButton = button(levelUp, "Buttons.rewardButton");
    label(require(e, "Buttons.rewardButton"), "Buttons.rewardButton.caption", "\u25B6");
    auto& closeLevel = button(levelUp, "Buttons.closeLevel");
    label(require(e, "Buttons.closeLevel"), "Buttons.closeLevel.caption", "\u2715");

    auto& intenet = object(canvas, "Buttons.intenet", false);
    button(intenet, "Buttons.intenet.button");
    label(intenet, "Buttons.intenet.text");

    auto& tutorial = object(canvas, "Buttons.tutorial", false);
    auto& lang = object(canvas, "Buttons.lang", false);

    // Start and new question: the answer buttons get their listeners first, then a question.
    auto startQuestion = [&engine = e] {
        // A level the last answer moved opens its panel at this tap, and the tenth result's
        // interstitial waits for the tap after the panel; else it comes at this break.
        if (auto* level = engine.findComponent<LevelPanel>(); level && level->holdsNextQuestion()) return;
        if (auto* ads = engine.findComponent<InterAds>(); ads && ads->holdsNextQuestion()) return;
        if (auto* b = engine.findComponent<Buttons>()) b->clicked();
        if (auto* s = engine.findComponent<Soru>()) s->yeniSoru();
    };
    baslaButton.addListener(startQuestion);
    yeniSoruButton.addListener(startQuestion);
    closeLevel.addListener([&engine = e] {
        if (auto* b = engine.findComponent<Buttons>()) b->Closelevel();
        if (auto* s = engine.findComponent<Score>()) s->hidePop();
    });

    if (auto* b = ctx.root.findComponent<Buttons>()) {
        b->tr = &tr;
        b->fa = &fa;
        b->intenet = &intenet;
        b->panel = &panel;
        b->timer = &timer;
        b->ilkPanel = &ilkPanel;
        b->levelUp = &levelUp;
        b->tutorial = &tutorial;
        b->lang = &lang;
        b->closeLevel = &closeLevel;
        b->rewardButton = &rewardButton;
        b->baslaButton = &baslaButton;
        b->yeniSoruButton = &yeniSoruButton;
    }
    if (auto* s = ctx.root.findComponent<Soru>()) {
        s->hadisT = &hadisT;
        s->iCevapT = &iCevapT;
        s->sCevapT = &sCevapT;
        s->girdi = false;
    }
    if (auto* t = ctx.root.findComponent<Timer>()) t->timerT = &timerT;
}
