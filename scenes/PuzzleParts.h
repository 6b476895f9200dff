// The pieces of the puzzle scene that its builder files hand to one another.
#pragma once

#include <array>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Timeline.h"
#include "platform/UI.h"

class HeightContorller;

namespace puzzle_scene {

// The audio sources, one per kind of sound so that no clip is replayed by the wrong caller.
struct Audio {
  engine::AudioSource* columnTap = nullptr;     // the tap on a top
  engine::AudioSource* boardCommon = nullptr;   // skip and level failed
  engine::AudioSource* presentation = nullptr;  // build-up, win, earned star
  engine::AudioSource* music = nullptr;         // the level's music
  engine::AudioSource* buildDown = nullptr;     // the board sinking
  engine::AudioSource* iconClick = nullptr;     // the camera icon
  engine::AudioSource* map = nullptr;           // folding the map
  engine::AudioSource* sceneClick = nullptr;    // a scene change
};

// The main camera and its three prepared moves.
struct CameraRig {
  engine::GameObject* camera = nullptr;
  engine::Timeline* intro = nullptr;
  engine::Timeline* toSideView = nullptr;
  engine::Timeline* toTopView = nullptr;
};

// The board's particle effects.
struct Effects {
  std::array<engine::ParticleSystem*, 9> hints{};  // cells "0:0", "0:1", ... "2:2"
  engine::ParticleSystem* gameWon = nullptr;
};

// The interface objects that the scene wires to components.
struct CanvasParts {
  engine::Button* skipButton = nullptr;
  engine::Button* menuButton = nullptr;
  engine::Button* cameraButton = nullptr;
  engine::Button* restartButton = nullptr;
  engine::Button* undoButton = nullptr;
  engine::Button* hintButton = nullptr;
  engine::Text* hintLabel = nullptr;
  engine::Image* skipFinger = nullptr;  // the hint's finger over the skip button
  engine::Button* mapButton = nullptr;  // on "MapFrame"
  engine::Image* curtain = nullptr;     // on "SceneChanger"
  engine::ParticleSystem* starParticle = nullptr;
};

// "MainController" with its five components, in the order their set-up needs.
HeightContorller& BuildMainController(engine::Scene& scene);
// "Ground", "Background", "Shadow", the column builder and the top builder with their parents.
void BuildBoard(engine::Scene& scene, engine::Color groundColor);
// The nine hint effects and the win effect.
Effects BuildEffects(engine::Scene& scene);
// The main camera (starting on the intro's first pose) and the moves cameraIntro, toSideView, toTopView.
CameraRig BuildCamera(engine::Scene& scene, engine::Color background);
// Every audio source with its clip.
Audio BuildAudio(engine::Scene& scene);
// The canvas: level text, arrows, counters, stars, skip button, map panel, icons, panels, curtain.
CanvasParts BuildCanvas(engine::Scene& scene);

}  // namespace puzzle_scene
