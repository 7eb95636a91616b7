#pragma once
// A world for the stage selection and cat diary tests: the stage test world (resource tree, fresh
// save, fake backend, recording audio and bridge) plus ways to open the two screens and to find
// what they show.
#include <string>
#include <vector>

#include "CatDiary.h"
#include "CatDiaryDialog.h"
#include "ChoiseBase.h"
#include "StageChoise.h"
#include "StageChoiseDialog.h"
#include "StageTestEnv.h"
#include "engine/ControlButton.h"
#include "engine/Menu.h"
#include "engine/NineSlice.h"

class ChooserTestEnv : public StageTestEnv {
  protected:
    StageChoise* openSelect(int tab) {
        h->run(StageChoise::scene(tab, 0));
        return rootAs<StageChoise>();
    }
    CatDiary* openDiary(int tab) {
        h->run(CatDiary::scene(tab, 1));
        return rootAs<CatDiary>();
    }
    /// The running scene's first child as T (nullptr when it is something else).
    template <class T>
    T* rootAs() const {
        engine::Scene* s = h->scene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(s->getChildren().front());
    }
    /// Class of the running scene's root layer ("" without one).
    std::string sceneClass() const {
        engine::Scene* s = h->scene();
        if (!s || s->getChildren().empty()) return "";
        return s->getChildren().front()->className();
    }
    ChoiseBase* frame() const {
        if (auto* s = rootAs<StageChoise>()) return s->getChoiseBase();
        if (auto* d = rootAs<CatDiary>()) return d->getChoiseBase();
        return nullptr;
    }

    /// Every node of type T below `root` that passes `pred`, in drawing order.
    template <class T, class Pred>
    static std::vector<T*> all(engine::Node* root, Pred pred) {
        std::vector<T*> out;
        collect<T>(root, pred, out);
        return out;
    }
    template <class T>
    static std::vector<T*> all(engine::Node* root) {
        return all<T>(root, [](T*) { return true; });
    }
    /// The entry buttons on the board: stage buttons or cat buttons, in order.
    std::vector<engine::ControlButton*> entryButtons() const {
        return all<engine::ControlButton>(
            page1(), [](engine::ControlButton* b) { return b->selectorName() == "onBtn"; });
    }
    std::vector<int> entryTags() const {
        std::vector<int> tags;
        for (auto* b : entryButtons()) tags.push_back(b->getTag());
        return tags;
    }
    engine::Layer* page1() const { return frame() ? frame()->getPage(1) : nullptr; }
    /// The top-right menu items, left to right.
    std::vector<engine::MenuItem*> menuItems() const {
        return frame() && frame()->getMenu() ? all<engine::MenuItem>(frame()->getMenu())
                                             : std::vector<engine::MenuItem*>{};
    }
    engine::MenuItem* menuItem(int tag) const {
        for (auto* item : menuItems())
            if (item->getTag() == tag) return item;
        return nullptr;
    }
    /// The dialog lying over the running scene, if one is open.
    template <class D>
    D* openDialog() const {
        engine::Scene* s = h->scene();
        if (!s) return nullptr;
        for (engine::Node* n : s->getChildren())
            if (auto* d = dynamic_cast<D*>(n)) return d;
        return nullptr;
    }
    static std::vector<std::string> childFrames(engine::Node* n) {
        std::vector<std::string> out;
        for (engine::Node* c : n->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(c)) out.push_back(s->frameName());
        return out;
    }
    /// The stored settings as a fresh process would read them from disk.
    engine::Settings reloaded() const {
        engine::Settings s;
        s.setSaveDirectory(saveDir);
        return s;
    }
    /// Analytics calls sent so far, as "method:arg,arg,...".
    std::vector<std::string> analytics() const {
        std::vector<std::string> out;
        for (auto& c : h->bridge().calls()) {
            if (c.method != "trackView" && c.method != "trackEvent") continue;
            std::string line = c.method + ":";
            for (size_t i = 0; i < c.args.size(); ++i) {
                if (i) line += ",";
                if (auto* s = std::get_if<std::string>(&c.args[i])) line += *s;
            }
            out.push_back(line);
        }
        return out;
    }

  private:
    template <class T, class Pred>
    static void collect(engine::Node* n, Pred& pred, std::vector<T*>& out) {
        if (!n) return;
        if (auto* t = dynamic_cast<T*>(n); t && pred(t)) out.push_back(t);
        for (engine::Node* c : n->getChildren()) collect<T>(c, pred, out);
    }
};
