// Save files against the platform's serialiser, Mono's BinaryFormatter: its files read exactly,
// our bytes equal its bytes, it reads ours; the variants of older builds and of the record
// sequence read; damaged files give an error that names the byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "data/SaveFormat.h"
#include "data/SaveFormatDirect.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using save::PlayerDataList;
using save::PlayerStatus;
using Stars = LevelSceneControllerRecords::Stars;

// The path ends in a slash, so a bare file name from the manifest can be appended directly.
const std::string kFixtures = std::string(PILLARS_SOURCE_DIR) + "/tests/fixtures/mono/";

// Reads the file unchanged in binary mode. A file that cannot be opened gives an empty result
// rather than an error, so a caller that needs the file has to check for that.
engine::Bytes Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return engine::Bytes(std::istreambuf_iterator<char>(file), {});
}

// The unnamed stream is flushed and closed at the end of this statement, so the file is complete
// before another process is started to read it.
void Store(const std::string& path, const engine::Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// One line of manifest.txt: "KIND FILE CONTENT", CONTENT as the Mono driver prints it.
struct Fixture {
  std::string kind;  // mono, crafted or sample
  std::string file;
  std::string content;
};

// The first two words become kind and file, and the rest of the line, spaces included, becomes
// content. Sample lines are left out because their content is neither of the two records. An
// unreadable manifest gives an empty vector, which the count check in the first test turns into a
// failure.
std::vector<Fixture> Manifest() {
  std::vector<Fixture> fixtures;
  std::ifstream in(kFixtures + "manifest.txt");
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    Fixture f;
    words >> f.kind >> f.file;
    std::getline(words >> std::ws, f.content);
    if (f.kind != "sample") fixtures.push_back(f);
  }
  return fixtures;
}

// The first word of the content decides the record type; whatever is not a list is handled as a
// PlayerStatus.
bool IsList(const Fixture& f) { return f.content.starts_with("PlayerDataList"); }

// The driver's one-line form of a record.
std::string Describe(const PlayerDataList& list) {
  // The entry count comes first, then one level:stars:moves group per entry, as in "PlayerDataList
  // 2 1:2:25 2:3:11". The stars go through int so that an enum value of -1 prints as a signed
  // number.
  std::string line = "PlayerDataList " + std::to_string(list.playerData.size());
  for (const auto& e : list.playerData)
    line += " " + std::to_string(e.levelNumber) + ":" + std::to_string(static_cast<int>(e.stars)) + ":" +
            std::to_string(e.moves);
  return line;
}

std::string Describe(const PlayerStatus& s) {
  return "PlayerStatus " + std::to_string(s.gamePlayed) + " " + (s.isSoundOn ? "1" : "0") + " " + std::to_string(s.skips);
}

// The record that a one-line form describes (the inverse of Describe).
PlayerDataList ParseList(const std::string& content) {
  // Values are extracted as int and narrowed afterwards, because a stream reads a single character
  // into a std::uint8_t. For "1:2:25", level becomes 1, stars 2 and moves 25, with colon
  // swallowing each separator.
  std::istringstream words(content);
  std::string name;
  std::size_t count = 0;
  words >> name >> count;
  PlayerDataList list;
  for (std::size_t i = 0; i < count; ++i) {
    int level, stars, moves;
    char colon;
    words >> level >> colon >> stars >> colon >> moves;
    list.playerData.push_back({static_cast<std::uint8_t>(level), static_cast<Stars>(stars), static_cast<std::int16_t>(moves)});
  }
  return list;
}

// Reads the three fields in the order in which Describe prints them, again through int, with the
// sound flag as 1 or 0.
PlayerStatus ParseStatus(const std::string& content) {
  std::istringstream words(content);
  std::string name;
  int played, sound, skips;
  words >> name >> played >> sound >> skips;
  return {static_cast<std::uint8_t>(played), sound != 0, skips};
}

