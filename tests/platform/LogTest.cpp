// The debug log: bytes from files reach the terminal with their control characters escaped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"

namespace {

TEST(LogTest, ControlCharactersAndBrokenUtf8AreEscaped) {
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"plain text, 中文 kept", "plain text, 中文 kept"},
      {"\x1b]0;TITLE\x07\x1b[2J", "\\u001B]0;TITLE\\u0007\\u001B[2J"},
      {"line\nbreak\r\ttab\x7f", "line\\u000Abreak\\u000D\\u0009tab\\u007F"},
      {"C1 \xc2\x9b" "31m", "C1 \\u009B31m"},
      {"lone \x9b and cut \xe4\xb8", "lone \\x9B and cut \\xE4\\xB8"},
      {"overlong \xc0\xaf", "overlong \\xC0\\xAF"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Printable(c.in), c.out) << c.out;

  std::vector<std::string> lines;
  engine::Debug::SetSink([&lines](const std::string& line) { lines.push_back(line); });
  engine::Debug::Log("pillars: class \x1b[31mRed");
  // The sink holds a reference to the local vector, so it must be removed before the test returns.
  engine::Debug::SetSink({});
  EXPECT_EQ(lines, std::vector<std::string>{"pillars: class \\u001B[31mRed"});
}

}  // namespace
