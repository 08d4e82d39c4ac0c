#include "game/SceneKit.h"
#include "game/SceneParts.h"

void buildAdsScene(SceneContext&) {}
