// TEMPORARY stand-in for the splash screen: a plain empty scene. Replace this whole file with
// the real splash screen.
#include "SplashScene.h"

#include "engine/Layer.h"

engine::Scene* SplashScene::createScene() { return engine::Scene::create(); }
