#include "game/SceneKit.h"
#include "game/SceneParts.h"

void buildLanguageScene(SceneContext&) {}
