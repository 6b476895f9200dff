// The level tools' view of the move rules, read once from the game's rules core.
#include "tools/levels/Rules.h"

#include <cstdlib>

#include "puzzle/BoardRules.h"

namespace levels {
namespace {

struct Table {
  std::array<std::array<int, kAngleCount>, kCells> raised{};
  std::array<std::array<bool, kAngleCount>, kCells> wraps{};
  Table() {
    for (int c = 0; c < kCells; ++c)
      for (int a = 0; a < kAngleCount; ++a) {
        raised[c][a] = BoardRules::RaisedCell(c, BoardRules::ANGLES[a]);
        const std::string& from = BoardRules::CellTag(c);
        const std::string& up = BoardRules::CellTag(raised[c][a]);
        // A step of one cell changes each digit by at most 1; a wrapped step by 2.
        wraps[c][a] = std::abs(up[0] - from[0]) > 1 || std::abs(up[2] - from[2]) > 1;
      }
  }
};

// Built on first use: the rules core's tags are themselves built at start-up.
const Table& TheTable() {
  static const Table table;
  return table;
}

}  // namespace

static_assert(kCells == static_cast<int>(BoardRules::CELLS));
static_assert(kLimit == BoardRules::HIGH_LIMIT && -kLimit == BoardRules::LOW_LIMIT);
static_assert(kMaxMoves == BoardRules::MOVE_LIMIT);

int AngleDegrees(int index) { return BoardRules::ANGLES[index]; }
int AngleIndex(int degrees) { return BoardRules::AngleIndex(degrees); }
int Raised(int cell, int angle) { return TheTable().raised[cell][angle]; }
bool Wraps(int cell, int angle) { return TheTable().wraps[cell][angle]; }
const std::string& CellTag(int cell) { return BoardRules::CellTag(cell); }
int CellIndex(const std::string& tag) { return BoardRules::CellIndex(tag); }

}  // namespace levels
