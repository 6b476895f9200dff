// Pieces that the main menu and the level selection share: camera, backdrop, canvas, curtain, sounds.
#pragma once

#include <string>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"

class SceneChanger;

namespace menu_scenes {

// Palette of the menu screens.
inline constexpr engine::Color kCream = engine::Color::Bytes(250, 238, 208, 255);
inline constexpr engine::Color kSoftCream = engine::Color::Bytes(232, 216, 180, 210);
inline constexpr engine::Color kPlate = engine::Color::Bytes(0, 0, 0, 120);
inline constexpr engine::Color kDisc = engine::Color::Bytes(70, 58, 38, 235);

// "Settings" with the display settings.
void BuildSettings(engine::Scene& scene);
// "Main Camera" looking at the backdrop from the front.
void BuildCamera(engine::Scene& scene, engine::Color background);
// A world sprite drawn tiled over 18 x 28 units behind the canvas; its sprite may come later.
engine::SpriteRenderer& BuildBackdrop(engine::Scene& scene, const std::string& name, engine::SpritePtr sprite);
// "Canvas" at the 1080 x 1920 reference resolution.
engine::GameObject& BuildCanvas(engine::Scene& scene);
// "SceneChanger": the full-screen curtain over every canvas, opaque black so the scene fades in.
SceneChanger& BuildCurtain(engine::Scene& scene, engine::AudioSource& click);
// An audio source on its own object under `parent`, with a clip from "Audio/<clip>".
engine::AudioSource& BuildSource(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                 const std::string& clip, float volume = 1, bool loop = false);
// A round dark button with an icon drawn over it; the icon takes no pointer.
engine::Button& BuildRoundButton(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                                 engine::Vec2 position, float size, const std::string& iconName,
                                 engine::SpritePtr icon);

}  // namespace menu_scenes
