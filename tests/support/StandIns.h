// Stand-ins for the puzzle scene's authored objects, shared by the scene fixtures: sprites, clips,
// interface objects, the result panel template and the intro/outro component with its fields.
#pragma once

#include <string>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/UI.h"
#include "presentation/IntroOutro.h"

namespace standin {

// A 100 x 100 sprite of that name.
engine::SpritePtr Sprite(const std::string& name);
// A half-second clip of that name.
engine::AudioClipPtr Clip(const std::string& name);
// A plain object, optionally under `parent`.
engine::GameObject& Node(engine::Scene& s, const std::string& name, engine::GameObject* parent = nullptr);
// An object with an image of that colour.
engine::Image& ImageAt(engine::Scene& s, const std::string& name, engine::GameObject* parent = nullptr,
                       engine::Color color = engine::Color::Clear());
// An object with a clear text.
engine::Text& TextAt(engine::Scene& s, const std::string& name, engine::GameObject* parent = nullptr,
                     const std::string& text = "");
// An image with a button that takes no taps yet.
engine::Button& ButtonAt(engine::Scene& s, const std::string& name, engine::GameObject* parent = nullptr);

// The result panel template (the IntroOutro's GameResult).
engine::GameObject& GameResultPanel(engine::GameObject& parent);

// The interface that the puzzle components and the intro/outro name, under "Canvas": level text,
// icons, skip button and digits ("?"), the arrow row (A .. D in places 1 .. 4 with their sizes),
// highlights, the count-down plates (white), the target map, the move digits, the stars and
// "CanvasImages"; then "SceneChanger" and "CanvasController". Returns the canvas.
engine::GameObject& Interface(engine::Scene& s);

// The intro and outro component on "IntroOutro" with its scene fields; the camera's intro move
// lasts `cameraSeconds`.
IntroOutro& IntroOutroWith(engine::Scene& s, engine::GameObject& canvas, double cameraSeconds);

}  // namespace standin
