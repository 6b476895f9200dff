// The skips of a level: the start count from the player status and the stars earned, handed to
// the puzzle state, and the skips it holds shown as two digits.
#pragma once

#include <cstdint>

#include "platform/Component.h"

class SkipCounterHandler : public engine::Component {
 public:
  static constexpr std::int32_t STARS_PER_SKIP = 30;  // stars earned that grant one skip
  static constexpr std::int32_t MOST_SHOWN = 99;      // the most skips the two digits show and hold
  // Stars earned over both modes, counted on the start step.
  std::int32_t starCount() const { return starCount_; }
  // Skips granted at the start of the level, before the two digits bound what is held.
  std::int32_t totalSkips() const { return totalSkips_; }

  // Works out the skips from the progress files and the player status, gives the puzzle state
  // what the two digits hold and shows them; listens for watched videos.
  void Start() override;
  void OnDestroy() override;
  // The skips the puzzle state holds.
  std::int32_t Held() const;
  // True while a skip is held.
  bool HasSkips() const { return Held() > 0; }
  // The ones and tens digits of the skips held.
  std::int32_t skipOnes() const { return Held() % 10; }
  std::int32_t skipTens() const { return Held() / 10; }
  // Draws "SkipOnes" and "SkipTens" from the skips held.
  void ShowSkips();
  // "SkipText" reads "广告" (out of skips, a video is offered) or the skip label, in the current
  // language and again after a change of language.
  void ShowLabel(bool advert);
  // A rewarded video was watched: "SkipText" reads the skip label again and the ones digit becomes 3.
  void SkipCounterHandler_OnVideoWatched();

 private:
  std::int32_t starCount_ = 0;
  std::int32_t totalSkips_ = 0;
};
