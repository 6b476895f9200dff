// The puzzle scene's skip counter alone, for tests of the advert bridge's video callback.
#pragma once

#include <memory>

#include "data/GlobalGameData.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "puzzle/SkipCounterHandler.h"

namespace standin {

// Registers as scene 2 the skip label ("广告"), its two digits and "MainController" with its
// skip counter, for a player holding `skips` skips.
inline void RegisterSkipCounterScene(engine::Engine& engine, int skips) {
  GlobalGameData::ResetForTests();
  GlobalGameData::PlayerStatus = std::make_shared<GlobalGameData::PlayerStatusRecord>();
  GlobalGameData::PlayerStatus->skips = skips;
  engine.RegisterScene(2, [](engine::Scene& s) {
    s.Create("SkipText").AddComponent<engine::Text>().text = "广告";
    s.Create("SkipOnes").AddComponent<engine::Text>();
    s.Create("SkipTens").AddComponent<engine::Text>();
    s.Create("MainController").AddComponent<SkipCounterHandler>();
  });
}

}  // namespace standin
