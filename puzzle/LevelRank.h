// One star threshold: the move count that loses the star and the name of its image.
#pragma once

#include <cstdint>
#include <string>

struct LevelRank {
  std::int16_t LoseStarAt = 0;
  std::string StarName;
};
