// Board controller: top shadows, the breath of a raised top and the lost-level effects.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/SceneNames.h"
#include "data/Vibration.h"
#include "platform/Lookup.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "presentation/IntroOutro.h"
#include "common/Utils.h"
#include "puzzle/BoardRules.h"
#include "puzzle/HeightContorller.h"

namespace {

bool NameHas(const engine::GameObject& obj, const std::string& part) {
  return obj.name.find(part) != std::string::npos;
}

// The colour rounded to 8-bit channels.
engine::Color As8Bit(engine::Color c) {
  // Clamping comes first, so a channel outside 0 to 1 cannot leave the byte range; lround then
  // picks the nearest step, so 0.5 gives 127.5 and becomes 128.
  auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return engine::Color::Bytes(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Colour of the move digits once the moves have run out.
constexpr engine::Color kExhaustedDigits = engine::Color::Bytes(180, 60, 45, 255);

}  // namespace

// Compares the state's height with the target, so the state must already hold the cell's new
// height when this is called. The renderer is switched on only if it was off.
void HeightContorller::SetTopShadow(engine::GameObject* object, const std::string& tag) {
  auto& renderer = engine::ComponentOf<engine::SpriteRenderer>(*object);
  if (Height(tag) == Target(tag))
    renderer.SetEnabled(false);
  else if (!renderer.enabled())
    renderer.SetEnabled(true);
}

// Runs in three phases: grow while the frame plate fades, one frame a step back from the peak,
// then the exact starting scales. The caller's `loss` decides what follows, because the rules
// settled the move before the animation began.
engine::Routine HeightContorller::Breath(engine::GameObject* frame, engine::GameObject* number, BoardRules::Loss loss) {
  auto& frameSprite = engine::ComponentOf<engine::SpriteRenderer>(*frame);
  // Taken before the loop, which drives the sprite towards clear; without this copy the plate
  // could not get its colour back.
  const engine::Color frameColor = As8Bit(frameSprite.color);
  const float x0 = number->transform.localScale.x, y0 = number->transform.localScale.y;
  const float f0 = frame->transform.localScale.x;
  const float x1 = x0 + 0.05f;
  float yT = y0 - 0.1f;
  // Growth is split into eighths: the number widens by 0.05 in steps of 0.00625, the frame by
  // 0.018 in steps of 0.00225. The tests below use a strict "greater than", so rounding decides
  // whether the peak is passed on the eighth or the ninth frame.
  const float dx = (x1 - x0) * 0.125f;
  const float f1 = f0 + 0.018f;
  const float df = (f1 - f0) * 0.125f;
  bool numberGrows = true, frameGrows = true;
  float x = x0, f = f0;
  while (numberGrows || frameGrows) {
    Utils::ColorizeSprite(engine::Color::Clear(), &frameSprite, 2);
    x += dx;
    if (x > x1) {
      x = x1;
      numberGrows = false;
    }
    f += df;
    if (f > f1) {
      f = f1;
      frameGrows = false;
    }
    yT += 0.005f;
    frame->transform.localScale = {f, f, f};
    number->transform.localScale = {x, yT, 1};
    co_await engine::NextFrame{};
  }
  frameSprite.color = frameColor;
  x -= dx;
  f -= df;
  frame->transform.localScale = {f, f, f};
  number->transform.localScale = {x, 0.42f, 1};
  co_await engine::NextFrame{};
  // Writes the saved values instead of subtracting the steps, so rounding errors cannot build up
  // over many raises.
  number->transform.localScale = {x0, y0, 1};
  frame->transform.localScale = {f0, f0, 1};
  // The rules decided the loss with the move; it shows once the raised column has breathed.
  breathing_ = false;
  // Only None opens releases again. TooHigh shows the loss for the column named by the number's
  // tag, and any other loss leaves releases closed here.
  if (loss == BoardRules::Loss::TooHigh)
    LoseByColumn(number->tag, loss);
  else if (loss == BoardRules::Loss::None)
    ButtonUpSubscribe();
}

// Starts the row's fade and the panel as separate loss routines, so both run beside the tint loop
// below and an undo can stop them.
engine::Routine HeightContorller::HandleGameLost(std::string tag, BoardRules::Loss loss) {
  StartLossRoutine(engine::ComponentOn<IntroOutro>(IOUTRO_S).FadeOutSequence());
  StartLossRoutine(DisplayGameLostAndPlayAudio(std::string(BoardRules::LossMessage(loss))));
  // Emptied first, so that an undo gives back colours only to the column that failed this time.
  // Each colour is stored before the loop below changes it.
  tinted_.clear();
  for (engine::GameObject* obj : engine::FindWithTag(tag)) {
    // The tag matches every object of the cell; the name test leaves only the top frame, top
    // texture and side to be tinted.
    if (NameHas(*obj, Constants::TOP_FRAME_S) || NameHas(*obj, Constants::TOP_TEXTURE_S) || NameHas(*obj, SIDE_S)) {
      auto& sprite = engine::ComponentOf<engine::SpriteRenderer>(*obj);
      tinted_.emplace_back(&sprite, sprite.color);
    }
  }
  bool finished = false;
  while (true) {
    for (auto& [sprite, before] : tinted_) {
      Utils::ColorizeSprite(Constants::GAME_LOST_COLOR, sprite, 1);
      finished = sprite->color.g < 0.3f;
    }
    co_await engine::Seconds{0.005};
    if (finished) break;
  }
}

engine::Routine HeightContorller::DisplayGameLostAndPlayAudio(std::string message) {
  Vibration::Buzz(Vibration::LOSS_MS);
  if (GlobalGameData::IsSoundOn()) {
    commonAudioSource->clip = levelFailedClip;
    commonAudioSource->Play();
  }
  co_await engine::Seconds{0.1};
  engine::GameObject& panel = GameLost(engine::Named(SceneNames::CanvasImages));
  // Kept as soon as the panel exists, so an undo during the fade can already remove it.
  lostPanel_ = &panel;
  // The panel itself may carry the name, so it is tested before its children. A missing part
  // throws with its name instead of failing later on a null pointer.
  auto find = [&panel](const char* name) -> engine::GameObject& {
    engine::GameObject* child = panel.name == name ? &panel : panel.FindChild(name);
    if (!child) throw std::runtime_error(std::string("the lost panel has no \"") + name + "\"");
    return *child;
  };
  auto& detail = engine::ComponentOf<engine::Text>(find(SceneNames::GameLostDetail));
  auto& text = engine::ComponentOf<engine::Text>(find(SceneNames::GameLostText));
  auto& highlight = engine::ComponentOf<engine::Image>(find(SceneNames::GameLostHighlight));
  detail.text = message;
  // 100 steps of 0.015 seconds make a fade of about 1.5 seconds; the exact colours are set after
  // it, wherever the steps ended.
  for (int i = 0; i < 100; ++i) {
    Utils::ColorizeMaskableGraphic(Constants::GREY, &detail, 2);
    Utils::ColorizeMaskableGraphic(Constants::GREY, &text, 2);
    Utils::ColorizeMaskableGraphic(Constants::BLACK_STAR, &highlight, 2);
    co_await engine::Seconds{0.015};
  }
  detail.color = Constants::GREY;
  text.color = Constants::GREY;
  highlight.color = Constants::BLACK_STAR;
}

// Fades all three digit places together over 100 steps of 0.01 seconds, about one second, then
// sets the exact colour.
engine::Routine HeightContorller::ProcessColor() {
  std::vector<engine::Graphic*> digits{&engine::ComponentOn<engine::Text>(SceneNames::Ones),
                                       &engine::ComponentOn<engine::Text>(SceneNames::Tens),
                                       &engine::ComponentOn<engine::Text>(SceneNames::Hundreds)};
  for (int i = 0; i < 100; ++i) {
    Utils::ColorizeMaskableGraphics(kExhaustedDigits, digits, 2);
    co_await engine::Seconds{0.01};
  }
  Utils::SetFinalColor(kExhaustedDigits, digits);
}
