// The brief notice of a scene: what a control cannot do here.
#pragma once

#include "platform/Scene.h"

// A canvas of its own over the scene's interface, under the curtain, with a dark plate
// ("BriefNoticePanel", hidden) at `y` (canvas units), which follows the bottom edge when
// `pinned`, and its text; the object "BriefNotice" says a message on it. It catches no presses.
void BuildBriefNotice(engine::Scene& scene, float y, bool pinned);
