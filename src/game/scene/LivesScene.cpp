#include "game/SceneKit.h"
#include "game/SceneParts.h"

void buildLivesScene(SceneContext&) {}
