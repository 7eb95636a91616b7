/*
 * Reads the layout into a ChoiseBase and gives it its tab, mode and entry count before handing it
 * out.
 */
#include "ChoiseBaseLayer.h"

#include <memory>

#include "engine/Log.h"

using namespace engine;

ChoiseBaseLayer* ChoiseBaseLayer::create(int tab, int mode) {
    auto* layer = new ChoiseBaseLayer();
    return autoreleased(layer, layer->init(tab, mode));
}

bool ChoiseBaseLayer::init(int tab, int mode) {
    if (!Layer::init()) return false;
    LoaderLibrary library;
    // Registered before reading, so that the reader can build the layout's custom class.
    library.registerLoader("ChoiseBase", std::make_unique<ChoiseBaseLoader>());
    RefPtr<LayoutReader> reader = LayoutReader::create(&library);
    // A root of another type becomes null here and fails just like an unreadable file.
    choiseBase_ = dynamic_cast<ChoiseBase*>(reader->readNodeGraphFromFile("ccbi/ChoiseBase.ccbi"));
    if (!choiseBase_) {
        ENGINE_WARN("ChoiseBaseLayer: ccbi/ChoiseBase.ccbi could not be read");
        return false;
    }
    // Any other tab keeps the frame's initial count of 1.
    if (tab == 0)
        choiseBase_->setEntryCount(kNormalEntries);
    else if (tab == 1)
        choiseBase_->setEntryCount(kSpecialEntries);
    choiseBase_->setTab(tab);
    choiseBase_->setMode(mode);
    return true;
}
