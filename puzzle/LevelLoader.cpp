// Level setup: the mode's sprites into the builders and the background; the start heights.
#include "puzzle/LevelLoader.h"

#include <array>
#include <string>
#include <utility>

#include "board/ColumnGenerator.h"
#include "board/TopGenerator.h"
#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/SceneNames.h"
#include "platform/Lookup.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"

namespace {

// Side sprites and the cells that wear them.
struct SideSprite {
  const char* name;
  std::array<const std::string*, 3> cells;  // unused slots are null
};
// The nine cell constants are each listed once, three under the first sprite and two under each
// other, so every cell gets one side texture when all four sprites are present.
const std::array<SideSprite, 4> kSideSprites{{
    {"Column1", {&Constants::COL00, &Constants::COL11, &Constants::COL22}},
    {"Column2", {&Constants::COL01, &Constants::COL12, nullptr}},
    {"Column3", {&Constants::COL02, &Constants::COL20, nullptr}},
    {"Column4", {&Constants::COL10, &Constants::COL21, nullptr}},
}};

// "12" -> "1:2" for the nine top sprite names, else "".
std::string TopCell(const std::string& name) {
  // Names such as "33" or "120" give "" and go on to the background and side checks.
  if (name.size() != 2 || name[0] < '0' || name[0] > '2' || name[1] < '0' || name[1] > '2') return "";
  return std::string{name[0], ':', name[1]};
}

}  // namespace

// Both maps are filled over the whole sprite list before they are moved into the generators, so
// the order in which the sprites load does not matter. BackgroundName must be set before the call,
// since it names the folder to load.
CellMap<std::int32_t> LevelLoader::setupLevel() {
  CellMap<engine::SpritePtr> topTextures, sideTextures;
  for (const engine::SpritePtr& sprite : engine::Resources::LoadAllSprites("Textures/" + GlobalGameData::BackgroundName.value())) {
    const std::string& name = sprite->name;
    if (std::string cell = TopCell(name); !cell.empty()) {
      topTextures.Add(cell, sprite);
      continue;
    }
    if (name == "Background") {  // the texture file
      auto& renderer = engine::ComponentOn<engine::SpriteRenderer>(SceneNames::Background);
      renderer.sprite = sprite;
      renderer.drawMode = engine::SpriteRenderer::DrawMode::Tiled;
      renderer.size = {28, 33};
      continue;
    }
    // One sprite is added under each of its cells; a name that matches no entry is ignored.
    for (const SideSprite& side : kSideSprites)
      if (name == side.name)
        for (const std::string* cell : side.cells)
          if (cell) sideTextures.Add(*cell, sprite);
  }
  engine::ComponentOn<TopGenerator>(SceneNames::Tops).topTextures = std::move(topTextures);
  engine::ComponentOn<ColumnGenerator>(SceneNames::Columns).sideTextures = std::move(sideTextures);

  CellMap<std::int32_t> heights;
  const std::vector<std::int32_t>& columns = GlobalGameData::columns;
  // The position in columns picks the cell, so both lists must share one order. A shorter list
  // leaves the later cells without a height.
  for (std::size_t i = 0; i < columns.size(); ++i) heights.Add(Constants::COLUMN_ORDER.at(i), columns[i]);
  return heights;
}