// Decodes a file of either kind into its one-line form, or "error: ...".
std::string DecodeToLine(const engine::Bytes& bytes, bool list) {
  // The caller's flag picks the decoder, not the bytes, so a test can hand a file of one kind to
  // the decoder of the other and look at the error.
  std::string error;
  if (list) {
    auto decoded = save::DecodePlayerDataList(bytes, error);
    return decoded ? Describe(*decoded) : "error: " + error;
  }
  auto decoded = save::DecodePlayerStatus(bytes, error);
  return decoded ? Describe(*decoded) : "error: " + error;
}

engine::Bytes Encode(const std::string& content) {
  return content.starts_with("PlayerDataList") ? save::EncodePlayerDataList(ParseList(content))
                                               : save::EncodePlayerStatus(ParseStatus(content));
}

TEST(SaveFormatMono, OurReaderReadsEveryMonoAndLegacyFileExactly) {
  const std::vector<Fixture> fixtures = Manifest();
  // An empty or shortened manifest would let the loop below pass without testing anything.
  ASSERT_GE(fixtures.size(), 15u);
  for (const Fixture& f : fixtures) {
    const engine::Bytes bytes = Load(kFixtures + f.file);
    ASSERT_FALSE(bytes.empty()) << f.file;
    EXPECT_EQ(DecodeToLine(bytes, IsList(f)), f.content) << f.file;
    std::string error;
    // The plus sign is how .NET separates a nested class from the class around it.
    EXPECT_EQ(save::RootClassName(bytes, error),
              IsList(f) ? "LevelSceneController+PlayerDataList" : "MenuSceneController+PlayerStatus");
  }
}

TEST(SaveFormatMono, OurBytesEqualMonosForTheSameContent) {
  for (const Fixture& f : Manifest()) {
    // Byte equality is asked only of files that Mono itself wrote; the crafted ones have only to
    // be read.
    if (f.kind != "mono") continue;
    EXPECT_EQ(Encode(f.content), Load(kFixtures + f.file)) << f.file;
  }
}

// Both tools are needed: mcs compiles the driver and mono runs it. The shell reports 0 only when
// both are found.
bool HaveMono() { return std::system("command -v mono >/dev/null 2>&1 && command -v mcs >/dev/null 2>&1") == 0; }

TEST(SaveFormatMono, MonoReadsWhatWeWrite) {
  if (!HaveMono()) {
    // CI installs Mono, so there a missing Mono is a failure rather than a skip.
    const char* ci = std::getenv("CI");
    // FAIL returns from the test, so the skip below is not reached in that case.
    if (ci && std::string(ci) == "true") FAIL() << "CI needs mono and mcs for this test";
    GTEST_SKIP() << "mono and mcs are not installed";
  }
  const TempFolder folder("mono");
  const std::string dir = folder.str();
  const std::string driver = dir + "/SaveFixtures.exe";
  // The records are compiled into a library named Assembly-CSharp because BinaryFormatter stores
  // the assembly name in the file and looks the class up by it when reading. The driver is
  // compiled second since it references that library.
  const std::string build = "mcs -nologo -target:library -out:" + dir + "/Assembly-CSharp.dll " + kFixtures +
                            "SaveRecords.cs " + kFixtures + "CodecSample.cs && mcs -nologo -out:" + driver + " -r:" +
                            dir + "/Assembly-CSharp.dll " + kFixtures + "SaveFixtures.cs";
  ASSERT_EQ(std::system(build.c_str()), 0) << build;

  // Every fixture's content, plus lengths that the fixtures do not have.
  std::vector<std::string> contents;
  for (const Fixture& f : Manifest()) contents.push_back(f.content);
  // In a .NET List grown by doubling from 4, 7 entries leave one spare slot of 8, while 513 leave
  // 511 of 1024, more than a null run with a one-byte count can hold.
  for (int n : {7, 9, 17, 33, 513}) {
    PlayerDataList list;
    // Stars cycle through the whole range -1 to 3. The level wraps to 0 at the 256th entry, which
    // does no harm because the expected line is made from the stored list, after the wrap.
    for (int i = 0; i < n; ++i)
      list.playerData.push_back({static_cast<std::uint8_t>(i + 1), static_cast<Stars>(i % 5 - 1), static_cast<std::int16_t>(i * 3)});
    contents.push_back(Describe(list));
  }
  // One Mono process reads all the files, which are passed in the order of contents, so printed
  // line i belongs to contents[i].
  std::string command = "mono " + driver + " read";
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const std::string file = dir + "/ours_" + std::to_string(i) + ".player";
    Store(file, Encode(contents[i]));
    command += " " + file;
  }
  // Error output goes to the same file, so that an exception's text is among the lines and the
  // assertion on their count can show the last one.
  command += " > " + dir + "/read.txt 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream printed(dir + "/read.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(printed, line);) lines.push_back(line);
  // This does not stop the test, so a failed run still reaches the next assertion and its message.
  // That one must stop it, because the loop indexes both vectors together.
  EXPECT_EQ(status, 0);
  ASSERT_EQ(lines.size(), contents.size()) << (lines.empty() ? "" : lines.back());
  for (std::size_t i = 0; i < contents.size(); ++i) EXPECT_EQ(lines[i], contents[i]);
}

