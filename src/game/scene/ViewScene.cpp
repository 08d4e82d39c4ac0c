// What the view adds to tell the player what happened. These objects belong to the view
// components (src/game/Verdict.h ...); no rule of the game reads them.
#include "game/SceneKit.h"
#include "game/SceneParts.h"
#include "game/Verdict.h"

namespace {

void buildVerdict(SceneContext& ctx) {
    using namespace scenekit;
    auto* verdict = ctx.root.findComponent<Verdict>();
    if (!verdict) return;
    verdict->verdictT = &label(require(ctx.engine, "Buttons.panel"), "Verdict.verdictT");
    verdict->pop = &require(ctx.engine, "Verdict.pop");
    verdict->flashRight = &object(ctx.canvas, "Verdict.flashRight", false);
    verdict->flashRightT = &label(*verdict->flashRight, "Verdict.flashRightT");
    verdict->flashWrong = &object(ctx.canvas, "Verdict.flashWrong", false);
    verdict->flashWrongT = &label(*verdict->flashWrong, "Verdict.flashWrongT");
}

}  // namespace

void buildViewScene(SceneContext& ctx) {
    buildVerdict(ctx);
}
