// Progress and status records to and from MS-NRBF, byte for byte as the platform's serialiser
// (Mono's BinaryFormatter) writes them, and read back from any of its variants.
#include "data/SaveFormat.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "data/SaveFormatDirect.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace save {

namespace {

using nrbf::ClassMetadata;
using nrbf::ClassObject;
using nrbf::MemberType;
using nrbf::Object;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::Value;
using Stars = LevelSceneControllerRecords::Stars;

// Encoding builds an nrbf::Document from objects with fixed ids and hands it to nrbf::Writer, so
// the ids, the record order and the references between records have to stay in step. Decoding a
// progress file first tries DecodeListDirect; if that declines, the bytes are parsed into a
// Decoder and its objects are walked by member name. Status files take the record route alone. A
// mismatch on that walk throws DecodeFailure with a byte offset, which Guarded turns into nullopt
// and an error text. ProgressProblem checks a list that is already decoded, and the decoding
// functions here do not call it.
constexpr std::int32_t kLibraryId = 2;
constexpr const char* kGameLibrary = "Assembly-CSharp";
constexpr const char* kPlayerDataListClass = "LevelSceneController+PlayerDataList";
constexpr const char* kPlayerDataClass = "LevelSceneController+PlayerData";
constexpr const char* kStarsClass = "LevelSceneController+Stars";
constexpr const char* kPlayerStatusClass = "MenuSceneController+PlayerStatus";
// Ends at the comma after the element class, so the version, culture and key parts of the assembly
// name play no part in recognising the list.
constexpr std::string_view kListClassPrefix = "System.Collections.Generic.List`1[[LevelSceneController+PlayerData,";

// Capacity of a List<T> after `n` appends to a new list: 0, then 4, doubling when full.
std::int32_t ListCapacity(std::int32_t n) {
  // Examples: 4 entries give 4, 5 give 8 and 9 give 16. The empty list needs its own case because
  // the loop starts from 4.
  if (n == 0) return 0;
  std::int32_t capacity = 4;
  while (capacity < n) capacity *= 2;
  return capacity;
}

// An empty `library` marks a system class such as the generic list. The result is shared, so that
// every entry of a list can point at one description.
std::shared_ptr<const ClassMetadata> Metadata(std::string name, std::optional<std::int32_t> library,
                                              std::vector<std::string> names, std::vector<MemberType> types) {
  auto meta = std::make_shared<ClassMetadata>();
  meta->name = std::move(name);
  meta->libraryId = library;
  meta->memberNames = std::move(names);
  meta->memberTypes = std::move(types);
  return meta;
}

// Without a `metadataId` the object carries its full class description; with one it only names the
// earlier object that did. `values` must follow the order of the member names in `meta`.
ClassObject Instance(std::int32_t id, std::shared_ptr<const ClassMetadata> meta, std::optional<std::int32_t> metadataId,
                     std::vector<Value> values) {
  ClassObject c;
  c.objectId = id;
  c.metadata = std::move(meta);
  c.metadataId = metadataId;
  c.values = std::move(values);
  return c;
}

// The writer's error text is dropped here, so callers of the encoders see a failed write only as
// empty bytes.
engine::Bytes WriteOrEmpty(const nrbf::Document& doc) {
  nrbf::Error error;
  std::optional<std::vector<std::uint8_t>> bytes = nrbf::Writer::Write(doc, error);
  return bytes ? std::move(*bytes) : engine::Bytes{};
}

// A failure of the mapping, at the byte where the offending record or value starts.
struct DecodeFailure {
  nrbf::Error error;
};

[[noreturn]] void Fail(std::size_t at, std::string message) { throw DecodeFailure{nrbf::Error{at, std::move(message)}}; }

// Owns the parsed document. The references and pointers its methods return point into that
// document, so they are valid only while the decoder lives.
class Decoder {
 public:
  Decoder(const Decoder&) = delete;  // index_ points into doc_
  explicit Decoder(const engine::Bytes& bytes) {
    nrbf::Error error;
    std::optional<nrbf::Document> doc = nrbf::Reader::Read(bytes, error);
    if (!doc) throw DecodeFailure{error};
    doc_ = std::move(*doc);
    // Built after the move, so that the pointers refer to the document the decoder keeps.
    index_ = doc_.Index();
  }

