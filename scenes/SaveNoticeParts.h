// The failed-save notice of every scene.
#pragma once

#include "platform/Scene.h"

// A canvas of its own under the scene changer's curtain, with a strip at the top edge
// ("SaveNoticePanel", hidden) and its text ("SaveNoticeText"); the object "SaveNotice" shows
// it while a save has failed. It catches no presses.
void BuildSaveNotice(engine::Scene& scene);
