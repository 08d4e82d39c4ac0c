#include "game/SceneKit.h"
#include "game/SceneParts.h"
#include "lives/dateHealth.h"

// The lives corner: the count over the maximum, the countdown to the next life, and the minus
// indicator that a spent life shows for a second. The indicator says "−1" with a heart, so it
// reads without its colour.
void buildLivesScene(SceneContext& ctx) {
    auto* lives = ctx.root.findComponent<dateHealth>();
    auto& healthT = scenekit::label(ctx.canvas, "dateHealth.healthT");
    auto& timerT = scenekit::label(ctx.canvas, "dateHealth.timerT");
    timerT.enabled = false;
    auto& eksi = scenekit::object(ctx.canvas, "dateHealth.eksi", false);
    scenekit::label(eksi, "dateHealth.eksi.caption", "\u22121 \u2665");
    if (!lives) return;
    lives->view.healthT = &healthT;
    lives->view.timerT = &timerT;
    lives->view.eksi = &eksi;
    lives->view.eksiTimer = 1;
    lives->view.eksiTimerS = 1;
    lives->view.eksiB = false;
    lives->tutorialPanel = ctx.engine.find("Buttons.tutorial");
    lives->languagePanel = ctx.engine.find("Buttons.lang");
}