  const Object& Root() const { return *index_.at(doc_.rootId); }

  // The root object, checked to be of class `name` from the game's library.
  const ClassObject& RootOfClass(const char* name) const {
    const Object& root = Root();
    const ClassObject* c = root.AsClass();
    if (!c) Fail(root.offset, std::string("the root object is ") + (root.AsString() ? "a string" : "an array") +
                                  ", not of class " + name);
    if (c->Name() != name) Fail(root.offset, "the root object is of class " + c->Name() + ", not " + name);
    // A class without a library id belongs to the system library, so a system class as root is
    // reported as coming from mscorlib and rejected.
    const nrbf::Library* library = c->metadata->libraryId ? doc_.FindLibrary(*c->metadata->libraryId) : nullptr;
    std::string_view simple = library ? std::string_view(library->name) : std::string_view("mscorlib");
    simple = simple.substr(0, simple.find(','));
    if (simple != kGameLibrary)
      Fail(root.offset, "the root class " + c->Name() + " comes from library \"" + std::string(simple) +
                            "\", not " + kGameLibrary);
    return *c;
  }

  // The object that a member value or array item stands for: in place or by reference; null
  // for a null value.
  const Object* Resolve(const Value& v) const {
    if (v.kind == Value::Kind::Object) return v.object.get();
    if (v.kind == Value::Kind::Reference) return index_.at(v.idRef);  // the reader checked every reference
    if (v.kind == Value::Kind::Null) return nullptr;
    Fail(v.offset, "a primitive value where an object was expected");
  }

  // `what` names the value in the message. A null is reported where the value stands, a wrong
  // class where the object's own record starts, which for a reference is another place in the
  // file.
  const ClassObject& ResolveClass(const Value& v, const char* name, const std::string& what) const {
    const Object* object = Resolve(v);
    if (!object) Fail(v.offset, what + " is null");
    const ClassObject* c = object->AsClass();
    if (!c || c->Name() != name) Fail(object->offset, what + " is not an object of class " + name);
    return *c;
  }

  // Looks the member up by name, so the order of members in the file does not matter. `at` is the
  // offset of the owning object, used when there is no value to point to.
  static const Value& Member(const ClassObject& c, std::size_t at, const char* name) {
    const Value* v = c.Member(name);
    if (!v) Fail(at, "class " + c.Name() + " has no member \"" + name + "\"");
    return *v;
  }

  // The type must match exactly, without widening: moves stored as Int32 fail even if the number
  // would fit. This is what lets callers narrow `bits` to the member's size without losing
  // anything.
  static const Primitive& PrimitiveMember(const ClassObject& c, std::size_t at, const char* name, PrimitiveType type) {
    const Value& v = Member(c, at, name);
    if (v.kind != Value::Kind::Primitive || v.primitive.type != type)
      Fail(v.offset, "member \"" + std::string(name) + "\" of class " + c.Name() + " is not a " +
                         nrbf::PrimitiveTypeName(static_cast<std::uint8_t>(type)));
    return v.primitive;
  }

  // The byte offset is kept on the Object, not on its ClassObject, so this goes back through the
  // id. Stars objects written in place are looked up this way too, by their negative ids.
  const Object& ObjectOf(const ClassObject& c) const { return *index_.at(c.objectId); }

