// The move table: which column rises when a cell is tapped under an arrow angle.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/Component.h"

class HeightSolver : public engine::Component {
 public:
  // Key: the tapped cell's tag followed by the angle's decimal text ("0:045"); value: the
  // cell to raise. 72 explicit entries, filled once before first use.
  static const std::unordered_map<std::string, std::string>& solverDictionary();

  // The cell to raise for a tap on `tag` under `angle`; a key outside the table throws
  // std::out_of_range (the map's missing-key failure).
  std::string SolveHeightsByTag(const std::string& tag, int angle) const;
  // The same lookup without a component (tools and tests).
  static std::string Solve(const std::string& tag, int angle);
};
