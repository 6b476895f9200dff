// The direct reader of progress files: the record sequence of a serialised List<PlayerData>,
// checked byte by byte against the layout, with every read bounded by the bytes left.
#include "data/SaveFormatDirect.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace save {

namespace {

using Stars = LevelSceneControllerRecords::Stars;

// Record kinds, binary types and primitive types of MS-NRBF that the layout uses.
enum : std::uint8_t {
  kClassWithId = 1,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryArray = 7,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kPrimitive = 0,
  kSystemClass = 3,
  kClass = 4,
  kByte = 2,
  kInt16 = 7,
  kInt32 = 8,
  kSByte = 10,
};
constexpr std::int32_t kLibrary = 2;

// Raised on the first byte that leaves the layout; the caller turns it into nullopt.
struct OffLayout {};

class Cursor {
 public:
  explicit Cursor(const engine::Bytes& bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  std::size_t Left() const { return std::size_t(end_ - p_); }
  bool AtEnd() const { return p_ == end_; }

  std::uint8_t U8() {
    Need(1);
    return *p_++;
  }
  std::int16_t I16() {
    Need(2);
    const auto v = std::uint16_t(p_[0] | p_[1] << 8);
    p_ += 2;
    return std::int16_t(v);
  }
  std::int32_t I32() {
    Need(4);
    const std::uint32_t v = std::uint32_t(p_[0]) | std::uint32_t(p_[1]) << 8 | std::uint32_t(p_[2]) << 16 |
                            std::uint32_t(p_[3]) << 24;
    p_ += 4;
    return std::int32_t(v);
  }
  // A length-prefixed string, as a view into the bytes.
  std::string_view Str() {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      const std::uint8_t b = U8();
      if (i == 4 && (b & 0xF8) != 0) throw OffLayout{};
      length |= std::uint32_t(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    Need(length);
    const std::string_view text(reinterpret_cast<const char*>(p_), length);
    p_ += length;
    return text;
  }

  void Is(std::uint8_t v) {
    if (U8() != v) throw OffLayout{};
  }
  void Is32(std::int32_t v) {
    if (I32() != v) throw OffLayout{};
  }
  void IsStr(std::string_view v) {
    if (Str() != v) throw OffLayout{};
  }

 private:
  void Need(std::size_t n) const {
    if (n > Left()) throw OffLayout{};
  }

  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

constexpr std::string_view kListClassPrefix = "System.Collections.Generic.List`1[[LevelSceneController+PlayerData,";

LevelSceneControllerRecords::PlayerDataList Read(Cursor& in) {
  in.Is(0);  // SerializationHeaderRecord: root 1, header -1, version 1.0
  in.Is32(1);
  in.Is32(-1);
  in.Is32(1);
  in.Is32(0);

  in.Is(kBinaryLibrary);
  in.Is32(kLibrary);
  const std::string_view library = in.Str();
  if (library.substr(0, library.find(',')) != "Assembly-CSharp") throw OffLayout{};

  in.Is(kClassWithMembersAndTypes);  // the root
  in.Is32(1);
  in.IsStr("LevelSceneController+PlayerDataList");
  in.Is32(1);
  in.IsStr("playerData");
  in.Is(kSystemClass);
  in.Str();  // the list's class name as the member's type: only the list's own record counts
  in.Is32(kLibrary);
  in.Is(kMemberReference);
  in.Is32(3);

  in.Is(kSystemClassWithMembersAndTypes);  // the list
  in.Is32(3);
  if (!in.Str().starts_with(kListClassPrefix)) throw OffLayout{};
  in.Is32(3);
  in.IsStr("_items");
  in.IsStr("_size");
  in.IsStr("_version");
  in.Is(kClass);
  in.Is(kPrimitive);
  in.Is(kPrimitive);
  in.IsStr("LevelSceneController+PlayerData[]");
  in.Is32(kLibrary);
  in.Is(kInt32);
  in.Is(kInt32);
  in.Is(kMemberReference);
  in.Is32(4);
  const std::int32_t size = in.I32();
  in.I32();  // _version

  in.Is(kBinaryArray);  // _items
  in.Is32(4);
  in.Is(0);  // Single
  in.Is32(1);
  const std::int32_t capacity = in.I32();
  in.Is(kClass);
  in.IsStr("LevelSceneController+PlayerData");
  in.Is32(kLibrary);
  // Each entry takes a reference and a record further on: at least 5 + 13 bytes.
  if (size < 0 || capacity < size || std::size_t(size) > in.Left() / 18) throw OffLayout{};
  for (std::int32_t k = 0; k < size; ++k) {
    in.Is(kMemberReference);
    in.Is32(5 + k);
  }
  const std::int32_t spare = capacity - size;
  if (spare == 1) {
    in.Is(kObjectNull);
  } else if (spare > 1 && spare < 256) {
    in.Is(kObjectNullMultiple256);
    in.Is(std::uint8_t(spare));
  } else if (spare >= 256) {
    in.Is(kObjectNullMultiple);
    in.Is32(spare);
  }

  LevelSceneControllerRecords::PlayerDataList list;
  list.playerData.resize(std::size_t(size));
  const std::int32_t firstStars = -(5 + size);
  for (std::int32_t k = 0; k < size; ++k) {
    auto& entry = list.playerData[std::size_t(k)];
    if (k == 0) {
      in.Is(kClassWithMembersAndTypes);
      in.Is32(5);
      in.IsStr("LevelSceneController+PlayerData");
      in.Is32(3);
      in.IsStr("levelNumber");
      in.IsStr("stars");
      in.IsStr("moves");
      in.Is(kPrimitive);
      in.Is(kClass);
      in.Is(kPrimitive);
      in.Is(kByte);
      in.IsStr("LevelSceneController+Stars");
      in.Is32(kLibrary);
      in.Is(kInt16);
      in.Is32(kLibrary);
      entry.levelNumber = in.U8();
      in.Is(kClassWithMembersAndTypes);
      in.Is32(firstStars);
      in.IsStr("LevelSceneController+Stars");
      in.Is32(1);
      in.IsStr("value__");
      in.Is(kPrimitive);
      in.Is(kSByte);
      in.Is32(kLibrary);
    } else {
      in.Is(kClassWithId);
      in.Is32(5 + k);
      in.Is32(5);
      entry.levelNumber = in.U8();
      in.Is(kClassWithId);
      in.Is32(firstStars - k);
      in.Is32(firstStars);
    }
    const auto stars = std::int8_t(in.U8());
    if (stars < -1 || stars > 3) throw OffLayout{};  // the record reader names the fault
    entry.stars = Stars(stars);
    entry.moves = in.I16();
  }
  in.Is(kMessageEnd);
  if (!in.AtEnd()) throw OffLayout{};
  return list;
}

}  // namespace

std::optional<LevelSceneControllerRecords::PlayerDataList> DecodeListDirect(const engine::Bytes& bytes) {
  Cursor in(bytes);
  try {
    return Read(in);
  } catch (const OffLayout&) {
    return std::nullopt;
  }
}

}  // namespace save