 private:
  nrbf::Document doc_;
  std::map<std::int32_t, const Object*> index_;
};

// `k` serves only the messages. The level number is not compared with it here; ProgressProblem
// does that.
LevelSceneControllerRecords::PlayerData DecodeEntry(const Decoder& d, const ClassObject& entry, std::size_t k) {
  const std::size_t at = d.ObjectOf(entry).offset;
  LevelSceneControllerRecords::PlayerData data;
  data.levelNumber = static_cast<std::uint8_t>(d.PrimitiveMember(entry, at, "levelNumber", PrimitiveType::Byte).bits);
  const Value& starsValue = Decoder::Member(entry, at, "stars");
  const ClassObject& stars = d.ResolveClass(starsValue, kStarsClass, "the stars of entry " + std::to_string(k));
  // An enum is serialised as an object whose single member value__ holds the number, hence the
  // extra object between the entry and its stars.
  const Primitive& raw = d.PrimitiveMember(stars, d.ObjectOf(stars).offset, "value__", PrimitiveType::SByte);
  const std::int64_t value = raw.AsSigned();
  // Checked before the cast, so that no number outside -1 to 3 becomes a Stars value.
  if (value < -1 || value > 3)
    Fail(stars.values[stars.MemberIndex("value__")].offset,
         "the stars of entry " + std::to_string(k) + " are " + std::to_string(value) + ", not -1 to 3");
  data.stars = static_cast<Stars>(value);
  data.moves = static_cast<std::int16_t>(d.PrimitiveMember(entry, at, "moves", PrimitiveType::Int16).bits);
  return data;
}

// Follows root, playerData, then _items and _size. The list's _version is not looked at.
PlayerDataList DecodeList(const Decoder& d) {
  const ClassObject& root = d.RootOfClass(kPlayerDataListClass);
  const Value& listValue = Decoder::Member(root, d.Root().offset, "playerData");
  const Object* listObject = d.Resolve(listValue);
  if (!listObject) Fail(listValue.offset, "playerData is null");
  const ClassObject* list = listObject->AsClass();
  if (!list || !list->Name().starts_with(kListClassPrefix))
    Fail(listObject->offset, "playerData is not a list of " + std::string(kPlayerDataClass));
  const Value& itemsValue = Decoder::Member(*list, listObject->offset, "_items");
  const Primitive& size = d.PrimitiveMember(*list, listObject->offset, "_size", PrimitiveType::Int32);
  const Object* itemsObject = d.Resolve(itemsValue);
  if (!itemsObject) Fail(itemsValue.offset, "the list's _items is null");
  const nrbf::ArrayObject* items = itemsObject->AsArray();
  if (!items || items->lengths.size() != 1 || items->HasPrimitiveElements() ||
      (!items->lowerBounds.empty() && items->lowerBounds[0] != 0))
    Fail(itemsObject->offset, "the list's _items is not a one-dimensional array of objects");
  const std::int64_t count = size.AsSigned();
  // Kept for the messages below; the member is known to exist because PrimitiveMember has just
  // found it.
  const std::size_t sizeAt = list->values[list->MemberIndex("_size")].offset;
  // The negative test comes first, so the cast to unsigned cannot turn -1 into a huge count. With
  // an array of length 8, sizes 0 to 8 pass and 9 fails.
  if (count < 0 || static_cast<std::uint64_t>(count) > items->SlotCount())
    Fail(sizeAt, "the list's _size " + std::to_string(count) + " is not within its array's length " +
                     std::to_string(items->SlotCount()));

  PlayerDataList result;
  // Bounded by the records read, not by the count: a null run can claim many slots cheaply.
  result.playerData.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), items->elements.size()));
  // Counts list slots, while the loop steps over elements, where one null element can stand for
  // several slots. The two agree up to `count` because a null there is an error, so each accepted
  // element fills exactly one slot.
  std::int64_t slot = 0;
  for (const Value& item : items->elements) {
    if (slot >= count) {
      // A _size below the entries held (one flipped bit) would silently drop won levels.
      if (item.kind != Value::Kind::Null)
        Fail(sizeAt, "the list's _size " + std::to_string(count) + " disagrees with its array, which holds more entries");
      continue;
    }
    if (item.kind == Value::Kind::Null) Fail(item.offset, "entry " + std::to_string(slot) + " of the list is null");
    const ClassObject& entry = d.ResolveClass(item, kPlayerDataClass, "entry " + std::to_string(slot));
    result.playerData.push_back(DecodeEntry(d, entry, static_cast<std::size_t>(slot)));
    ++slot;
  }
  return result;
}

