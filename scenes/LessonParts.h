// The lesson line of the puzzle scene.
#pragma once

#include "platform/Scene.h"

// A canvas of its own under the curtain with a strip across the screen's middle
// ("LessonPanel", hidden) and its text ("LessonText"); the object "LessonLine" shows it on the
// levels that teach a rule. It catches no presses.
void BuildLessonLine(engine::Scene& scene);