// Mono's file for `file`, rewritten by the codec after `change`.
template <typename Change>
engine::Bytes Rewritten(const std::string& file, Change change) {
  // The change is made on the parsed document and the writer produces the bytes anew, so counts
  // and prefixes need no patching by hand. EXPECT is used because ASSERT works only in functions
  // that return void. A failed write gives empty bytes.
  nrbf::Error error;
  std::optional<nrbf::Document> doc = nrbf::Reader::Read(Load(kFixtures + file), error);
  EXPECT_TRUE(doc) << error.ToString();
  change(*doc);
  std::optional<std::vector<std::uint8_t>> bytes = nrbf::Writer::Write(*doc, error);
  EXPECT_TRUE(bytes) << error.ToString();
  return bytes ? *bytes : engine::Bytes{};
}

// An object with a metadataId borrows its class layout from an earlier object; without one it is
// written with the layout in full. Objects nested directly in a value, such as an entry's stars,
// borrow in the same way and are reset too.
void FullClassRecords(nrbf::Document& doc) {
  for (nrbf::Object& object : doc.objects) {
    if (auto* c = std::get_if<nrbf::ClassObject>(&object.record)) {
      c->metadataId.reset();
      for (nrbf::Value& v : c->values)
        if (v.kind == nrbf::Value::Kind::Object) std::get<nrbf::ClassObject>(v.object->record).metadataId.reset();
    }
  }
}

// These positions hold for a progress file in the order Mono writes it: root, list, array. They no
// longer hold once the objects are reordered, and std::get throws if the record is of another
// type.
nrbf::ClassObject& ListObject(nrbf::Document& doc) { return std::get<nrbf::ClassObject>(doc.objects[1].record); }
nrbf::ArrayObject& ItemsArray(nrbf::Document& doc) { return std::get<nrbf::ArrayObject>(doc.objects[2].record); }

