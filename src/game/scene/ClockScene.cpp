#include "game/SceneKit.h"
#include "game/SceneParts.h"
#include "lives/FrameHealthTime.h"
#include "lives/HealthTime.h"

void buildClockScene(SceneContext& ctx) {
    auto& canvas = ctx.canvas;

    if (auto* h = ctx.root.findComponent<HealthTime>()) {
        h->useAddresses(ctx.settings.worldClockUrl, ctx.settings.probeUrl);
        h->healthT = &scenekit::label(canvas, "HealthTime.healthT");
        h->timerT = &scenekit::label(canvas, "HealthTime.timerT", "00:60");
        h->eksi = &scenekit::object(canvas, "HealthTime.eksi", false);
        scenekit::label(*h->eksi, "HealthTime.eksi.text", "-1");

        // The offline panel belongs to the quiz part; its button restarts the game.
        if (auto* panelButton = ctx.engine.find("Buttons.intenet.button")) {
            if (auto* b = panelButton->widgetAs<platform::Button>()) {
                b->addListener([&engine = ctx.engine] {
                    if (auto* c = engine.findComponent<HealthTime>()) c->RestartGame();
                });
            }
        }
    }

    if (auto* f = ctx.root.findComponent<FrameHealthTime>()) {
        f->healthT = &scenekit::label(canvas, "FrameHealthTime.healthT");
        f->timerT = &scenekit::label(canvas, "FrameHealthTime.timerT", "00:60");
        f->eksi = &scenekit::object(canvas, "FrameHealthTime.eksi", false);
        scenekit::label(*f->eksi, "FrameHealthTime.eksi.text", "-1");
        // With nothing else writing "yeni", a scene value of 0 would send every start down the
        // first-run path and zero the achievement each time; 1 keeps a returning player's progress.
        f->yeni = 1;
    }
}
