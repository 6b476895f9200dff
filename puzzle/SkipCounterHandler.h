// The skips held in a level: started from the player status and the stars earned, shown as
// two digits, spent by the skip button.
#pragma once

#include <cstdint>

#include "platform/Component.h"

class SkipCounterHandler : public engine::Component {
 public:
  static constexpr std::int32_t STARS_PER_SKIP = 30;  // stars earned that grant one skip
  static constexpr std::int32_t MOST_SHOWN = 99;      // the most skips the two digits show and hold
  std::int32_t skipOnes = 0;  // ones digit of the skips held
  std::int32_t skipTens = 0;  // tens digit of the skips held

  // Stars earned over both modes, counted on the start step.
  std::int32_t starCount() const { return starCount_; }
  // Skips granted at the start of the level, before the two digits bound what is held.
  std::int32_t totalSkips() const { return totalSkips_; }

  // Works out the skips from the progress files and the player status and shows them; listens
  // for watched videos.
  void Start() override;
  void OnDestroy() override;
  // True while a skip is held.
  bool HasSkips() const;
  // Takes one skip away and redraws the digits that changed.
  void DecrementSkips();
  // Sets the ones digit to `count` and redraws it.
  void AddSkips(std::int32_t count);
  // Redraws both digits.
  void UpdateSkips();
  // Sets the text of "SkipOnes" to the ones digit.
  void UpdateOnes();
  // Sets the text of "SkipTens" to the tens digit.
  void UpdateTens();
  // A rewarded video was watched: "SkipText" reads "跳过" again and the ones digit becomes 3.
  void SkipCounterHandler_OnVideoWatched();

 private:
  std::int32_t starCount_ = 0;
  std::int32_t totalSkips_ = 0;
};
