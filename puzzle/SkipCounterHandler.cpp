// Skips: the start count from stars and the player status, and the two digits of those held.
#include "puzzle/SkipCounterHandler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "ads/KorvoAds.h"
#include "data/GlobalGameData.h"
#include "data/ProgressStore.h"
#include "data/SceneNames.h"
#include "menus/LocalText.h"
#include "platform/Lookup.h"
#include "platform/UI.h"
#include "puzzle/HeightContorller.h"

// Works out the opening skips from the earned stars and the player status, hands them to the
// HeightContorller on the same object, then draws them. From there on the puzzle state owns the
// number: Held reads it afresh on each call, so the digits need a ShowSkips after a change. The
// video listener added here is removed again in OnDestroy.
void SkipCounterHandler::Start() {
  starCount_ = ProgressStore::StarCountFromFiles();
  // A status file may hold any count: sum without overflow, show what the two digits can.
  const std::int64_t total = std::int64_t(GlobalGameData::PlayerStatus->skips) + starCount_ / STARS_PER_SKIP;
  // Keeps the sum before the display limit: a status of 98 and 65 stars give 98 + 2 = 100 here,
  // while the state gets 99.
  totalSkips_ = std::int32_t(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max()));
  engine::ComponentOf<HeightContorller>(gameObject())
      .SetStartSkips(std::int32_t(std::clamp<std::int64_t>(total, 0, MOST_SHOWN)));
  ShowSkips();
  KorvoAds::OnVideoWatched.Add(this, &SkipCounterHandler::SkipCounterHandler_OnVideoWatched);
}

void SkipCounterHandler::OnDestroy() {
  KorvoAds::OnVideoWatched.Remove(this, &SkipCounterHandler::SkipCounterHandler_OnVideoWatched);
}

void SkipCounterHandler::SkipCounterHandler_OnVideoWatched() {
  engine::GameObject* label = engine::Find(SceneNames::SkipText);
  // The label is checked first because ShowLabel looks it up by name without a check of its own.
  if (!label || !label->GetComponent<LocalText>() || !gameObject().activeInHierarchy()) return;
  ShowLabel(false);
  // Must come before ShowSkips, which reads the digits from the state.
  engine::ComponentOf<HeightContorller>(gameObject()).VideoWatched();
  ShowSkips();
}

std::int32_t SkipCounterHandler::Held() const {
  return engine::ComponentOf<HeightContorller>(gameObject()).State().Skips();
}

void SkipCounterHandler::ShowLabel(bool advert) {
  engine::ComponentOn<LocalText>(SceneNames::SkipText).Show(advert ? TextId::Advert : TextId::Skip);
}

void SkipCounterHandler::ShowSkips() {
  engine::ComponentOn<engine::Text>(SceneNames::SkipOnes).text = std::to_string(skipOnes());
  engine::ComponentOn<engine::Text>(SceneNames::SkipTens).text = std::to_string(skipTens());
}
