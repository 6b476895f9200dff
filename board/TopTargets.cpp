// The targets on the tops.
#include "board/TopTargets.h"

#include <string>

#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/SceneNames.h"
#include "platform/Lookup.h"
#include "platform/Scene.h"
#include "puzzle/BoardRules.h"
#include "puzzle/HeightContorller.h"

namespace {

// Puts a small plate on the top of every cell whose target can be shown, and recolours the plates
// each frame. Awake turns the level's map into targets per cell, and Build stacks three sprites
// for each, placed from the cell's frame object and tied to its number renderer, so the tops must
// exist before Awake runs. Update copies the number's opacity to the plate and picks the lit
// colours once the column stands at its target.
constexpr engine::Color kPlateColor = engine::Color::Bytes(0, 0, 0, 170);
constexpr engine::Color kPlateAtColor = engine::Color::Bytes(70, 55, 20, 220);
// Just above the top frame, nearer the camera, and drawn over it.
constexpr float kLift = -0.03f;
// The back, ring and figure take 160, 161 and 162, all above the top frame's 150.
constexpr int kSortingOrder = 160;

// Scales the colour's own alpha, so a translucent plate stays translucent: 170 of 255 at half fade
// is drawn as 85.
engine::Color Faded(engine::Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace

void TopTargets::Awake() {
  const auto& map = GlobalGameData::MapNumbers;
  // Leaves plates_ empty, which makes Update return at once.
  if (!map || map->empty()) return;
  const BoardRules::Board targets = BoardRules::Targets(*map);
  for (int cell = 0; cell < int(BoardRules::CELLS); ++cell) {
    const std::int32_t target = targets[std::size_t(cell)];
    // A target no column can stand at has no figure to show.
    if (target <= BoardRules::LOW_LIMIT || target >= BoardRules::HIGH_LIMIT) continue;
    plates_.push_back(Build(cell, target));
  }
}

TopTargets::Plate TopTargets::Build(int cell, std::int32_t target) {
  const std::string& tag = BoardRules::CellTag(cell);
  engine::Scene& scene = gameObject().scene();
  const engine::GameObject& frame = engine::Named(Constants::TOP_FRAME_S + tag);
  // With the offset of 0.755 and half a side of 0.34, the plate reaches 1.095 from the centre,
  // just inside the cell's half-width of 1.1.
  const engine::Vec3 at = frame.transform.position() + engine::Vec3(OFFSET, kLift);
  Plate shown;
  shown.cell = cell;
  shown.topNumber = &engine::ComponentOn<engine::SpriteRenderer>(Constants::TOP_NUMBER_S + tag);
  const auto layer = [&](const std::string& name, const engine::SpritePtr& sprite, engine::Vec3 scale, int order) {
    engine::GameObject& obj = scene.Create(name + tag, &gameObject());
    obj.tag = tag;
    obj.transform.SetPosition(at);
    obj.transform.localScale = scale;
    auto& renderer = obj.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.color = engine::Color::Clear();
    renderer.sortingOrder = order;
    return &renderer;
  };
  // Each sprite scaled to the plate's side; the number as the top's own, upright and narrow.
  const auto fit = [](const engine::SpritePtr& s, float side) {
    // A null sprite counts as one unit square; a sprite 2 units wide is scaled by 0.34 to fill a
    // side of 0.68.
    const engine::Vec2 drawn = s ? s->WorldSize() : engine::Vec2(1);
    return engine::Vec3(side / drawn.x, side / drawn.y, 1);
  };
  shown.back = layer("TargetPlate", plate, fit(plate, SIZE * 0.94f), kSortingOrder);
  shown.frame = layer("TargetRing", ring, fit(ring, SIZE), kSortingOrder + 1);
  const engine::SpritePtr& digits = numberSprites.at(BoardRules::NumberIndex(target));
  const engine::Vec3 square = fit(digits, SIZE);
  shown.number = layer("TargetFigure", digits, {square.x * 0.78f, square.y * 0.96f, 1}, kSortingOrder + 2);
  return shown;
}

void TopTargets::Update() {
  if (plates_.empty()) return;
  if (!controller_) controller_ = engine::Named(SceneNames::MainController).GetComponent<HeightContorller>();
  // The state is read only after the controller has started; until then the plates keep their
  // unlit colours.
  const bool started = controller_ && controller_->Started();
  for (Plate& p : plates_) {
    const float alpha = p.topNumber->color.a;
    const bool at = started && controller_->State().Height(p.cell) == controller_->State().Target(p.cell);
    p.back->color = Faded(at ? kPlateAtColor : kPlateColor, alpha);
    p.frame->color = Faded(at ? RING_AT : RING_OFF, alpha);
    p.number->color = Faded(engine::Color::White(), alpha);
  }
}
