// The level tools' view of the move rules, read from the game's move table once.
#include "tools/levels/Rules.h"

#include <cstdlib>

#include "data/Constants.h"
#include "puzzle/HeightSolver.h"

namespace levels {
namespace {

constexpr std::array<int, kAngleCount> kAngles{0, 45, 90, 135, 180, 225, 270, 315};

struct Table {
  std::array<std::array<int, kAngleCount>, kCells> raised{};
  std::array<std::array<bool, kAngleCount>, kCells> wraps{};
  Table() {
    for (int c = 0; c < kCells; ++c)
      for (int a = 0; a < kAngleCount; ++a) {
        const std::string& from = Constants::COLUMN_ORDER[c];
        const std::string up = HeightSolver::Solve(from, kAngles[a]);
        raised[c][a] = CellIndex(up);
        // A step of one cell changes each digit by at most 1; a wrapped step by 2.
        wraps[c][a] = std::abs(up[0] - from[0]) > 1 || std::abs(up[2] - from[2]) > 1;
      }
  }
};

const Table& TheTable() {
  static const Table table;
  return table;
}

}  // namespace

int AngleDegrees(int index) { return kAngles[index]; }

int AngleIndex(int degrees) {
  for (int a = 0; a < kAngleCount; ++a)
    if (kAngles[a] == degrees) return a;
  return -1;
}

int Raised(int cell, int angle) { return TheTable().raised[cell][angle]; }
bool Wraps(int cell, int angle) { return TheTable().wraps[cell][angle]; }

const std::string& CellTag(int cell) { return Constants::COLUMN_ORDER[cell]; }

int CellIndex(const std::string& tag) {
  for (int i = 0; i < kCells; ++i)
    if (Constants::COLUMN_ORDER[i] == tag) return i;
  return -1;
}

}  // namespace levels