TEST(SaveFormatReader, AcceptsEveryFormOfTheRecordSequence) {
  const std::string content = "PlayerDataList 5 1:2:25 2:3:11 3:0:0 4:-1:0 5:-1:0";
  engine::Bytes multiple = Load(kFixtures + "progress_5.player");  // three spare slots: 0D 03
  // The search also covers the start of the next record, kind 05 with object id 5 as four
  // little-endian bytes, so that a chance 0D 03 elsewhere does not match.
  const engine::Bytes run = {0x0D, 0x03, 0x05, 0x05, 0x00, 0x00, 0x00};
  auto at = std::search(multiple.begin(), multiple.end(), run.begin(), run.end());
  ASSERT_NE(at, multiple.end());
  // Kept as an index because erase and insert invalidate the iterator.
  const std::size_t spare = at - multiple.begin();
  multiple.erase(multiple.begin() + spare, multiple.begin() + spare + 2);
  // The same three nulls with a four-byte count. The file grows by three bytes, which needs no
  // other change since records refer to each other by id and not by position.
  const engine::Bytes asMultiple = {0x0E, 0x03, 0x00, 0x00, 0x00};
  multiple.insert(multiple.begin() + spare, asMultiple.begin(), asMultiple.end());

  const std::vector<std::pair<const char*, engine::Bytes>> variants = {
      {"a full class record for every entry", Rewritten("progress_5.player", FullClassRecords)},
      {"the records in reverse order, references forward",
       Rewritten("progress_5.player",
                 [](nrbf::Document& doc) {
                   // This has to come before the reversal: otherwise an entry that borrows its
                   // layout would stand ahead of the object that defines it.
                   FullClassRecords(doc);
                   std::reverse(doc.objects.begin(), doc.objects.end());
                 })},
      {"a larger array with single nulls and a long run",
       Rewritten("progress_5.player",
                 [](nrbf::Document& doc) {
                   nrbf::ArrayObject& items = ItemsArray(doc);
                   // The elements must add up to the array's length: 5 entries, two single nulls
                   // and a run of 393 make 400. The resize drops the old run of spare slots first.
                   // A run of 393 is too long for a one-byte count.
                   items.lengths = {400};
                   items.elements.resize(5);
                   items.elements.push_back(nrbf::Value::Null());
                   items.elements.push_back(nrbf::Value::Null());
                   items.elements.push_back(nrbf::Value::Null(393));
                 })},
      {"any _version", Rewritten("progress_5.player",
                                 [](nrbf::Document& doc) { ListObject(doc).values[2].primitive.bits = 12345; })},
      {"ObjectNullMultiple for a short run", multiple},
  };
  for (const auto& [what, bytes] : variants) EXPECT_EQ(DecodeToLine(bytes, true), content) << what;
}

// One damaged file: list picks the decoder, offset is the byte the error must name, and message is
// a part of the text it must contain.
struct Damage {
  const char* what;
  engine::Bytes bytes;
  bool list;
  std::size_t offset;
  const char* message;
};

TEST(SaveFormatReader, DamagedFilesGiveAnErrorNamingTheByte) {
  const engine::Bytes mono = Load(kFixtures + "progress_3.player");
  const engine::Bytes status = Load(kFixtures + "status_new.player");
  nrbf::Error error;
  std::optional<nrbf::Document> doc = nrbf::Reader::Read(mono, error);
  ASSERT_TRUE(doc);
  // Looks objects up by id. Taking the offsets from the parsed document puts each damage on the
  // intended field.
  const auto index = doc->Index();
  const std::size_t listRef = doc->Root()->AsClass()->values[0].offset;  // MemberReference to the list
  const std::size_t size = index.at(3)->AsClass()->values[1].offset;
  // An object's offset is that of its record kind byte, and the id follows it.
  const std::size_t arrayId = index.at(4)->offset + 1;
  // The stars are an enum, which the serialiser writes as an object of its own with a single value
  // inside.
  const nrbf::Object* firstStars = index.at(5)->AsClass()->values[1].object.get();
  const std::size_t starsValue = firstStars->AsClass()->values[0].offset;
  // Overwrites bytes in place, so the file keeps its length and later offsets stay valid.
  auto with = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    engine::Bytes copy = mono;
    std::copy(bytes.begin(), bytes.end(), copy.begin() + at);
    return copy;
  };
  auto flip = [&](std::size_t at, std::uint8_t mask) {
    engine::Bytes copy = mono;
    copy[at] ^= mask;
    return copy;
  };
  // The numbers follow from the bytes. Cut at 700, a four-byte id at 698 has 2 left. Stars 3 with
  // the top bit flipped is 0x83, -125 as a signed byte. The final 0x0B becomes 0x1B. A length byte
  // of 0xFF continues into the next byte, the name's letter A (65), giving 127 + 65 * 128 = 8447.
  // E8 03 is 1000 in little-endian order.
  const std::vector<Damage> cases = {
      {"truncated", engine::Bytes(mono.begin(), mono.begin() + 700), true, 698,
       "truncated: a class record's LibraryId needs 4 bytes, 2 left"},
      {"bit-flipped stars", flip(starsValue, 0x80), true, starsValue, "the stars of entry 0 are -125, not -1 to 3"},
      {"bit-flipped record kind", flip(mono.size() - 1, 0x10), true, mono.size() - 1, "unknown record kind 0x1B"},
      {"oversized string length", with(22, {0xFF}), true, 22, "claims 8447 bytes but only"},
      {"oversized list size", with(size, {0xE8, 0x03}), true, size, "the list's _size 1000 is not within its array's length 4"},
      {"undersized list size", with(size, {0x02}), true, size, "the list's _size 2 disagrees with its array"},
      {"duplicate object id", with(arrayId, {3}), true, arrayId, "object id 3 is defined twice"},
      {"dangling reference", with(listRef + 1, {99}), true, listRef, "MemberReference to object id 99"},
      {"status file as progress", status, true, 93, "the root object is of class MenuSceneController+PlayerStatus, "
                                                    "not LevelSceneController+PlayerDataList"},
      {"progress file as status", mono, false, 93, "is of class LevelSceneController+PlayerDataList"},
  };
  // The colon after the offset is part of the comparison, so that byte 93 is not satisfied by 930.
  for (const Damage& c : cases) {
    const std::string line = DecodeToLine(c.bytes, c.list);
    EXPECT_TRUE(line.starts_with("error: at byte " + std::to_string(c.offset) + ": ")) << c.what << ": " << line;
    EXPECT_NE(line.find(c.message), std::string::npos) << c.what << ": " << line;
  }

  // Five bytes of null run claim two billion entries: an error, not a two-billion reservation.
  const engine::Bytes hollow = Rewritten("progress_3.player", [](nrbf::Document& d) {
    // Array length, null run and _size are all changed to the same number, so they agree with each
    // other and the error has to come from the null entry.
    ItemsArray(d).lengths = {2000000000};
    ItemsArray(d).elements = {nrbf::Value::Null(2000000000)};
    ListObject(d).values[1].primitive = nrbf::Primitive::Int32(2000000000);
  });
  EXPECT_NE(DecodeToLine(hollow, true).find("entry 0 of the list is null"), std::string::npos);

  // No single flipped bit of _size yields a shorter list that reads.
  for (int bit = 0; bit < 32; ++bit) {
    // _size is little-endian, so bit / 8 selects the byte and bit % 8 the bit in it. Starting from
    // 3, bit 0 gives 2 and bit 1 gives 1, both too short; bit 2 gives 7, beyond the array's length
    // of 4; bit 31 gives a negative size.
    const std::string line = DecodeToLine(flip(size + std::size_t(bit / 8), std::uint8_t(1u << (bit % 8))), true);
    EXPECT_TRUE(line.starts_with("error: ")) << "bit " << bit << " of _size: " << line;
  }
}

