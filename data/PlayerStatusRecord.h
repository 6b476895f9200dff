// The player status record; nested in the main menu's controller.
#pragma once

#include <cstdint>

// The records that MenuSceneController nests ("MenuSceneController+PlayerStatus" in files).
struct MenuSceneControllerRecords {
  struct PlayerStatus {
    std::uint8_t gamePlayed = 0;  // levels played since the last interstitial
    bool isSoundOn = true;
    std::int32_t skips = 1;       // skips granted on top of those earned by stars
    friend bool operator==(const PlayerStatus&, const PlayerStatus&) = default;
  };
};
