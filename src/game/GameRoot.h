#pragma once
// The game root: the one scene object that carries every game component, in this order (the
// order of their frame steps). What happens is told through the engine's signals, heard at once
// wherever the hearer sits; the few places that still lean on the order say so where they are:
// CountUp writes over Score's labels after Score's step, Score's mirror bar copies the colour
// one frame late, Motion plays last:
//
//   Database, DataEn, Soru, Round, Buttons, Timer, Score, Ranks, RankScrool, LivesState, dateHealth,
//   [HealthTime], [FrameHealthTime, FrameDeltaTime], LivesGate, Language,
//   BannerAds, InterAds, RewardedVideo, NativeAds, Player, Tutorial,
//   Verdict, CountUp, LivesNotice, CountdownWarning, RankBanner, LevelPanel, LanguageMarks,
//   RankProgress, Stats, Sound, Daily,
//   SaveNotice, Motion
//
// The bracketed lives controllers are carried only when the settings ask for them.
// The interface sits beside it under "Canvas"; every object a component field points at is
// named "Component.field" (an array element adds "[index]").
#include <string>

#include "game/GameSettings.h"
#include "platform/Engine.h"

inline constexpr const char* kGameSceneName = "game";
inline constexpr const char* kGameRootName = "GameRoot";
inline constexpr const char* kCanvasName = "Canvas";

// Registers the game scene with the engine under kGameSceneName.
void registerGameScene(platform::Engine& engine, const GameSettings& settings);
