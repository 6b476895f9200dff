// Scene changes through a fade of the full-screen curtain.
#include "menus/SceneChanger.h"

#include "data/GlobalGameData.h"
#include "platform/Engine.h"

namespace {

// Hides scene changes behind a curtain image. FadeToLevel stores the scene index in levelToLoad
// and starts FadeOut, which darkens the curtain by one step a frame and then loads that index;
// Start runs the reverse fade when it finds the curtain black.
constexpr int FADE_FRAMES = 33;
// 33 steps of 0.03 make 0.99, so both fades set the exact end colour after their loop.
constexpr float FADE_ALPHA_STEP = 0.03f;

}  // namespace

void SceneChanger::Start() {
  if (FadeImage->color == engine::Color::Black()) StartRoutine(FadeIn());
}

void SceneChanger::FadeToLevel(std::int32_t levelIndex) {
  if (GlobalGameData::IsSoundOn()) ButtonClickSoundEffect->Play();
  levelToLoad = levelIndex;
  StartRoutine(FadeOut());
}

void SceneChanger::FadeToLevelAudioOverride(std::int32_t levelIndex) {
  // The clip stays on the source, so later plain FadeToLevel calls play it too.
  ButtonClickSoundEffect->clip = audioClipOveride;
  FadeToLevel(levelIndex);
}

void SceneChanger::ChangeScene(std::int32_t levelIndex) { engine::Engine::Current().LoadScene(levelIndex); }

void SceneChanger::ChangeSceneOnFadeComplete() { engine::Engine::Current().LoadScene(levelToLoad); }

engine::Routine SceneChanger::FadeOut() {
  engine::Color color{0, 0, 0, 0};
  FadeImage->raycastTarget = true;  // nothing under the curtain can be tapped
  for (int i = 0; i < FADE_FRAMES; ++i) {
    color.a += FADE_ALPHA_STEP;
    FadeImage->color = color;
    co_await engine::NextFrame{};
  }
  FadeImage->color = engine::Color::Black();
  engine::Engine::Current().LoadScene(levelToLoad);
}

engine::Routine SceneChanger::FadeIn() {
  engine::Color color{0, 0, 0, 1};
  FadeImage->raycastTarget = true;
  for (int i = 0; i < FADE_FRAMES; ++i) {
    color.a -= FADE_ALPHA_STEP;
    FadeImage->color = color;
    co_await engine::NextFrame{};
  }
  FadeImage->color = engine::Color::Clear();
  // Until here the curtain still catches taps, even when it is almost clear.
  FadeImage->raycastTarget = false;
}
