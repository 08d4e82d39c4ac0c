// Progress on screen: score, achievement and level, the level bar and its mirror on the level
// panel, the pop-up score, the rank badge, the rank carousel and the reset control.
#include <string>

#include "game/GameRoot.h"
#include "game/SceneKit.h"
#include "game/SceneParts.h"
#include "lives/HealthTime.h"
#include "lives/dateHealth.h"
#include "progress/RankScrool.h"
#include "progress/Ranks.h"
#include "progress/Score.h"

namespace {

// Badges on the carousel strip, lowest rank first, and the spacing between them.
constexpr const char* kBadges[] = {"zombie", "bronze", "silver", "gold", "platinum", "diamond", "genius"};
constexpr float kBadgeSpacing = 200;

template <class C>
void bind(platform::Button& button, platform::Engine& engine, void (C::*op)()) {
    button.addListener([&engine, op] {
        if (auto* c = engine.findComponent<C>()) (c->*op)();
    });
}

void buildScore(SceneContext& ctx) {
    auto& score = *ctx.root.findComponent<Score>();
    auto& canvas = ctx.canvas;

    score.skorT = &scenekit::label(canvas, "Score.skorT", "0.0");
    score.basariT = &scenekit::label(canvas, "Score.basariT", "0.0");
    score.levelT = &scenekit::label(canvas, "Score.levelT", "1");
    // The pop-up sits in a holder of the result view's own, which hides it when there are no points
    // to show (a time-out).
    score.popScoreT = &scenekit::label(scenekit::object(canvas, "Verdict.pop"), "Score.popScoreT");
    score.popScoreT->enabled = false;

    auto& barObject = scenekit::object(canvas, "Score.slider");
    score.slider = &barObject.setWidget<platform::Slider>();
    score.slider->setMax(100);
    score.slider->setMin(0);
    score.fill = &scenekit::image(barObject, "Score.fill");
    score.fillT = &scenekit::label(barObject, "Score.fillT", "0.0");
    score.maxT = &scenekit::label(barObject, "Score.maxT", "100");
    score.minT = &scenekit::label(barObject, "Score.minT", "0");

    // The level panel carries the message and a copy of the bar.
    auto& levelPanel = existingOrStandIn(ctx, "Buttons.levelUp", false);
    score.levelUpT = &scenekit::label(levelPanel, "Score.levelUpT");
    auto& mirrorObject = scenekit::object(levelPanel, "Score.sliderLevel");
    score.sliderLevel = &mirrorObject.setWidget<platform::Slider>();
    score.sliderLevel->setMax(100);
    score.sliderLevel->setMin(0);
    score.fillLevel = &scenekit::image(mirrorObject, "Score.fillLevel");

    // Reset: asks first, then wipes everything and starts the game again as on a first run.
    auto& reset = scenekit::button(canvas, "reset");
    auto& confirm = scenekit::object(canvas, "resetConfirm", false);
    reset.addListener([&confirm] { confirm.shown = true; });
    scenekit::button(confirm, "resetYes").addListener([&engine = ctx.engine] {
        if (auto* s = engine.findComponent<Score>()) s->Deleteall();
        // Every lives controller carried wipes too, as each would on its own reset.
        if (auto* l = engine.findComponent<dateHealth>()) l->Deleteall();
        if (auto* l = engine.findComponent<HealthTime>()) l->Deleteall();
        // The reload destroys this button: it stays the last thing its only listener does.
        engine.loadScene(kGameSceneName);
    });
    scenekit::button(confirm, "resetNo").addListener([&confirm] { confirm.shown = false; });
}

void buildRanks(SceneContext& ctx) {
    auto& ranks = *ctx.root.findComponent<Ranks>();
    ranks.zombi = "zombie";
    ranks.bronz = "bronze";
    ranks.silver = "silver";
    ranks.gold = "gold";
    ranks.platin = "platinum";
    ranks.elmas = "diamond";
    ranks.dahi = "genius";
    ranks.rankImage = &scenekit::image(ctx.canvas, "Ranks.rankImage", ranks.bronz);
    ranks.rankText = &scenekit::label(ctx.canvas, "Ranks.rankText");
}

void buildCarousel(SceneContext& ctx) {
    auto& carousel = *ctx.root.findComponent<RankScrool>();
    auto& engine = ctx.engine;

    bind(scenekit::button(ctx.canvas, "ranksOpen"), engine, &RankScrool::OpenRanks);

    auto& screen = scenekit::object(ctx.canvas, "RankScrool.allranks", false);
    carousel.allranks = &screen;
    // The snap puts badge i on the centre marker at strip x = -i * spacing, so badge 0 sits on
    // the marker when the strip is at 0 and the others follow at equal steps to the right.
    carousel.center = &scenekit::object(screen, "RankScrool.center");
    auto& strip = scenekit::object(screen, "RankScrool.panel");
    carousel.panel = &strip;
    for (std::size_t i = 0; i < std::size(kBadges); ++i) {
        auto& badge = scenekit::object(strip, "RankScrool.image[" + std::to_string(i) + "]");
        badge.setWidget<platform::Image>().sprite = kBadges[i];
        badge.rect.x = kBadgeSpacing * static_cast<float>(i);
        carousel.image.push_back(&badge);
    }
    strip.drag = std::make_unique<platform::DragBinding>();
    strip.drag->begin = [&engine] {
        if (auto* c = engine.findComponent<RankScrool>()) c->StartDrag();
    };
    // The binding lives in the strip itself, so the strip outlives every call of it.
    strip.drag->move = [&strip](float dx, float) { strip.rect.x += dx; };
    strip.drag->end = [&engine] {
        if (auto* c = engine.findComponent<RankScrool>()) c->EndDrag();
    };
    strip.drag->step = [&engine](int by) {
        if (auto* c = engine.findComponent<RankScrool>()) c->Step(by);
    };

    bind(scenekit::button(screen, "ranksClose"), engine, &RankScrool::CloseRanks);
}

}  // namespace

void buildProgressScene(SceneContext& ctx) {
    buildScore(ctx);
    buildRanks(ctx);
    buildCarousel(ctx);
}
