// The program's --screenshot mode: renders offscreen, writes a PNG of the window's size, exits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>

#include "platform/Resources.h"
#include "tests/render/RenderHarness.h"

namespace {

// Runs the built program through a shell as a child process, then judges it by its exit code, its
// captured stderr and the PNG it leaves in a temp folder.
int RunProgram(const std::string& args, const std::string& errFile) {
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(PILLARS_BINARY) + " " +
                          args + " >/dev/null 2>" + errFile;
  const int rc = std::system(cmd.c_str());
  // WEXITSTATUS means something only after a normal exit; a shell ended by a signal gives -1,
  // which matches no code expected below.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string ReadAll(const std::string& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ScreenshotCliTest, WritesAPngOfTheWindowSize) {
  TempFolder dir{"render"};
  const std::string png = dir.str() + "/shot.png", err = dir.str() + "/err.txt";
  const int rc = RunProgram("--data-dir " + dir.str() + "/data --size 360x640 --frames 3 --screenshot " + png, err);
  const std::string stderrText = ReadAll(err);
  // Exit code 1 alone is not enough to skip: without "OpenGL ES" in stderr, the assertion below
  // fails and prints the text.
  if (rc == 1 && stderrText.find("OpenGL ES") != std::string::npos) GTEST_SKIP() << stderrText;
  ASSERT_EQ(rc, 0) << stderrText;
  const auto size = engine::PngSize(png);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->first, 360);
  EXPECT_EQ(size->second, 640);
}

TEST(ScreenshotCliTest, AMissingFontIsAOneLineError) {
  TempFolder dir{"render"};
  const std::string err = dir.str() + "/err.txt";
  const int rc = RunProgram("--data-dir " + dir.str() + " --font /nonexistent/font.ttf --screenshot " + dir.str() +
                                "/shot.png",
                            err);
  EXPECT_EQ(rc, 1);
  // Compares all of stderr, so one extra warning line fails the test, as would a GL error, since
  // nothing here skips.
  EXPECT_EQ(ReadAll(err), "pillars: font file /nonexistent/font.ttf not found\n");
}

}  // namespace
