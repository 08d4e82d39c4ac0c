#include "game/SceneKit.h"
#include "game/SceneParts.h"

void buildClockScene(SceneContext&) {}
