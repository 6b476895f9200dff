// Storage (atomic writes, reads) and resources (text, sprites from PNG headers, WAV and Ogg lengths).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/Resources.h"
#include "platform/Storage.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh folder for one test, named after it.
struct TempDir {
  TempFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  const fs::path& path = folder.path();
};

void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string Be32(std::uint32_t v) {
  return {char(v >> 24), char(v >> 16 & 0xff), char(v >> 8 & 0xff), char(v & 0xff)};
}
std::string Le32(std::uint32_t v) {
  return {char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24)};
}
std::string Le16(std::uint16_t v) { return {char(v & 0xff), char(v >> 8)}; }

// Signature and IHDR chunk: all that the size reader needs.
std::string Png(std::uint32_t w, std::uint32_t h) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(w) + Be32(h) + std::string("\x08\x06\0\0\0", 5) +
         Be32(0);
}

std::string Wav(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::uint32_t dataBytes) {
  std::string fmt = Le16(1) + Le16(channels) + Le32(rate) + Le32(rate * channels * bits / 8) +
                    Le16(std::uint16_t(channels * bits / 8)) + Le16(bits);
  std::string body = "WAVEfmt " + Le32(16) + fmt + "data" + Le32(dataBytes) + std::string(dataBytes, '\0');
  return "RIFF" + Le32(std::uint32_t(body.size())) + body;
}

TEST(StorageTest, AtomicWriteReplacesTheFileAndAFailedWriteKeepsTheOld) {
  TempDir dir;
  const std::string file = (dir.path / "player_status.player").string();
  EXPECT_FALSE(Storage::Read(file));
  EXPECT_EQ(Storage::WriteAtomic(file, {1, 2, 3}), "");
  EXPECT_EQ(*Storage::Read(file), (Bytes{1, 2, 3}));

  std::string seenTemp;
  Storage::SetBeforeRenameHook([&](const std::string& temp) {
    seenTemp = temp;
    return false;  // a crash between sync and rename
  });
  const std::string error = Storage::WriteAtomic(file, {9, 9});
  Storage::SetBeforeRenameHook(nullptr);
  EXPECT_NE(error, "");
  EXPECT_EQ(fs::path(seenTemp).parent_path(), dir.path);
  EXPECT_EQ(*Storage::Read(file), (Bytes{1, 2, 3}));
  EXPECT_FALSE(fs::exists(seenTemp));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);

  const std::string missing = (dir.path / "no" / "such" / "file").string();
  EXPECT_NE(Storage::WriteAtomic(missing, {1}).find("No such file"), std::string::npos);
  EXPECT_TRUE(Storage::EnsureFolder((dir.path / "a" / "b").string()));
  EXPECT_TRUE(fs::is_directory(dir.path / "a" / "b"));
}

fs::perms PermsOf(const fs::path& p) { return fs::symlink_status(p).permissions() & fs::perms::mask; }

