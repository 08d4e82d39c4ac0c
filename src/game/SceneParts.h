#pragma once
// The scene is built in parts, one per subsystem, in this order; a later part may find objects
// an earlier one made (scenekit::require). Each part makes its objects under the canvas and
// points its components' scene fields at them.
#include <string>

#include "game/GameSettings.h"
#include "platform/Engine.h"

struct SceneContext {
    platform::Engine& engine;
    platform::GameObject& root;    // the game root, carrying the components
    platform::GameObject& canvas;  // the interface
    const GameSettings& settings;
};

// An object an earlier part should have made; until it does, a stand-in under the canvas
// carries what this part puts inside it.
platform::GameObject& existingOrStandIn(SceneContext& ctx, const std::string& name, bool shown);

void buildQuizScene(SceneContext& ctx);
void buildProgressScene(SceneContext& ctx);
void buildLivesScene(SceneContext& ctx);
// The optional network-clock and frame-clock lives controllers' scene fields.
void buildClockScene(SceneContext& ctx);
void buildLanguageScene(SceneContext& ctx);
void buildAdsScene(SceneContext& ctx);
// What the view adds to tell the player what happened: the result's verdict, the out-of-lives
// notice, the labels of the refill offers, the rank progress, the first-run texts.
void buildViewScene(SceneContext& ctx);
// The sound switch and the statistics card; after the others, as it gives every button its sound.
void buildSoundStatsScene(SceneContext& ctx);
// The day's ten's button on the start view and its card.
void buildDailyScene(SceneContext& ctx);
// The notice that progress is at risk (a save set aside, a save that fails).
void buildNoticeScene(SceneContext& ctx);
// The panels the rank banner waits under: every modal one the parts before made, and the notice
// that progress is at risk.
void buildRankBannerCovers(SceneContext& ctx);
// The panels that fade in and the heart that pulses, wherever the parts before made them.
void buildMotionScene(SceneContext& ctx);
// Last: places every object on the 405 x 720 canvas and gives it its looks.
void applyLayout(SceneContext& ctx);
