/*
 * Builds a scene around one ResultScene layer, fills in its stage number and first-clear flag, and
 * returns null when the layer cannot be made.
 */
#include "ResultScene.h"

#include "engine/Log.h"

engine::Scene* ResultScene::scene(int stageNo, bool firstClear) {
    auto* layer = engine::make<ResultScene>();
    if (!layer) return nullptr;
    layer->stageNo_ = stageNo;
    layer->firstClear_ = firstClear;
    ENGINE_LOG("ResultScene stage:%d first:%d", stageNo, firstClear ? 1 : 0);
    engine::Scene* s = engine::Scene::create();
    s->addChild(layer);
    return s;
}
