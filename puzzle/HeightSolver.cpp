// The move table as text keys, built from the rules' 72 explicit entries.
#include "puzzle/HeightSolver.h"

#include "puzzle/BoardRules.h"

namespace {

// Joins each row's tag with each angle as plain decimal text, without padding or separator. If a
// key occurred twice, `emplace` would keep the first entry.
std::unordered_map<std::string, std::string> BuildTable() {
  std::unordered_map<std::string, std::string> table;
  for (const BoardRules::MoveRow& row : BoardRules::MOVE_TABLE)
    for (std::size_t a = 0; a < BoardRules::ANGLES.size(); ++a)
      table.emplace(*row.tapped + std::to_string(BoardRules::ANGLES[a]), *row.raised[a]);
  return table;
}

}  // namespace

const std::unordered_map<std::string, std::string>& HeightSolver::solverDictionary() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::unordered_map<std::string, std::string> table = BuildTable();
  return table;
}

std::string HeightSolver::SolveHeightsByTag(const std::string& tag, int angle) const { return Solve(tag, angle); }

std::string HeightSolver::Solve(const std::string& tag, int angle) {
  // The key must be formed exactly as in BuildTable.
  return solverDictionary().at(tag + std::to_string(angle));
}