// Another user must not be able to make a save write elsewhere or read what it should not.
TEST(StorageTest, TheDataFolderIsPrivateAndNoLinkInItIsFollowed) {
  TempDir dir;
  const mode_t umask = ::umask(0);  // the folder and files are private whatever the umask
  const fs::path folder = dir.path / "share" / "pillars";
  EXPECT_EQ(Storage::PrepareFolder(folder.string()), "");
  const std::string file = (folder / "normal_levels.player").string();
  EXPECT_EQ(Storage::WriteAtomic(file, {1}), "");
  ::umask(umask);
  EXPECT_EQ(PermsOf(folder), fs::perms::owner_all);
  EXPECT_EQ(PermsOf(dir.path / "share"), fs::perms::owner_all);
  EXPECT_EQ(PermsOf(file), fs::perms::owner_read | fs::perms::owner_write);

  // A link planted at the temporary file's name or at the file itself is replaced, never written through.
  const fs::path victim = dir.path / "victim";
  WriteFile(victim, "precious");
  fs::create_symlink(victim, file + ".tmp-" + std::to_string(::getpid()));
  EXPECT_EQ(Storage::WriteAtomic(file, {2}), "");
  fs::remove(file);
  fs::create_symlink(victim, file);
  EXPECT_FALSE(Storage::Read(file));
  EXPECT_TRUE(Storage::Exists(file));
  EXPECT_EQ(Storage::WriteAtomic(file, {3}), "");
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(*Storage::Read(file), (Bytes{3}));
  EXPECT_EQ(*Storage::Read(victim.string()), (Bytes{'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));

  // A folder that others can write, or its group alone, takes no save until made private again.
  for (fs::perms open : {fs::perms::all, fs::perms::owner_all | fs::perms::group_all}) {
    fs::permissions(folder, open);
    EXPECT_NE(Storage::WriteAtomic(file, {4}).find("can be written by other users"), std::string::npos);
  }
  EXPECT_EQ(Storage::PrepareFolder(folder.string()), "");
  EXPECT_EQ(PermsOf(folder), fs::perms::owner_all);
  EXPECT_EQ(Storage::WriteAtomic(file, {4}), "");

  // Another user's folder, or a link to it that another user owns, is refused.
  if (::geteuid() == 0) {
    const fs::path theirs = dir.path / "theirs";
    fs::create_directory(theirs);
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    EXPECT_NE(Storage::PrepareFolder(theirs.string()).find("belongs to another user"), std::string::npos);
    EXPECT_NE(Storage::WriteAtomic((theirs / "f").string(), {1}).find("belongs to another user"), std::string::npos);
    const fs::path link = dir.path / "link";
    fs::create_directory_symlink(folder, link);
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    EXPECT_NE(Storage::PrepareFolder(link.string()).find("symlink owned by another user"), std::string::npos);
    // Refused at the start means refused at every write and read through it, too.
    EXPECT_NE(Storage::WriteAtomic((link / "normal_levels.player").string(), {9}).find("symlink owned by another user"),
              std::string::npos);
    EXPECT_FALSE(Storage::Read((link / "normal_levels.player").string()));
    EXPECT_EQ(*Storage::Read(file), (Bytes{4}));
  }
  const fs::path notAFolder = dir.path / "plain";
  WriteFile(notAFolder, "x");
  EXPECT_NE(Storage::PrepareFolder(notAFolder.string()), "");
}

TEST(StorageTest, ReadsStopAtTheLimit) {
  TempDir dir;
  const fs::path file = dir.path / "big";
  WriteFile(file, std::string(Storage::kMaxReadBytes, 'x'));
  EXPECT_EQ(Storage::Read(file.string())->size(), Storage::kMaxReadBytes);
  WriteFile(file, std::string(Storage::kMaxReadBytes + 1, 'x'));
  EXPECT_FALSE(Storage::Read(file.string()));
  EXPECT_FALSE(Storage::Read("/dev/zero"));
  EXPECT_FALSE(Storage::Read(dir.path.string()));
}

// One game at a time: a second lock on a folder is refused while the first is held.
TEST(StorageTest, AFolderLockedByOneGameIsRefusedToAnother) {
  TempDir dir;
  const std::string first = (dir.path / "a").string(), second = (dir.path / "b").string();
  fs::create_directory(first);
  fs::create_directory(second);
  EXPECT_EQ(Storage::LockFolder(first), "");
  // Another open of the folder stands for another process: flock locks belong to the open file.
  EXPECT_EQ(Storage::LockFolder(first).rfind(Storage::kFolderInUse, 0), 0u);
  EXPECT_EQ(Storage::LockFolder(second), "");  // the process moves on: the first is free again
  EXPECT_EQ(Storage::LockFolder(first), "");
  EXPECT_NE(Storage::LockFolder((dir.path / "missing").string()), "");
}

// Keeping a copy aside leaves the file in place and takes a free name.
TEST(StorageTest, ACopyKeptAsideTakesAFreeName) {
  TempDir dir;
  const std::string file = (dir.path / "f.bak").string();
  WriteFile(file, "old");
  std::string kept;
  ASSERT_EQ(Storage::KeepCopy(file, file + ".kept", kept), "");
  EXPECT_EQ(kept, file + ".kept");
  ASSERT_EQ(Storage::KeepCopy(file, file + ".kept", kept), "");
  EXPECT_EQ(kept, file + ".kept-2");
  EXPECT_EQ(Storage::WriteAtomic(file, {'n'}), "");
  EXPECT_EQ(*Storage::Read(file + ".kept"), (Bytes{'o', 'l', 'd'}));
}

TEST(StorageTest, DataFolderFollowsTheEnvironmentUnlessSet) {
  Storage::SetDataFolder("");
  ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(Storage::DataFolder(), "/tmp/xdg-test/pillars");
  Storage::SetDataFolder("/tmp/override");
  EXPECT_EQ(Storage::DataFolder(), "/tmp/override");
  Storage::SetDataFolder("");
  ::unsetenv("XDG_DATA_HOME");
}

TEST(ResourcesTest, LoadsTextSpritesAndClips) {
  TempDir dir;
  Resources::SetRoot(dir.path.string());
  WriteFile(dir.path / "Levels/normal_levels.json", "{\"a\":1}");
  WriteFile(dir.path / "Levels/plain.txt", "text");
  WriteFile(dir.path / "Textures/101_lic/b_top.png", Png(200, 100));
  WriteFile(dir.path / "Textures/101_lic/a_side.png", Png(64, 32));
  WriteFile(dir.path / "Textures/101_lic/10.png", Png(1, 2));
  WriteFile(dir.path / "Textures/101_lic/notes.txt", "x");
  WriteFile(dir.path / "Textures/101_lic/sub/c.png", Png(5, 5));
  WriteFile(dir.path / "Audio/tap.wav", Wav(22050, 2, 16, 22050 * 4 / 2));

  EXPECT_EQ(Resources::LoadText("Levels/normal_levels"), "{\"a\":1}");
  EXPECT_EQ(Resources::LoadText("Levels/plain"), "text");
  EXPECT_FALSE(Resources::LoadText("Levels/none"));

  auto sprites = Resources::LoadAllSprites("Textures/101_lic");
  ASSERT_EQ(sprites.size(), 3u);
  const struct { const char* name; int w, h; } want[] = {{"10", 1, 2}, {"a_side", 64, 32}, {"b_top", 200, 100}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sprites[i]->name, want[i].name);
    EXPECT_EQ(sprites[i]->width, want[i].w);
    EXPECT_EQ(sprites[i]->height, want[i].h);
  }
  EXPECT_EQ(sprites[2]->WorldSize(), Vec2(2, 1));
  EXPECT_EQ(Resources::LoadSprite("Textures/101_lic/b_top"), sprites[2]);  // cached: same object
  EXPECT_EQ(Resources::LoadSprite("Textures/101_lic/none"), nullptr);

  auto clip = Resources::LoadClip("Audio/tap");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "tap");
  EXPECT_DOUBLE_EQ(clip->length, 0.5);
  EXPECT_EQ(Resources::LoadClip("Audio/tap"), clip);
}

// An Ogg page header with the granule position (samples so far); the body follows it.
std::string OggPage(std::uint64_t granule, const std::string& body) {
  return std::string("OggS\0\0", 6) + Le32(std::uint32_t(granule)) + Le32(std::uint32_t(granule >> 32)) +
         std::string(12, '\0') + body;
}

// Long Ogg files are music, streamed; short ones are effects like WAV files. Both are timed
// by their last page. A missing Ogg file that arrives later is streamed music of unknown length.
TEST(ResourcesTest, OggClipsAreTimedByTheirLastPageAndLongOnesAreStreamedMusic) {
  TempDir dir;
  Resources::SetRoot(dir.path.string());
  const std::string vorbis = std::string("\x01vorbis", 7) + Le32(0) + std::string(1, '\x01') + Le32(44100);
  const std::string opus = std::string("OpusHead\x01\x01", 10) + Le16(312) + Le32(48000);
  const struct { const char* name; std::string bytes; double seconds; bool streamed; } cases[] = {
      {"vorbis", OggPage(0, vorbis) + OggPage(44100, "") + OggPage(30 * 44100, ""), 30.0, true},
      {"short", OggPage(0, vorbis) + OggPage(3 * 44100, ""), 3.0, false},
      {"opus", OggPage(0, opus) + OggPage(48000 + 312, ""), 1.0, false},
  };
  for (const auto& c : cases) {
    WriteFile(dir.path / "Audio" / (std::string(c.name) + ".ogg"), c.bytes);
    auto clip = Resources::LoadClip(std::string("Audio/") + c.name);
    ASSERT_TRUE(clip) << c.name;
    EXPECT_EQ(clip->streamed, c.streamed) << c.name;
    EXPECT_DOUBLE_EQ(clip->length, c.seconds) << c.name;
  }
  WriteFile(dir.path / "Audio/noise.ogg", "not an ogg file at all");
  EXPECT_FALSE(Resources::LoadClip("Audio/noise"));
  EXPECT_FALSE(Resources::LoadClip("Audio/coming"));
  Resources::ExpectLater({"Audio/coming.ogg"});
  auto coming = Resources::LoadClip("Audio/coming");
  Resources::ExpectLater({});
  ASSERT_TRUE(coming);
  EXPECT_TRUE(coming->streamed);
  EXPECT_EQ(coming->path, (dir.path / "Audio/coming.ogg").lexically_normal().string());
  WriteFile(dir.path / "Audio/tap.wav", Wav(22050, 1, 16, 22050 * 2));
  auto tap = Resources::LoadClip("Audio/tap");
  ASSERT_TRUE(tap);
  EXPECT_FALSE(tap->streamed);  // effects are decoded whole
}

TEST(ResourcesTest, MalformedHeadersAreRejected) {
  TempDir dir;
  const struct { const char* name; std::string bytes; } cases[] = {
      {"short.png", "\x89PNG"}, {"zero.png", Png(0, 10)}, {"text.png", "hello world, not a png at all"}};
  for (const auto& c : cases) {
    WriteFile(dir.path / c.name, c.bytes);
    EXPECT_FALSE(PngSize((dir.path / c.name).string())) << c.name;
  }
  std::string truncated = Wav(8000, 1, 8, 8000);
  truncated.resize(truncated.size() - 4000);  // header claims 1 s, file holds 0.5 s
  WriteFile(dir.path / "t.wav", truncated);
  EXPECT_DOUBLE_EQ(*WavLength((dir.path / "t.wav").string()), 0.5);
  WriteFile(dir.path / "bad.wav", "RIFF\x10\0\0\0WAVEdata\x04\0\0\0abcd");  // data before fmt
  EXPECT_FALSE(WavLength((dir.path / "bad.wav").string()));
}

}  // namespace
