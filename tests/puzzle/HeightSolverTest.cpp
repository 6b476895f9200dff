// The move table: the explicit entries agree with the wrapping step rule.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "puzzle/HeightSolver.h"

namespace {

// The step for each angle as (first digit, second digit) offsets.
struct Step {
  // Neither offset goes beyond one step either way, which the wrap in the test below relies on.
  int angle, da, db;
};
// Angle 90 lowers the first digit, so "1:1" leads to "0:1"; 135 also raises the second, so "1:1"
// leads to "0:2".
constexpr Step kSteps[] = {{0, 0, -1}, {45, -1, -1}, {90, -1, 0}, {135, -1, 1},
                           {180, 0, 1}, {225, 1, 1}, {270, 1, 0}, {315, 1, -1}};

std::string Tag(int a, int b) { return std::to_string(a) + ":" + std::to_string(b); }

TEST(HeightSolver, EveryEntryIsTheWrappedNeighbour) {
  // Nine tags times eight angles give 72, so the loops below ask for as many pairs as the table
  // has entries.
  EXPECT_EQ(HeightSolver::solverDictionary().size(), 72u);
  for (const Step& s : kSteps) {
    std::set<std::string> raised;
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) {
        // Adding 3 first keeps the remainder from going negative in C++: digit 0 with offset -1
        // gives 2 % 3 = 2, not -1.
        const std::string expected = Tag((a + s.da + 3) % 3, (b + s.db + 3) % 3);
        const std::string got = HeightSolver::Solve(Tag(a, b), s.angle);
        EXPECT_EQ(got, expected) << Tag(a, b) << " at " << s.angle;
        EXPECT_NE(got, Tag(a, b));
        raised.insert(got);
      }
    // The set drops duplicates, so nine results mean no two tags led to the same one.
    EXPECT_EQ(raised.size(), 9u) << "angle " << s.angle << " is a permutation";
  }
}

TEST(HeightSolver, KnownEntriesAndKeys) {
  HeightSolver solver;
  EXPECT_EQ(solver.SolveHeightsByTag("1:1", 45), "0:0");
  EXPECT_EQ(solver.SolveHeightsByTag("1:1", 225), "2:2");
  EXPECT_EQ(solver.SolveHeightsByTag("0:0", 0), "0:2");
  EXPECT_EQ(solver.SolveHeightsByTag("0:0", 90), "2:0");
  EXPECT_EQ(solver.SolveHeightsByTag("0:1", 90), "2:1");
  // A key is the tag followed directly by the angle: "2:1" and 315 make "2:1315".
  EXPECT_TRUE(HeightSolver::solverDictionary().contains("2:1315"));
  EXPECT_TRUE(HeightSolver::solverDictionary().contains("0:00"));
}

TEST(HeightSolver, KeysOutsideTheTableFail) {
  HeightSolver solver;
  // Angles are not reduced to a full turn: 360 fails although 0 has an entry, and -45 fails
  // although 315 has one.
  EXPECT_THROW(solver.SolveHeightsByTag("1:1", 360), std::out_of_range);
  EXPECT_THROW(solver.SolveHeightsByTag("1:1", -45), std::out_of_range);
  EXPECT_THROW(solver.SolveHeightsByTag("3:0", 0), std::out_of_range);
}

}  // namespace
