// The puzzle scene's audio sources and the clips they start with.
#include "scenes/Art.h"
#include "scenes/PuzzleParts.h"

namespace puzzle_scene {

namespace {

// Creates the puzzle scene's audio sources, each on its own child of one "Audio" object, and
// returns their addresses together in one struct. Nothing is played here.
engine::AudioSource& MakeSource(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                const char* clip, float volume = 1, bool loop = false) {
  engine::GameObject& obj = scene.Create(name, &parent);
  auto& source = obj.AddComponent<engine::AudioSource>();
  // The null test must come first: appending a null pointer to a std::string is undefined
  // behaviour.
  if (clip) source.clip = Art::Clip(std::string("Audio/") + clip);
  source.volume = volume;
  source.loop = loop;
  return source;
}

}  // namespace

Audio BuildAudio(engine::Scene& scene) {
  engine::GameObject& root = scene.Create("Audio");
  Audio a;
  a.columnTap = &MakeSource(scene, root, "ColumnTapSource", "tap");
  a.boardCommon = &MakeSource(scene, root, "BoardAudioSource", nullptr);
  a.presentation = &MakeSource(scene, root, "IntroOutroAudioSource", nullptr);
  a.music = &MakeSource(scene, root, "GameMusicSource", "music_puzzle", 0.6f, true);
  a.buildDown = &MakeSource(scene, root, "ColumnBuilddownSource", "build_down");
  // Shares its clip with sceneClick but not its source, so changing the clip or volume of one
  // leaves the other alone.
  a.iconClick = &MakeSource(scene, root, "IconClickSource", "click");
  a.map = &MakeSource(scene, root, "MapSoundSource", "map");
  a.sceneClick = &MakeSource(scene, root, "SceneClickSource", "click");
  return a;
}

}  // namespace puzzle_scene