// Runs `decode`, turning every failure into nullopt and `error`.
template <typename Decode>
auto Guarded(std::string& error, Decode decode) -> std::optional<decltype(decode())> {
  // DecodeFailure does not derive from std::exception and needs its own handler. The second one
  // covers library exceptions, such as out_of_range from the index or a failed allocation. `error`
  // is left untouched on success.
  try {
    return decode();
  } catch (const DecodeFailure& failure) {
    error = failure.error.ToString();
  } catch (const std::exception& e) {
    error = e.what();
  }
  return std::nullopt;
}

}  // namespace

// With 3 entries the ids are 1 for the root, 2 for the library, 3 for the list, 4 for its array, 5
// to 7 for the entries and -8 to -10 for their stars. DecodeListDirect expects these same ids and
// this record order, so a change here sends files to the slower record reader.
engine::Bytes EncodePlayerDataList(const PlayerDataList& list) {
  const auto n = static_cast<std::int32_t>(list.playerData.size());
  const std::int32_t capacity = ListCapacity(n);
  nrbf::Document doc;
  doc.libraries.push_back({kLibraryId, kLibraryName});

  auto rootMeta = Metadata(kPlayerDataListClass, kLibraryId, {"playerData"}, {MemberType::SystemClass(kListClassName)});
  doc.objects.emplace_back(Instance(1, rootMeta, std::nullopt, {Value::Ref(3)}));

  auto listMeta = Metadata(kListClassName, std::nullopt, {"_items", "_size", "_version"},
                           {MemberType::Class(std::string(kPlayerDataClass) + "[]", kLibraryId),
                            MemberType::Primitive(PrimitiveType::Int32), MemberType::Primitive(PrimitiveType::Int32)});
  // The second n is _version, which a new list raises by one for each append.
  doc.objects.emplace_back(Instance(3, listMeta, std::nullopt,
                                    {Value::Ref(4), Value::Of(Primitive::Int32(n)), Value::Of(Primitive::Int32(n))}));

  // Object ids as the serialiser hands them out: entries 5 .. 4+n, then one negative id per
  // stars value, written in place.
  nrbf::ArrayObject items;
  items.objectId = 4;
  items.lengths = {capacity};
  items.elementType = MemberType::Class(kPlayerDataClass, kLibraryId);
  for (std::int32_t k = 0; k < n; ++k) items.elements.push_back(Value::Ref(5 + k));
  // One null value covers all the spare slots: 5 entries in a capacity of 8 leave a run of 3. An
  // empty list has capacity 0 and gets none.
  if (capacity > n) items.elements.push_back(Value::Null(capacity - n));
  doc.objects.emplace_back(std::move(items));

  auto entryMeta = Metadata(kPlayerDataClass, kLibraryId, {"levelNumber", "stars", "moves"},
                            {MemberType::Primitive(PrimitiveType::Byte), MemberType::Class(kStarsClass, kLibraryId),
                             MemberType::Primitive(PrimitiveType::Int16)});
  auto starsMeta = Metadata(kStarsClass, kLibraryId, {"value__"}, {MemberType::Primitive(PrimitiveType::SByte)});
  // The stars ids continue from the number after the last entry id, negated: 3 entries end at 7,
  // so the first is -8.
  const std::int32_t firstStarsId = -(5 + n);
  for (std::int32_t k = 0; k < n; ++k) {
    const auto& entry = list.playerData[k];
    // Only the first entry and its stars carry full class descriptions. Later ones refer back to
    // objects 5 and firstStarsId, so the first entry has to be written before them.
    const bool first = k == 0;
    ClassObject stars = Instance(firstStarsId - k, starsMeta, first ? std::nullopt : std::optional(firstStarsId),
                                 {Value::Of(Primitive::SByte(static_cast<std::int8_t>(entry.stars)))});
    doc.objects.emplace_back(Instance(5 + k, entryMeta, first ? std::nullopt : std::optional(5),
                                      {Value::Of(Primitive::Byte(entry.levelNumber)), Value::InPlace(std::move(stars)),
                                       Value::Of(Primitive::Int16(entry.moves))}));
  }
  return WriteOrEmpty(doc);
}

