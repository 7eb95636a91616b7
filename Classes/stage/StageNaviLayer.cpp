/*
 * Reads the bar's layout with a loader registered for its custom class. The stage number is passed
 * on before the holder is returned, so before it can enter a scene, because the bar draws its
 * digits on entering.
 */
#include "StageNaviLayer.h"

#include "StageNavi.h"
#include "engine/Layout.h"
#include "engine/Log.h"

using namespace engine;

StageNaviLayer* StageNaviLayer::create(int stageNo) {
    auto* holder = new StageNaviLayer();
    if (!holder->init()) return autoreleased(holder, false);
    LoaderLibrary lib;
    lib.registerLoader("StageNavi", std::make_unique<StageNaviLoader>());
    RefPtr<LayoutReader> reader = LayoutReader::create(&lib);
    holder->navi_ = dynamic_cast<StageNavi*>(reader->readNodeGraphFromFile("ccbi/StageNavi.ccbi"));
    if (holder->navi_) {
        holder->addChild(holder->navi_);
        holder->navi_->setStageNo(stageNo);
    } else {
        ENGINE_WARN("StageNaviLayer: ccbi/StageNavi.ccbi gave no navigation bar");
    }
    return autoreleased(holder, true);
}
