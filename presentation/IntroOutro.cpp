// Intro and outro component: start step, colour-list helpers, the lost level's sequence fade,
// and the pulses. The intro and outro routines are in IntroOutroIntro.cpp and IntroOutroOutro.cpp.
#include "presentation/IntroOutro.h"

#include <algorithm>
#include <stdexcept>

#include "ads/KorvoAds.h"
#include "common/Breath.h"
#include "common/FadeUntil.h"
#include "common/Utils.h"
#include "data/SceneNames.h"
#include "platform/Lookup.h"
#include "platform/SpriteRenderer.h"

// Shared helpers for a level's intro and outro: they look scene objects up by name, gather
// graphics into member lists and step those lists towards a colour. Callers build an object list
// with WithDescendants or NamedList and pass it to PopulateChildList, which skips the first entry.
// FadeOutSequence follows the same path when a level is lost. On start the advert bridge gets its
// listener before init.
void IntroOutro::Start() {
  KorvoAds* ads = KorvoAds::getInstance();
  ads->setlistener();
  ads->init();
}

void IntroOutro::PopulateChildList(std::vector<engine::Graphic*>& toUpdate,
                                   const std::vector<engine::GameObject*>& children) {
  // Runs from the last index down to 1, so {null, A, B} appends B, then A; a list of one entry or
  // none appends nothing. Code that indexes a filled list must allow for the reversed order.
  for (std::size_t k = children.size(); k-- > 1;)
    toUpdate.push_back(&engine::ComponentOf<engine::Graphic>(*children[k]));
}

void IntroOutro::ClearMasableGraphicLists() {
  toWhite.clear();
  toGrey.clear();
  toHighLight.clear();
  toHighLightAlter.clear();
  toStar.clear();
  toBlackStar.clear();
  toNextLevelImgA.clear();
  toNextLevelImgB.clear();
}

void IntroOutro::CollectSequenceToClear() {
  for (const char* move : {"SequenceMoveA", "SequenceMoveB", "SequenceMoveC", "SequenceMoveD"})
    PopulateChildList(toClear, WithDescendants(move));
  PopulateChildList(toClear, NamedList({SceneNames::SkipButton, SceneNames::SkipText}));
}

engine::Routine IntroOutro::FadeOutSequence() {
  CollectSequenceToClear();
  co_await FadeUntil(
      FallsTo(0.01f), 1,
      [this] {
        auto* first = dynamic_cast<engine::Image*>(toClear.at(0));
        if (!first) throw std::runtime_error("the first graphic of the arrow sequence is not an image");
        // The most opaque graphic leads: the first may be an arrow that is already fading.
        float r = 0;
        for (const engine::Graphic* g : toClear) r = std::max(r, g->color.a);
        Utils::ColorizeMaskableGraphics(engine::Color::Clear(), toClear, 2);
        return r;
      },
      0.03);
  // The fade can stop with a little opacity left, so the exact colour is set once at the end.
  Utils::SetFinalColor(engine::Color::Clear(), toClear);
}

engine::Routine IntroOutro::NextButtonBreath(engine::Graphic* button) {
  return Breath(&button->transform(),
                {.widen = 0.15f, .steps = 10, .heighten = 0.01f, .growWait = 0.02, .shrinkWait = 0.03});
}

engine::Routine IntroOutro::StarBreath(engine::Graphic* star) {
  return Breath(&star->transform(),
                {.widen = 0.2f, .steps = 16, .heighten = 0.015f, .growWait = 0.01, .shrinkWait = 0.01});
}

std::vector<engine::GameObject*> IntroOutro::WithDescendants(const std::string& name) {
  engine::GameObject& obj = engine::Named(name);
  // The named object takes index 0, so only its descendants reach a colour list.
  std::vector<engine::GameObject*> out{&obj};
  for (engine::GameObject* d : obj.Descendants()) out.push_back(d);
  return out;
}

std::vector<engine::GameObject*> IntroOutro::NamedList(std::initializer_list<const char*> names) {
  // The null fills the index that PopulateChildList skips; other readers must not dereference it.
  std::vector<engine::GameObject*> out{nullptr};
  for (const char* name : names) out.push_back(&engine::Named(name));
  return out;
}

void IntroOutro::StepShadow(engine::GameObject& shadow, engine::Color target, int timeMultipier) {
  Utils::ColorizeSprite(target, &engine::ComponentOf<engine::SpriteRenderer>(shadow), timeMultipier);
}
