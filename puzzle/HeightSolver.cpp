// The move table, stored as its 72 explicit entries.
#include "puzzle/HeightSolver.h"

#include <array>
#include <utility>

#include "data/Constants.h"

namespace {

std::unordered_map<std::string, std::string> BuildTable() {
  using C = Constants;
  const std::array<const char*, 8> angles{"0", "45", "90", "135", "180", "225", "270", "315"};
  // Row per tapped cell, in the order COL00 … COL22; entries in ascending angle order.
  const std::array<std::pair<const std::string*, std::array<const std::string*, 8>>, 9> rows{{
      {&C::COL00, {&C::COL02, &C::COL22, &C::COL20, &C::COL21, &C::COL01, &C::COL11, &C::COL10, &C::COL12}},
      {&C::COL01, {&C::COL00, &C::COL20, &C::COL21, &C::COL22, &C::COL02, &C::COL12, &C::COL11, &C::COL10}},
      {&C::COL02, {&C::COL01, &C::COL21, &C::COL22, &C::COL20, &C::COL00, &C::COL10, &C::COL12, &C::COL11}},
      {&C::COL10, {&C::COL12, &C::COL02, &C::COL00, &C::COL01, &C::COL11, &C::COL21, &C::COL20, &C::COL22}},
      {&C::COL11, {&C::COL10, &C::COL00, &C::COL01, &C::COL02, &C::COL12, &C::COL22, &C::COL21, &C::COL20}},
      {&C::COL12, {&C::COL11, &C::COL01, &C::COL02, &C::COL00, &C::COL10, &C::COL20, &C::COL22, &C::COL21}},
      {&C::COL20, {&C::COL22, &C::COL12, &C::COL10, &C::COL11, &C::COL21, &C::COL01, &C::COL00, &C::COL02}},
      {&C::COL21, {&C::COL20, &C::COL10, &C::COL11, &C::COL12, &C::COL22, &C::COL02, &C::COL01, &C::COL00}},
      {&C::COL22, {&C::COL21, &C::COL11, &C::COL12, &C::COL10, &C::COL20, &C::COL00, &C::COL02, &C::COL01}},
  }};
  std::unordered_map<std::string, std::string> table;
  for (const auto& [cell, raised] : rows)
    for (std::size_t a = 0; a < angles.size(); ++a) table.emplace(*cell + angles[a], *raised[a]);
  return table;
}

}  // namespace

const std::unordered_map<std::string, std::string>& HeightSolver::solverDictionary() {
  static const std::unordered_map<std::string, std::string> table = BuildTable();
  return table;
}

std::string HeightSolver::SolveHeightsByTag(const std::string& tag, int angle) const { return Solve(tag, angle); }

std::string HeightSolver::Solve(const std::string& tag, int angle) {
  return solverDictionary().at(tag + std::to_string(angle));
}
