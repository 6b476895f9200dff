// Skips: the start count from stars and the player status, the two digits, spending one.
#include "puzzle/SkipCounterHandler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "ads/KorvoAds.h"
#include "data/GlobalGameData.h"
#include "data/ProgressStore.h"
#include "platform/Lookup.h"
#include "platform/UI.h"

void SkipCounterHandler::Start() {
  starCount_ = ProgressStore::StarCountFromFiles();
  // A status file may hold any count: sum without overflow, show what the two digits can.
  const std::int64_t total = std::int64_t(GlobalGameData::PlayerStatus->skips) + starCount_ / STARS_PER_SKIP;
  totalSkips_ = std::int32_t(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max()));
  const auto shown = std::int32_t(std::clamp<std::int64_t>(total, 0, MOST_SHOWN));
  skipOnes = shown % 10;
  skipTens = shown / 10;
  UpdateOnes();
  UpdateTens();
  KorvoAds::OnVideoWatched.Add(this, &SkipCounterHandler::SkipCounterHandler_OnVideoWatched);
}

void SkipCounterHandler::OnDestroy() {
  KorvoAds::OnVideoWatched.Remove(this, &SkipCounterHandler::SkipCounterHandler_OnVideoWatched);
}

void SkipCounterHandler::SkipCounterHandler_OnVideoWatched() {
  engine::GameObject* label = engine::Find("SkipText");
  auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
  if (!text || !gameObject().activeInHierarchy()) return;
  text->text = "跳过";
  skipOnes = 3;
  UpdateOnes();
}

bool SkipCounterHandler::HasSkips() const { return skipOnes + skipTens > 0; }

void SkipCounterHandler::DecrementSkips() {
  const bool wasZero = skipOnes == 0;
  skipOnes -= 1;
  if (wasZero) {
    skipOnes = 9;
    skipTens -= 1;
    UpdateTens();
  }
  UpdateOnes();
}

void SkipCounterHandler::AddSkips(std::int32_t count) {
  skipOnes = count;
  UpdateOnes();
}

void SkipCounterHandler::UpdateSkips() {
  UpdateOnes();
  UpdateTens();
}

void SkipCounterHandler::UpdateOnes() { engine::ComponentOn<engine::Text>("SkipOnes").text = std::to_string(skipOnes); }

void SkipCounterHandler::UpdateTens() { engine::ComponentOn<engine::Text>("SkipTens").text = std::to_string(skipTens); }
