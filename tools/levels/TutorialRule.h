// The options a tutorial script leaves open on its level (empty for a level without tutorial).
#pragma once

#include "puzzle/BoardRules.h"
#include "tools/levels/Search.h"

namespace levels {

// Normal levels 1 and 4 and freestyle level 1 open one cell; normal level 7 takes a tap on 2:0,
// then a skip, then taps on 1:1.
inline Allowed TutorialRule(bool freestyle, int number) {
  auto only = [](const char* tag) {
    const int cell = CellIndex(tag);
    return Allowed([cell](int, int option) { return option == cell; });
  };
  switch (BoardRules::TutorialOf(freestyle, number)) {
    case BoardRules::Tutorial::NormalOne:
    case BoardRules::Tutorial::FreestyleOne:
      return only("2:2");
    case BoardRules::Tutorial::NormalFour:
      return only("1:0");
    case BoardRules::Tutorial::NormalSeven: {
      const int first = CellIndex("2:0"), rest = CellIndex("1:1");
      return [first, rest](int step, int option) {
        return step == 0 ? option == first : step == 1 ? option == kSkip : option == rest;
      };
    }
    case BoardRules::Tutorial::None:
      break;
  }
  return {};
}

}  // namespace levels