// The direct reader takes the serialiser's own layout and nothing that the record reader would
// read otherwise: on every progress fixture, every truncation and every single-bit flip, what it
// returns equals what the record reader returns.
TEST(SaveFormatReader, TheDirectReaderAgreesWithTheRecordReader) {
  // Counts the variants that the direct reader accepted, so that a reader refusing everything
  // cannot pass.
  int direct = 0;
  for (const Fixture& f : Manifest()) {
    if (!IsList(f)) continue;
    const engine::Bytes bytes = Load(kFixtures + f.file);
    std::vector<engine::Bytes> variants{bytes};
    for (std::size_t n = 0; n < bytes.size(); n += 7) variants.emplace_back(bytes.begin(), bytes.begin() + n);
    // Each flip is a full copy of the file, so memory grows with the square of its size: 4000
    // bytes would mean 32,000 copies, about 128 MB. Larger files are tested only whole and
    // truncated.
    for (std::size_t bit = 0; bit < bytes.size() * 8 && bytes.size() < 4000; ++bit) {
      variants.push_back(bytes);
      variants.back()[bit / 8] ^= std::uint8_t(1u << (bit % 8));
    }
    for (std::size_t i = 0; i < variants.size(); ++i) {
      const auto fast = save::DecodeListDirect(variants[i]);
      // A refusal is allowed for any variant; only an answer has to match.
      if (!fast) continue;
      ++direct;
      std::string error;
      const auto records = save::DecodePlayerDataListByRecords(variants[i], error);
      ASSERT_TRUE(records) << f.file << " variant " << i << ": " << error;
      ASSERT_EQ(*fast, *records) << f.file << " variant " << i;
    }
    // Files written by Mono must be accepted unchanged, while crafted ones may be left to the
    // record reader.
    if (f.kind == "mono") {
      EXPECT_TRUE(save::DecodeListDirect(bytes)) << f.file << " is in the serialiser's layout";
    }
  }
  EXPECT_GT(direct, 0);
}

