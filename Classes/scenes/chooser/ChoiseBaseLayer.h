#pragma once
// Reads the chooser frame for a tab and a mode. Used only as a factory: the host takes the
// ChoiseBase layer out of it, adds that to itself and lets this object go.
#include "ChoiseBase.h"
#include "engine/Layer.h"

class ChoiseBaseLayer : public engine::Layer {
  public:
    static constexpr int kNormalEntries = 20;
    static constexpr int kSpecialEntries = 5;

    /// The frame for `tab` (0 normal, 1 special) in `mode` (0 stage selection, 1 cat diary), or
    /// nullptr when "ccbi/ChoiseBase.ccbi" cannot be read.
    static ChoiseBaseLayer* create(int tab, int mode);
    std::string className() const override { return "ChoiseBaseLayer"; }

    ChoiseBase* getChoiseBase() const { return choiseBase_.get(); }

    virtual bool init(int tab, int mode);
    using engine::Layer::init;

  private:
    engine::RefPtr<ChoiseBase> choiseBase_;
};
