/*
 * Reads the item bar's layout while the holder initialises; a failed read logs a warning and init
 * still succeeds, so callers of getStageUi must be ready for a null bar.
 */
#include "StageUiLayer.h"

#include "StageUi.h"
#include "engine/Layout.h"
#include "engine/Log.h"

using namespace engine;

StageUiLayer* StageUiLayer::create() {
    return make<StageUiLayer>();
}

bool StageUiLayer::init() {
    if (!Layer::init()) return false;
    LoaderLibrary lib;
    lib.registerLoader("StageUi", std::make_unique<StageUiLoader>());
    RefPtr<LayoutReader> reader = LayoutReader::create(&lib);
    ui_ = dynamic_cast<StageUi*>(reader->readNodeGraphFromFile("ccbi/StageControl.ccbi"));
    if (ui_)
        addChild(ui_);
    else
        ENGINE_WARN("StageUiLayer: ccbi/StageControl.ccbi gave no item bar");
    return true;
}