TEST(SaveFormatReader, EveryTruncationOfAFileIsAnError) {
  for (const char* file : {"progress_20.player", "status_played.player"}) {
    const engine::Bytes bytes = Load(kFixtures + file);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      // The first letter tells progress from status and so picks the decoder.
      const std::string line = DecodeToLine(engine::Bytes(bytes.begin(), bytes.begin() + n), file[0] == 'p');
      ASSERT_TRUE(line.starts_with("error: at byte ")) << file << " cut at " << n << ": " << line;
    }
  }
}

// The root class must come from the game's library, whatever version text follows its name.
TEST(SaveFormatReader, TheRootClassMustComeFromTheGamesLibrary) {
  // The library text replaces the stored name, and accepted says whether the file must still
  // decode.
  struct Case {
    const char* file;
    bool list;
    const char* library;
    bool accepted;
  };
  // The firstpass name begins with the right one, so comparing only a prefix would wrongly accept
  // it. The name has to match up to the comma, or to the end where no version text follows.
  const Case cases[] = {
      {"progress_5.player", true, "Other", false},
      {"progress_5.player", true, "Assembly-CSharp-firstpass, Version=0.0.0.0", false},
      {"progress_5.player", true, "Assembly-CSharp, Version=9.9.9.9, Culture=neutral, PublicKeyToken=null", true},
      {"status_new.player", false, "Other, Version=0.0.0.0", false},
      {"status_new.player", false, "Assembly-CSharp", true},
  };
  for (const Case& c : cases) {
    const engine::Bytes bytes = Rewritten(c.file, [&c](nrbf::Document& d) {
      for (nrbf::Library& library : d.libraries) library.name = c.library;
    });
    const std::string line = DecodeToLine(bytes, c.list);
    EXPECT_EQ(line.starts_with("error: "), !c.accepted) << c.file << " from " << c.library << ": " << line;
    if (!c.accepted) {
      EXPECT_NE(line.find("comes from library"), std::string::npos) << line;
    }
  }
}

}  // namespace

namespace {

// The direct reader takes the whole file and nothing after it, and a length prefix only in its
// one form: a fifth byte may carry only the length's top four bits.
TEST(SaveFormatReader, TheDirectReaderTakesNoTrailingBytesAndNoOverlongLength) {
  const engine::Bytes bytes = Load(kFixtures + std::string("progress_5.player"));
  // Shows that the unchanged file is accepted, so the refusals below are due to the changes.
  ASSERT_TRUE(save::DecodeListDirect(bytes));

  engine::Bytes longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(save::DecodeListDirect(longer));

  // The library name's length (after the 17-byte header and the library record's kind and id)
  // written in five bytes, the fifth with a bit that a 32-bit length cannot hold.
  constexpr std::size_t kLength = 17 + 1 + 4;
  // Below 0x80 the length occupies a single byte, which is what allows exactly one byte to be
  // replaced by five.
  ASSERT_LT(bytes[kLength], 0x80);
  engine::Bytes overlong(bytes.begin(), bytes.begin() + kLength);
  // Each byte carries seven bits of the length, lowest first, with 0x80 meaning that another
  // follows. The first keeps the real length and the next three add zeros. The fifth starts at bit
  // 28, so its 0x10 is bit 32; a reader that dropped it would get the original length and accept
  // the file.
  for (std::uint8_t b : {std::uint8_t(bytes[kLength] | 0x80), std::uint8_t(0x80), std::uint8_t(0x80),
                         std::uint8_t(0x80), std::uint8_t(0x10)})
    overlong.push_back(b);
  overlong.insert(overlong.end(), bytes.begin() + kLength + 1, bytes.end());
  EXPECT_FALSE(save::DecodeListDirect(overlong));
  std::string error;
  EXPECT_FALSE(save::DecodePlayerDataListByRecords(overlong, error));
}

}  // namespace
