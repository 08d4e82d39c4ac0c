// What the view adds to tell the player what happened. These objects belong to the view
// components (src/game/Verdict.h ...); no rule of the game reads them.
#include "ads/RewardedVideo.h"
#include "game/CountdownWarning.h"
#include "game/LanguageMarks.h"
#include "game/LevelPanel.h"
#include "game/LivesNotice.h"
#include "game/Look.h"
#include "game/Motion.h"
#include "game/RankBanner.h"
#include "game/RankProgress.h"
#include "game/SceneKit.h"
#include "game/SceneParts.h"
#include "game/Verdict.h"
#include "language/InterfaceTexts.h"
#include "progress/Ranks.h"

namespace {

void buildVerdict(SceneContext& ctx) {
    using namespace scenekit;
    auto* verdict = ctx.root.findComponent<Verdict>();
    if (!verdict) return;
    verdict->verdictT = &label(require(ctx.engine, "Buttons.panel"), "Verdict.verdictT");
    verdict->verdictBox = &require(ctx.engine, "Verdict.verdictT");
    verdict->points = &require(ctx.engine, "Score.popScoreT");
    verdict->pop = &require(ctx.engine, "Verdict.pop");
    verdict->flashRight = &object(ctx.canvas, "Verdict.flashRight", false);
    verdict->flashRightT = &label(*verdict->flashRight, "Verdict.flashRightT");
    verdict->flashWrong = &object(ctx.canvas, "Verdict.flashWrong", false);
    verdict->flashWrongT = &label(*verdict->flashWrong, "Verdict.flashWrongT");
    verdict->firstAnswer = &require(ctx.engine, "Buttons.fa");
    verdict->secondAnswer = &require(ctx.engine, "Buttons.tr");
}

void buildLivesNotice(SceneContext& ctx) {
    using namespace scenekit;
    auto* notice = ctx.root.findComponent<LivesNotice>();
    if (!notice) return;
    auto& e = ctx.engine;
    notice->panel = &object(ctx.canvas, "LivesNotice.panel", false);
    notice->textT = &label(*notice->panel, "LivesNotice.textT");
    notice->video = &button(*notice->panel, "LivesNotice.video");
    notice->videoT = &label(require(e, "LivesNotice.video"), "LivesNotice.videoT");
    notice->video->addListener([&e] {
        if (auto* c = e.findComponent<RewardedVideo>()) c->ShowAds();
    });
    notice->upLabel = &label(require(e, "RewardedVideo.upButton"), "RewardedVideo.upButton.label");
    notice->rewardLabel = require(e, "Buttons.rewardButton.caption").widgetAs<platform::Label>();
    notice->upOffer = &require(e, "RewardedVideo.upButton");
    notice->rewardOffer = &require(e, "Buttons.rewardButton");
    notice->heart = &image(require(e, "dateHealth.healthT"), "LivesNotice.heart", "heart");
}

void buildCountdownWarning(SceneContext& ctx) {
    if (auto* warning = ctx.root.findComponent<CountdownWarning>())
        warning->figure = &scenekit::require(ctx.engine, "Timer.timerT");
}

void buildRankBanner(SceneContext& ctx) {
    using namespace scenekit;
    auto* b = ctx.root.findComponent<RankBanner>();
    if (!b) return;
    b->banner = &object(ctx.canvas, "RankBanner.banner", false);
    b->badge = &image(*b->banner, "RankBanner.badge", "bronze");
    b->textT = &label(*b->banner, "RankBanner.textT");
}

// The level panel's new level and what it did to the lives, under its message.
void buildLevelPanel(SceneContext& ctx) {
    using namespace scenekit;
    auto* panel = ctx.root.findComponent<LevelPanel>();
    if (!panel) return;
    auto& card = require(ctx.engine, "Buttons.levelUp");
    panel->levelT = &label(card, "LevelPanel.levelT");
    panel->livesT = &label(card, "LevelPanel.livesT");
}

void buildLanguageMarks(SceneContext& ctx) {
    using namespace scenekit;
    if (auto* marks = ctx.root.findComponent<LanguageMarks>()) {
        marks->trT = require(ctx.engine, "mainTr.label").widgetAs<platform::Label>();
        marks->enT = require(ctx.engine, "mainEn.label").widgetAs<platform::Label>();
    }
    // The first run speaks both languages until one is chosen: the tutorial in each, one above
    // the other, and the choice headed in both. The language labels there stay, undrawn.
    auto& tutorial = require(ctx.engine, "Buttons.tutorial");
    label(tutorial, "firstRun.tr", texts::turkish()[texts::kTutorial]);
    label(tutorial, "firstRun.en", texts::english()[texts::kTutorial]);
    label(require(ctx.engine, "Buttons.lang"), "firstRun.heading",
          texts::turkish()[texts::kChooseLanguage] + " \u00B7 " + texts::english()[texts::kChooseLanguage]);
}

void buildRankProgress(SceneContext& ctx) {
    using namespace scenekit;
    auto* progress = ctx.root.findComponent<RankProgress>();
    if (!progress) return;
    progress->textT = &label(ctx.canvas, "RankProgress.textT");
    auto& bar = object(ctx.canvas, "RankProgress.bar");
    progress->bar = &bar.setWidget<platform::Slider>();
    image(bar, "RankProgress.fill").color = platform::rgb255(255, 181, 71);
    progress->summaryT = &label(require(ctx.engine, "RankScrool.allranks"), "RankProgress.summaryT");
    for (std::size_t k = 0; k < ranks::kCount; ++k) {
        auto* badge = ctx.engine.find("RankScrool.image[" + std::to_string(k) + "]");
        if (!badge) break;
        const std::string index = "[" + std::to_string(k) + "]";
        progress->thresholds.push_back(&label(*badge, "RankProgress.thresholds" + index));
        auto& mark = object(*badge, "RankProgress.mine" + index, false);
        progress->mine.push_back(&mark);
        progress->mineT.push_back(&label(mark, "RankProgress.mineT" + index));
    }
}

}  // namespace

void buildMotionScene(SceneContext& ctx) {
    auto* motion = ctx.root.findComponent<Motion>();
    if (!motion) return;
    motion->reduced = ctx.settings.reducedMotion;
    // The result card, the level panel, the ranks screen, the statistics card, the out-of-lives
    // notice, the first-run panels, the reset question and the offline panel.
    for (const char* name :
         {"Buttons.panel", "Buttons.levelUp", "RankScrool.allranks", "Stats.card", "LivesNotice.panel",
          "Buttons.tutorial", "Buttons.lang", "resetConfirm", "Buttons.intenet"}) {
        if (auto* panel = ctx.engine.find(name)) motion->panels.push_back(panel);
    }
    motion->heart = &scenekit::require(ctx.engine, "LivesNotice.heart");
}

void buildRankBannerCovers(SceneContext& ctx) {
    auto* b = ctx.root.findComponent<RankBanner>();
    if (!b) return;
    for (const auto& child : ctx.canvas.children()) {
        const look::Look* l = look::lookFor(*child);
        if (l && l->modal) b->covers.push_back(child.get());
    }
    // The notice that progress is at risk lies over the banner's place on a wide screen.
    if (auto* notice = ctx.engine.find("notice")) b->covers.push_back(notice);
}

void buildViewScene(SceneContext& ctx) {
    buildVerdict(ctx);
    buildLivesNotice(ctx);
    buildCountdownWarning(ctx);
    buildRankBanner(ctx);
    buildLevelPanel(ctx);
    buildLanguageMarks(ctx);
    buildRankProgress(ctx);
}
