// Pieces that the main menu and the level selection share: camera, backdrop, canvas, curtain, sounds.
#include "scenes/MenuSceneParts.h"

#include "menus/SceneChanger.h"
#include "menus/Settings.h"
#include "platform/Camera.h"
#include "scenes/Art.h"
#include "scenes/UiFactory.h"

namespace menu_scenes {

// Assembles the shared pieces of a menu screen, each function creating its objects in the scene it
// is given. Except for the settings and the camera, each returns a reference through which the
// caller can adjust or wire the piece further. Order matters where one piece takes another: a
// round button or an audio source needs an existing parent, and the curtain needs a click source
// built before it.
void BuildSettings(engine::Scene& scene) { scene.Create("Settings").AddComponent<Settings>(); }

void BuildCamera(engine::Scene& scene, engine::Color background) {
  engine::GameObject& cam = scene.Create("Main Camera");
  cam.AddComponent<engine::Camera>().background = background;
  // No rotation is set, so the camera looks along +z; from -8 it faces the backdrop, which is left
  // at the origin.
  cam.transform.localPosition = {0, 0, -8};
}

engine::SpriteRenderer& BuildBackdrop(engine::Scene& scene, const std::string& name, engine::SpritePtr sprite) {
  auto& renderer = scene.Create(name).AddComponent<engine::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.drawMode = engine::SpriteRenderer::DrawMode::Tiled;
  renderer.size = {18, 28};
  renderer.sortingOrder = -100;
  return renderer;
}

engine::GameObject& BuildCanvas(engine::Scene& scene) {
  engine::GameObject& canvas = scene.Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>().size = {1080, 1920};
  return canvas;
}

SceneChanger& BuildCurtain(engine::Scene& scene, engine::AudioSource& click) {
  engine::Image& image = UiFactory::Curtain(scene);
  auto& changer = image.gameObject().AddComponent<SceneChanger>();
  // The changer keeps the addresses of the image and of the caller's click source, so both must
  // live as long as it does.
  changer.FadeImage = &image;
  changer.ButtonClickSoundEffect = &click;
  changer.audioClipOveride = Art::Clip("Audio/whoosh");
  return changer;
}

engine::AudioSource& BuildSource(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                 const std::string& clip, float volume, bool loop) {
  auto& source = scene.Create(name, &parent).AddComponent<engine::AudioSource>();
  source.clip = Art::Clip("Audio/" + clip);
  source.volume = volume;
  source.loop = loop;
  return source;
}

engine::Button& BuildRoundButton(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                                 engine::Vec2 position, float size, const std::string& iconName,
                                 engine::SpritePtr icon) {
  engine::Button& button =
      UiFactory::Button(scene, name, &parent, position, {size, size}, kDisc, Art::Sprite("UI/ArrowBack", 256), true);
  UiFactory::Image(scene, name + "Ring", &button.gameObject(), {0, 0}, {size, size}, kSoftCream,
                   Art::Sprite("UI/ArrowFrame", 256));
  // Created after the ring so that it lies on top; a size of 100 gives an icon of 62, leaving a
  // margin of 19 on each side.
  UiFactory::Image(scene, iconName, &button.gameObject(), {0, 0}, {size * 0.62f, size * 0.62f}, kCream,
                   std::move(icon));
  return button;
}

}  // namespace menu_scenes
