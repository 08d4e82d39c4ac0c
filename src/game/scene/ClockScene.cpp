#include "game/SceneKit.h"
#include "game/SceneParts.h"
#include "language/InterfaceTexts.h"
#include "lives/FrameHealthTime.h"
#include "lives/HealthTime.h"

void buildClockScene(SceneContext& ctx) {
    auto& canvas = ctx.canvas;

    if (auto* h = ctx.root.findComponent<HealthTime>()) {
        h->useAddresses(ctx.settings.worldClockUrl, ctx.settings.probeUrl);
        h->offline = ctx.engine.find("Buttons.intenet");
        h->untrustedTr = texts::phrases(0).clockUntrusted;
        h->untrustedEn = texts::phrases(1).clockUntrusted;
        h->view.healthT = &scenekit::label(canvas, "HealthTime.healthT");
        h->view.timerT = &scenekit::label(canvas, "HealthTime.timerT", "00:60");
        h->view.eksi = &scenekit::object(canvas, "HealthTime.eksi", false);
        scenekit::label(*h->view.eksi, "HealthTime.eksi.text", "-1");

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
        f->view.healthT = &scenekit::label(canvas, "FrameHealthTime.healthT");
        f->view.timerT = &scenekit::label(canvas, "FrameHealthTime.timerT", "00:60");
        f->view.eksi = &scenekit::object(canvas, "FrameHealthTime.eksi", false);
        scenekit::label(*f->view.eksi, "FrameHealthTime.eksi.text", "-1");
        // With nothing else writing "yeni", a scene value of 0 would send every start down the
        // first-run path; 1 starts this clock's count from the stored period.
        f->yeni = 1;
    }
}