engine::Bytes EncodePlayerStatus(const PlayerStatus& status) {
  nrbf::Document doc;
  doc.libraries.push_back({kLibraryId, kLibraryName});
  auto meta = Metadata(kPlayerStatusClass, kLibraryId, {"gamePlayed", "isSoundOn", "skips"},
                       {MemberType::Primitive(PrimitiveType::Byte), MemberType::Primitive(PrimitiveType::Boolean),
                        MemberType::Primitive(PrimitiveType::Int32)});
  doc.objects.emplace_back(Instance(1, meta, std::nullopt,
                                    {Value::Of(Primitive::Byte(status.gamePlayed)),
                                     Value::Of(Primitive::Boolean(status.isSoundOn)),
                                     Value::Of(Primitive::Int32(status.skips))}));
  return WriteOrEmpty(doc);
}

// The direct reader gives no reason when it declines, so the record reader then reads the same
// bytes from the start and either accepts them or supplies `error`.
std::optional<PlayerDataList> DecodePlayerDataList(const engine::Bytes& bytes, std::string& error) {
  if (std::optional<PlayerDataList> list = DecodeListDirect(bytes)) return list;
  return DecodePlayerDataListByRecords(bytes, error);
}

std::optional<PlayerDataList> DecodePlayerDataListByRecords(const engine::Bytes& bytes, std::string& error) {
  return Guarded(error, [&] { return DecodeList(Decoder(bytes)); });
}

// Checks the member types but not their ranges: any byte for gamePlayed and any Int32 for skips is
// accepted.
std::optional<PlayerStatus> DecodePlayerStatus(const engine::Bytes& bytes, std::string& error) {
  return Guarded(error, [&] {
    Decoder d(bytes);
    const ClassObject& root = d.RootOfClass(kPlayerStatusClass);
    const std::size_t at = d.Root().offset;
    PlayerStatus status;
    status.gamePlayed = static_cast<std::uint8_t>(d.PrimitiveMember(root, at, "gamePlayed", PrimitiveType::Byte).bits);
    status.isSoundOn = d.PrimitiveMember(root, at, "isSoundOn", PrimitiveType::Boolean).AsBoolean();
    status.skips = static_cast<std::int32_t>(d.PrimitiveMember(root, at, "skips", PrimitiveType::Int32).AsSigned());
    return status;
  });
}

std::string ProgressProblem(const PlayerDataList& list) {
  bool locked = false;
  for (std::size_t k = 0; k < list.playerData.size(); ++k) {
    const auto& e = list.playerData[k];
    const int stars = static_cast<int>(e.stars);
    const std::string entry = "entry " + std::to_string(k) + " ";
    // Entry 0 must hold level 1. The file stores the number as a byte, so entry 254 with level 255
    // is the last that can pass.
    if (e.levelNumber != k + 1)
      return entry + "holds level " + std::to_string(e.levelNumber) + ", not " + std::to_string(k + 1);
    if (stars < -1 || stars > 3) return entry + "has " + std::to_string(stars) + " stars, not -1 to 3";
    if (e.moves < 0 || e.moves > 999) return entry + "has " + std::to_string(e.moves) + " moves, not 0 to 999";
    // Tested before `locked` is updated below, so the first locked level passes and only an open
    // one after it fails.
    if (locked && e.stars != Stars::MINUS)
      return entry + "is open after a locked level (locked levels come only at the end)";
    if (e.stars == Stars::MINUS && e.moves != 0) return entry + "is locked but holds a result of " + std::to_string(e.moves) + " moves";
    // An open level with 0 stars may hold moves or none, so 0 stars with 12 moves passes.
    if (stars > 0 && e.moves == 0) return entry + "has " + std::to_string(stars) + " stars but no move count";
    locked = locked || e.stars == Stars::MINUS;
  }
  return "";
}

// Accepts a root of any class and library, unlike the two decoders. The name is returned as a
// copy, since the decoder ends with the lambda.
std::optional<std::string> RootClassName(const engine::Bytes& bytes, std::string& error) {
  return Guarded(error, [&] {
    Decoder d(bytes);
    const Object& root = d.Root();
    if (const ClassObject* c = root.AsClass()) return c->Name();
    return std::string(root.AsString() ? "System.String" : "System.Array");
  });
}

}  // namespace save
