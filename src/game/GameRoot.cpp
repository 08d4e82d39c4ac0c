#include "game/GameRoot.h"

#include <stdexcept>

#include "ads/BannerAds.h"
#include "ads/InterAds.h"
#include "ads/NativeAds.h"
#include "ads/RewardedVideo.h"
#include "daily/Daily.h"
#include "game/CountUp.h"
#include "game/CountdownWarning.h"
#include "game/LanguageMarks.h"
#include "game/LevelPanel.h"
#include "game/LivesGate.h"
#include "game/LivesNotice.h"
#include "game/Motion.h"
#include "game/Player.h"
#include "game/RankBanner.h"
#include "game/RankProgress.h"
#include "game/SaveNotice.h"
#include "game/SceneKit.h"
#include "game/SceneParts.h"
#include "game/Tutorial.h"
#include "game/Verdict.h"
#include "language/Language.h"
#include "lives/FrameDeltaTime.h"
#include "lives/FrameHealthTime.h"
#include "lives/HealthTime.h"
#include "lives/LivesState.h"
#include "lives/dateHealth.h"
#include "progress/RankScrool.h"
#include "progress/Ranks.h"
#include "progress/Score.h"
#include "quiz/Buttons.h"
#include "quiz/DataEn.h"
#include "quiz/Database.h"
#include "quiz/Round.h"
#include "quiz/Soru.h"
#include "quiz/Timer.h"
#include "sound/Sound.h"
#include "stats/Stats.h"

namespace scenekit {

platform::GameObject& require(platform::Engine& engine, const std::string& name) {
    auto* o = engine.find(name);
    if (!o) throw std::logic_error("scene: no object named " + name);
    return *o;
}

}  // namespace scenekit

platform::GameObject& existingOrStandIn(SceneContext& ctx, const std::string& name, bool shown) {
    if (auto* o = ctx.engine.find(name)) return *o;
    const std::string standIn = "standin." + name;
    if (auto* o = ctx.engine.find(standIn)) return *o;
    return scenekit::object(ctx.canvas, standIn, shown);
}

void registerGameScene(platform::Engine& engine, const GameSettings& settings) {
    engine.registerScene(kGameSceneName, [settings](platform::Engine& e, platform::GameObject& sceneRoot) {
        auto& root = sceneRoot.addChild(kGameRootName);
        root.addComponent<Database>();
        root.addComponent<DataEn>();
        root.addComponent<Soru>();
        root.addComponent<Round>();
        root.addComponent<Buttons>();
        root.addComponent<Timer>();
        root.addComponent<Score>();
        root.addComponent<Ranks>();
        root.addComponent<RankScrool>();
        root.addComponent<LivesState>();
        root.addComponent<dateHealth>();
        if (settings.withNetworkClock) root.addComponent<HealthTime>();
        if (settings.withFrameClock) {
            root.addComponent<FrameHealthTime>();
            root.addComponent<FrameDeltaTime>();
        }
        root.addComponent<LivesGate>();
        root.addComponent<Language>();
        root.addComponent<BannerAds>();
        root.addComponent<InterAds>();
        root.addComponent<RewardedVideo>();
        root.addComponent<NativeAds>();
        root.addComponent<Player>();
        root.addComponent<Tutorial>();
        root.addComponent<Verdict>();
        root.addComponent<CountUp>();
        root.addComponent<LivesNotice>();
        root.addComponent<CountdownWarning>();
        root.addComponent<RankBanner>();
        root.addComponent<LevelPanel>();
        root.addComponent<LanguageMarks>();
        root.addComponent<RankProgress>();
        root.addComponent<Stats>();
        root.addComponent<Sound>();
        // The day's ten reads the banks and the language and nothing else of the game.
        root.addComponent<Daily>();
        root.addComponent<SaveNotice>();
        // Last: it plays what every other component changed in the same frame.
        root.addComponent<Motion>();

        auto& canvas = sceneRoot.addChild(kCanvasName);
        SceneContext ctx{e, root, canvas, settings};
        buildQuizScene(ctx);
        buildProgressScene(ctx);
        buildLivesScene(ctx);
        buildClockScene(ctx);
        buildLanguageScene(ctx);
        buildAdsScene(ctx);
        buildViewScene(ctx);
        buildSoundStatsScene(ctx);
        buildDailyScene(ctx);
        buildNoticeScene(ctx);
        buildRankBannerCovers(ctx);
        buildMotionScene(ctx);
        applyLayout(ctx);
    });
}
