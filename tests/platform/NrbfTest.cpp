// The MS-NRBF codec: Mono's record layouts read and rewritten byte for byte, round trips of
// built documents, and clean rejection of malformed and hostile streams.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

// Every allocation of the test program is counted while `gCounting` is set.
namespace {
// Read by the replaced operator new on whatever thread allocates, so both counters are atomic.
// Their initial values are constants, which makes them usable by allocations that run before main.
std::atomic<bool> gCounting{false};
// Sum of the sizes requested while counting is on. Deletes subtract nothing, so this is the total
// handed out and not the peak in use.
std::atomic<std::size_t> gAllocated{0};
}  // namespace

// Every plain form of new and delete is replaced, so that each pair meets (the sanitizers check).
// GCC takes the std::free of a pointer from the replaced operator new for a mismatch; here it is
// the pairing itself.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// The other three forms of new end up here, so each allocation is counted once. A zero size
// becomes malloc(1), because malloc(0) may return null and the throwing form would take that for
// exhausted memory.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gCounting) gAllocated += size;
  return std::malloc(size ? size : 1);
}
// Turns the null of the nothrow form into the bad_alloc that callers of plain new rely on.
void* operator new(std::size_t size) {
  if (void* p = operator new(size, std::nothrow)) return p;
  throw std::bad_alloc();
}
// The array forms forward to the single-object forms, so vector and string buffers and explicit
// array allocations are counted by the same line.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
// All memory comes from std::malloc, so each form of delete is a plain std::free, and the sized
// forms can ignore their size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace nrbf;
using Bytes = std::vector<std::uint8_t>;

// Returns the raw bytes of a fixture. A file that cannot be opened gives an empty vector and no
// error, which is why tests assert that the result is not empty or that it reads as a document.
Bytes Load(const std::string& name) {
  std::ifstream file(std::string(PILLARS_SOURCE_DIR) + "/tests/fixtures/mono/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

// Streams written by hand, record by record.
struct Stream {
  Bytes bytes;
  // Keeps the low eight bits of the value. Each builder returns the stream itself so that records
  // can be written as one chain.
  Stream& U8(int v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  // Writes four bytes, lowest first. The value goes through an unsigned type, so the shifts are
  // well defined for negatives: -1 becomes FF FF FF FF.
  Stream& I32(std::int64_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<int>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  Stream& Str(const std::string& s) {
    // One length byte is enough up to 127. From 128 on, the high bit would tell the reader that
    // another length byte follows.
    U8(static_cast<int>(s.size()));  // short strings only
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // SerializationHeaderRecord: 17 bytes, so the first record starts at byte 17.
  Stream& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
};

// A failed read is recorded with the reader's error but does not stop the test, so callers assert
// on the result before they dereference it.
std::optional<Document> ReadOk(const Bytes& bytes, const Reader::Options& options = {}) {
  Error error;
  std::optional<Document> doc = Reader::Read(bytes, error, options);
  EXPECT_TRUE(doc) << error.ToString();
  return doc;
}

// On failure the test is marked as failed and empty bytes come back, so a comparison in the caller
// still runs without touching an empty optional.
Bytes WriteOk(const Document& doc) {
  Error error;
  std::optional<Bytes> bytes = Writer::Write(doc, error);
  EXPECT_TRUE(bytes) << error.ToString();
  return bytes ? *bytes : Bytes{};
}

// Member types by class name, as a stream with member types declares them.
std::map<std::string, std::vector<MemberType>> DeclaredTypes(const Document& doc) {
  // Classes whose metadata carries no member types are skipped. If several objects share a class
  // name, the last one visited supplies the entry.
  std::map<std::string, std::vector<MemberType>> types;
  for (const auto& [id, object] : doc.Index())
    if (const ClassObject* c = object->AsClass(); c && c->metadata->memberTypes)
      types[c->Name()] = *c->metadata->memberTypes;
  return types;
}

TEST(NrbfMonoSample, ReadsAndRewritesMonosBytesExactly) {
  const Bytes typed = Load("codec_sample.nrbf");
  ASSERT_FALSE(typed.empty());
  std::optional<Document> doc = ReadOk(typed);
  ASSERT_TRUE(doc);
  // Equality of the whole stream also fixes record order, ids and the choice of record kinds,
  // which a comparison of decoded values would miss.
  EXPECT_EQ(WriteOk(*doc), typed);

  // Without member types, primitive members are raw: they need out-of-band types to parse.
  const Bytes untyped = Load("codec_sample_untyped.nrbf");
  // The first attempt passes no options and must fail, which shows that the success below comes
  // from the supplied types.
  Error error;
  EXPECT_FALSE(Reader::Read(untyped, error));
  EXPECT_FALSE(error.message.empty());
  // The typed sample declares the same classes, so its member types serve as the out-of-band
  // knowledge for the untyped one.
  auto known = DeclaredTypes(*doc);
  Reader::Options options;
  // Called with a class's metadata. An empty result means that the caller does not know the class.
  // The lambda captures `known` by reference, so that map must outlive the read.
  options.memberTypes = [&](const ClassMetadata& meta) -> std::optional<std::vector<MemberType>> {
    auto it = known.find(meta.name);
    return it == known.end() ? std::nullopt : std::optional(it->second);
  };
  std::optional<Document> untypedDoc = ReadOk(untyped, options);
  ASSERT_TRUE(untypedDoc);
  // The types came from the callback, so the metadata has to remember that the stream did not
  // carry them. Otherwise the rewrite below could add type information and no longer match.
  EXPECT_FALSE(untypedDoc->Root()->AsClass()->metadata->typesInStream);
  EXPECT_EQ(WriteOk(*untypedDoc), untyped);
}

TEST(NrbfMonoSample, DecodesEveryPrimitiveAndArrayShape) {
  std::optional<Document> doc = ReadOk(Load("codec_sample.nrbf"));
  ASSERT_TRUE(doc);
  const auto index = doc->Index();
  // This reference and the pointers found through the index refer to objects owned by `doc`, which
  // therefore has to stay alive and unchanged to the end of the test.
  const ClassObject& root = *doc->Root()->AsClass();
  EXPECT_EQ(root.Name(), "CodecSample");
  ASSERT_TRUE(root.metadata->libraryId);
  EXPECT_EQ(doc->FindLibrary(*root.metadata->libraryId)->name,
            "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  auto prim = [&](const char* name) { return root.Member(name)->primitive; };
  // A member may hold its object in place or only name its id. This follows either form, so the
  // checks below don't depend on where the object was written. An unknown id makes `at` throw.
  auto target = [&](const Value& v) { return v.kind == Value::Kind::Object ? v.object.get() : index.at(v.idRef); };
  auto array = [&](const char* name) { return target(*root.Member(name))->AsArray(); };

  EXPECT_TRUE(prim("flag").AsBoolean());
  EXPECT_EQ(prim("b").AsUnsigned(), 200u);
  EXPECT_EQ(prim("c").AsUnsigned(), 0x4E2Du);
  EXPECT_EQ(prim("dec").text, "12.5");
  EXPECT_EQ(prim("dbl").AsDouble(), -0.25);
  EXPECT_EQ(prim("s16").AsSigned(), -300);
  EXPECT_EQ(prim("i32").AsSigned(), -70000);
  EXPECT_EQ(prim("i64").AsSigned(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(prim("sb").AsSigned(), -5);
  EXPECT_EQ(prim("f").AsSingle(), 3.5f);
  EXPECT_EQ(prim("ts").AsSigned(), 900000000);               // 90 s in 100 ns ticks
  // The value is 2^62, which is 4611686018427387904, plus 637135310450000000 ticks. It is compared
  // whole because the codec keeps the kind bits together with the ticks.
  EXPECT_EQ(prim("dt").AsUnsigned(), 5248821328877387904u);  // ticks with the UTC kind bit
  EXPECT_EQ(prim("u16").AsUnsigned(), 65535u);
  EXPECT_EQ(prim("u32").AsUnsigned(), 4000000000u);
  EXPECT_EQ(prim("u64").AsUnsigned(), std::numeric_limits<std::uint64_t>::max());

  // A string in place, then a reference to it; a null member; a boxed primitive.
  const Value& text = *root.Member("text");
  // Asserted because the next lines dereference `object`, which only an in-place value is sure to
  // have.
  ASSERT_EQ(text.kind, Value::Kind::Object);
  EXPECT_EQ(text.object->AsString()->value, "h\xC3\xA9llo \xE4\xB8\xAD\xE6\x96\x87");
  EXPECT_EQ(root.Member("again")->kind, Value::Kind::Reference);
  // Identity is kept: the second member names the id of the first string and does not carry a copy
  // of its text.
  EXPECT_EQ(root.Member("again")->idRef, text.object->Id());
  EXPECT_EQ(root.Member("none")->kind, Value::Kind::Null);
  EXPECT_EQ(root.Member("boxed")->kind, Value::Kind::Primitive);
  EXPECT_EQ(root.Member("boxed")->primitive, Primitive::Int32(42));

  const ArrayObject* objs = array("objs");  // 1.5, "x", 4 nulls, part, 'q'
  EXPECT_EQ(objs->record, RecordType::ArraySingleObject);
  // A run of nulls is a single element, so five elements stand for 1 + 1 + 4 + 1 + 1 = 8 slots. An
  // index into `elements` is therefore not a slot number.
  ASSERT_EQ(objs->elements.size(), 5u);
  EXPECT_EQ(objs->elements[0].primitive, Primitive::Double(1.5));
  EXPECT_EQ(objs->elements[2].nullCount, 4);
  EXPECT_EQ(objs->elements[4].primitive, Primitive::Char(U'q'));

  const ArrayObject* strs = array("strs");  // "a", the same "a", 298 nulls
  EXPECT_EQ(strs->record, RecordType::ArraySingleString);
  // SlotCount expands the runs: 1 + 1 + 298 = 300 slots from three elements.
  EXPECT_EQ(strs->SlotCount(), 300u);
  ASSERT_EQ(strs->elements.size(), 3u);
  EXPECT_EQ(strs->elements[1].kind, Value::Kind::Reference);
  EXPECT_EQ(strs->elements[2].nullCount, 298);

  const ArrayObject* grid = array("grid");
  EXPECT_EQ(grid->arrayType, BinaryArrayType::Rectangular);
  // One length per dimension, while the items lie in one flat list of 2 * 3 = 6, so index 5 is the
  // last row's last column.
  EXPECT_EQ(grid->lengths, (std::vector<std::int32_t>{2, 3}));
  ASSERT_EQ(grid->elements.size(), 6u);
  EXPECT_EQ(grid->elements[5].primitive, Primitive::Int16(6));

  const ArrayObject* offset = array("offset");
  EXPECT_EQ(offset->arrayType, BinaryArrayType::SingleOffset);
  // The lower bound shifts only the logical index. `elements` still counts from 0, so elements[1]
  // is the item at index 6.
  EXPECT_EQ(offset->lowerBounds, std::vector<std::int32_t>{5});
  EXPECT_EQ(offset->elements[1].primitive, Primitive::Int32(9));

  EXPECT_EQ(array("jagged")->arrayType, BinaryArrayType::Jagged);
  EXPECT_EQ(array("jagged")->elements[1].kind, Value::Kind::Null);
  EXPECT_EQ(array("ints")->record, RecordType::ArraySinglePrimitive);
  EXPECT_EQ(array("chars")->elements[1].primitive, Primitive::Char(0x4E2D));
  EXPECT_EQ(array("decs")->elements[1].primitive.text, "-2");

  // Structs and enums are written in place with negative ids; the second CodecPart reuses
  // the first one's metadata.
  const Object* pair = target(*root.Member("pair"));
  EXPECT_LT(pair->Id(), 0);
  const ClassObject& mode = *target(*root.Member("mode"))->AsClass();
  EXPECT_EQ(mode.Name(), "CodecMode");
  // An enum is decoded as a class object whose `value__` member holds the underlying number.
  EXPECT_EQ(mode.Member("value__")->primitive, Primitive::Int32(1));
  const ClassObject& part2 = *target(*root.Member("part2"))->AsClass();
  // Present when the object was written as a reference to earlier metadata. It names the object
  // that introduced the class, not the class itself.
  ASSERT_TRUE(part2.metadataId);
  EXPECT_EQ(*part2.metadataId, target(*root.Member("part"))->Id());
  EXPECT_EQ(part2.Member("x")->primitive, Primitive::Int32(8));
}

TEST(NrbfRoundTrip, BuiltDocumentSurvivesWriteAndRead) {
  Document doc;
  // Library 2 and the string object 2 below share a number on purpose of the model: library ids
  // and object ids are separate sets.
  doc.libraries = {{2, "Game"}, {9, "Spare"}};
  auto meta = std::make_shared<ClassMetadata>();
  meta->name = "Game.Holder";
  meta->libraryId = 2;
  meta->memberNames = {"long", "emoji", "later", "many"};
  meta->typesInStream = false;  // ClassWithMembers: every value is a record
  ClassObject root;
  root.objectId = 1;
  root.metadata = meta;
  // The string is longer than 16383 bytes, so its length takes three prefix bytes, and the Char
  // lies outside the 16-bit range. The two references point forward to objects that come later in
  // the document.
  root.values = {Value::InPlace(StringObject{2, std::string(20000, 'x')}), Value::Of(Primitive::Char(0x1F600)),
                 Value::Ref(3), Value::Ref(4)};
  doc.objects.emplace_back(std::move(root));
  doc.objects.emplace_back(StringObject{3, "defined after its reference"});
  ArrayObject many;  // two billion slots, one record: nothing is allocated per slot
  many.objectId = 4;
  many.record = RecordType::ArraySingleObject;
  many.lengths = {2000000000};
  // The run must cover exactly the declared length. 2000000000 still fits in a signed 32-bit
  // length.
  many.elements = {Value::Null(2000000000)};
  doc.objects.emplace_back(std::move(many));

  const Bytes bytes = WriteOk(doc);
  std::optional<Document> back = ReadOk(bytes);
  ASSERT_TRUE(back);
  // Compares the bytes of a second write, which covers every part of the document that the writer
  // emits, beyond the few values checked below.
  EXPECT_EQ(WriteOk(*back), bytes);
  const ClassObject& holder = *back->Root()->AsClass();
  EXPECT_EQ(holder.Member("long")->object->AsString()->value.size(), 20000u);
  EXPECT_EQ(holder.Member("emoji")->primitive.AsUnsigned(), 0x1F600u);
  EXPECT_EQ(back->libraries.size(), 2u);  // the unused library is kept, written at the end
  // Still one element after reading: the run was not expanded into two billion slots.
  EXPECT_EQ(back->Index().at(4)->AsArray()->elements.size(), 1u);
}

TEST(NrbfStrings, LengthPrefixUsesSevenBitGroups) {
  // Each prefix byte carries seven bits, lowest group first, and its high bit says that more
  // follow. The lengths sit on both sides of each step: 127 fits in 7F, 128 needs 80 01, 16383
  // fills two bytes and 16384 needs three.
  const std::vector<std::pair<std::size_t, Bytes>> cases = {
      {0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {16383, {0xFF, 0x7F}}, {16384, {0x80, 0x80, 0x01}}};
  for (const auto& [length, prefix] : cases) {
    Document doc;
    doc.objects.emplace_back(StringObject{1, std::string(length, 'a')});
    const Bytes bytes = WriteOk(doc);
    // Header 17, record kind 1 and object id 4, then prefix, text and the closing MessageEnd byte.
    // For length 128 that is 17 + 5 + 2 + 128 + 1 = 153. It is an assertion because the slice
    // below relies on the size.
    ASSERT_EQ(bytes.size(), 17 + 5 + prefix.size() + length + 1) << length;
    EXPECT_EQ(Bytes(bytes.begin() + 22, bytes.begin() + 22 + prefix.size()), prefix) << length;
    std::optional<Document> back = ReadOk(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Root()->AsString()->value.size(), length);
  }
}

// One malformed stream with the exact byte position the reader must report and a fragment its
// message must contain. `what` only labels a failing row.
struct BadStream {
  const char* what;
  Bytes bytes;
  std::size_t offset;
  const char* message;
};

TEST(NrbfReader, RejectsMalformedStreamsNamingTheByte) {
  // The lambda returns a copy of the stream, since its return type drops the reference, so each
  // row extends a header of its own and nothing points at the dead temporary.
  auto H = [] { return Stream().Header(); };
  // Offsets count from the 17-byte header: the first record's kind is at 17, its id at 18, the
  // next field at 22. In the duplicate id row the first string ends at 23, the second record
  // starts at 24, and the error names its id at 25. Many rows stop right after the bad field, so
  // the reader must object there and not at the end of the data.
  const std::vector<BadStream> cases = {
      {"empty", {}, 0, "truncated"},
      {"no header", Stream().U8(0x0B).bytes, 0, "not an MS-NRBF stream"},
      {"major version", Stream().U8(0).I32(1).I32(-1).I32(2).I32(0).bytes, 9, "MajorVersion is 2"},
      {"unknown record kind", H().U8(0x13).bytes, 17, "unknown record kind 0x13"},
      {"unknown record kind in an array", H().U8(0x10).I32(1).I32(1).U8(0x20).bytes, 26, "unknown record kind 0x20"},
      {"method call", H().U8(0x15).bytes, 17, "MethodCall record cannot stand at the top level"},
      {"null at top level", H().U8(0x0A).bytes, 17, "cannot stand at the top level"},
      {"duplicate id", H().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").U8(0x0B).bytes, 25,
       "object id 1 is defined twice"},
      {"object id 0", Stream().Header(0).U8(6).I32(0).Str("a").U8(0x0B).bytes, 18, "object id 0"},
      {"dangling reference", H().U8(0x10).I32(1).I32(1).U8(9).I32(7).U8(0x0B).bytes, 26,
       "MemberReference to object id 7, which no record defines"},
      {"root not defined", Stream().Header(5).U8(6).I32(1).Str("a").U8(0x0B).bytes, 1, "root object id 5"},
      {"undefined library", H().U8(5).I32(1).Str("C").I32(0).I32(9).bytes, 28, "library id 9 is not defined"},
      {"duplicate library", H().U8(12).I32(2).Str("L").U8(12).I32(2).Str("M").bytes, 25, "LibraryId 2 is defined twice"},
      {"metadata not defined", H().U8(1).I32(1).I32(3).bytes, 22, "metadata of object id 3"},
      {"string longer than the stream", H().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).bytes, 22,
       "claims 2147483647 bytes but only 0 are left"},
      {"string length over 31 bits", H().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x0F).bytes, 22,
       "does not fit in 31 bits"},
      {"primitive array longer than the stream", H().U8(0x0F).I32(1).I32(1000000000).U8(8).bytes, 17, "cannot fit"},
      {"member count beyond the stream", H().U8(4).I32(1).Str("C").I32(0x7FFFFFFF).bytes, 24,
       "member count 2147483647 exceeds"},
      {"array rank beyond the stream", H().U8(7).I32(1).U8(2).I32(0x10000000).bytes, 23, "array rank"},
      {"rank of a single array", H().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).U8(2).bytes, 23, "rank 2 does not fit"},
      {"negative array length", H().U8(0x10).I32(1).I32(-1).bytes, 22, "negative array length -1"},
      {"too many slots", H().U8(7).I32(1).U8(2).I32(2).I32(0x10000).I32(0x10000).U8(2).bytes, 17,
       "larger than any array"},
      {"unknown BinaryArrayType", H().U8(7).I32(1).U8(6).bytes, 22, "unknown BinaryArrayType 0x06"},
      {"unknown BinaryType", H().U8(4).I32(1).Str("C").I32(1).Str("m").U8(8).bytes, 30, "unknown BinaryType 0x08"},
      {"unused PrimitiveType", H().U8(0x0F).I32(1).I32(1).U8(4).bytes, 26, "PrimitiveType 0x04"},
      {"String as a primitive", H().U8(0x0F).I32(1).I32(1).U8(18).bytes, 26, "PrimitiveType 0x12"},
      {"Boolean 2", H().U8(0x0F).I32(1).I32(1).U8(1).U8(2).bytes, 27, "Boolean value 0x02"},
      {"bad UTF-8 Char", H().U8(0x0F).I32(1).I32(1).U8(3).U8(0xC0).bytes, 27, "not valid UTF-8"},
      {"null run beyond the array", H().U8(0x10).I32(1).I32(2).U8(0x0D).U8(3).bytes, 27,
       "a run of 3 nulls where 2 array slots are left"},
      {"empty null run", H().U8(0x10).I32(1).I32(2).U8(0x0E).I32(0).bytes, 27, "a run of 0 nulls"},
      {"null run in a member", H().U8(4).I32(1).Str("C").I32(1).Str("m").U8(2).U8(0x0D).U8(1).bytes, 31,
       "outside an array"},
      {"MessageEnd as a member", H().U8(4).I32(1).Str("C").I32(1).Str("m").U8(2).U8(0x0B).bytes, 31,
       "a MessageEnd record cannot stand in place of a member value"},
      {"primitive in a string array", H().U8(0x11).I32(1).I32(1).U8(8).U8(8).I32(1).bytes, 26,
       "in place of a string array's item"},
      {"no MessageEnd", H().U8(6).I32(1).Str("a").bytes, 24, "truncated"},
      {"bytes after MessageEnd", H().U8(6).I32(1).Str("a").U8(0x0B).U8(0).bytes, 25,
       "1 bytes follow the MessageEnd record"},
  };
  for (const BadStream& c : cases) {
    Error error;
    EXPECT_FALSE(Reader::Read(c.bytes, error)) << c.what;
    // Expectations rather than assertions, so one wrong row does not hide the rows after it.
    EXPECT_EQ(error.offset, c.offset) << c.what << ": " << error.ToString();
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.what << ": " << error.ToString();
  }
}

// A class whose one member holds the next object in place, `levels` objects deep.
Bytes Nested(int levels) {
  Stream s;
  // Kind and id take 5 bytes, the name 2, the member count 4, the member name 5 and its type 1,
  // which puts the value at 17 + 17 = 34.
  s.Header().U8(4).I32(1).Str("N").I32(1).Str("next").U8(2);  // record at 17, its value at 34
  // Each record has a fresh object id and points back to object 1 for its metadata. It sits where
  // the previous object's single member value is expected.
  for (int i = 2; i <= levels; ++i) s.U8(1).I32(i).I32(1);     // ClassWithId, 9 bytes each
  // A null ends the innermost object, and MessageEnd completes the stream, so only the depth can
  // make it unreadable.
  return s.U8(0x0A).U8(0x0B).bytes;
}

TEST(NrbfReader, BoundsNestingWithoutRecursingWithoutLimit) {
  // The limit is inclusive: 64 levels still read.
  EXPECT_TRUE(ReadOk(Nested(64)));
  // Both depths must fail at the same byte. That shows the reader stops at the first object too
  // many, however many follow.
  for (int levels : {65, 100000}) {
    Error error;
    EXPECT_FALSE(Reader::Read(Nested(levels), error));
    // Object 2 starts at 34 and each later one 9 bytes on, so object 65 starts at 34 + 63 * 9 =
    // 601.
    EXPECT_EQ(error.offset, 34u + 63 * 9) << error.ToString();
    EXPECT_NE(error.message.find("deeper than 64"), std::string::npos);
  }
  Reader::Options shallow;
  shallow.maxDepth = 3;
  Error error;
  EXPECT_FALSE(Reader::Read(Nested(4), error, shallow));
  // With a limit of 3, object 4 is the first too deep, at 34 + 2 * 9 = 52.
  EXPECT_EQ(error.offset, 34u + 2 * 9);
}

// A class of `members` object members whose first value is an object of the same class, and
// so on `levels` deep, cut short there: every level claims all its members at once.
Bytes WideNested(int members, int levels) {
  Stream s;
  s.Header().U8(12).I32(2).Str("L").U8(5).I32(1).Str("W").I32(members);
  // Empty names take one byte each, as do the types below, so a member costs only two bytes in the
  // stream.
  for (int i = 0; i < members; ++i) s.Str("");
  for (int i = 0; i < members; ++i) s.U8(2);  // BinaryType Object
  s.I32(2);
  // Nine bytes are enough to claim another `members` values, because the class description is
  // reused. This is what makes the claims grow far faster than the stream.
  for (int i = 2; i <= levels; ++i) s.U8(1).I32(i).I32(1);
  return s.bytes;
}

TEST(NrbfReader, TheWholeDecodeTakesMemoryInProportionToTheStream) {
  // About 60 KB that claim 64 * 30000 = 1920000 member values.
  const Bytes wide = WideNested(30000, 64);
  // Reset before counting is switched on, and the stream is built before that, so only the read
  // and its error are measured.
  gAllocated = 0;
  gCounting = true;
  Error error;
  const bool read = Reader::Read(wide, error).has_value();
  // Switched off before the expectations, whose own messages allocate.
  gCounting = false;
  EXPECT_FALSE(read);
  // The bound comes to about 13 MB, under 7 bytes for each claimed member. A reader that reserved
  // room for all claimed values at every level would exceed it.
  EXPECT_LE(gAllocated.load(), 200 * wide.size() + (1u << 20)) << wide.size() << " bytes: " << error.ToString();

  // A budget that the values outgrow is an error at the byte where they do.
  Reader::Options tight;
  // The same sample reads under the default options in the tests above, so the refusal here is due
  // to these two settings.
  tight.memoryBase = 0;
  tight.memoryPerByte = 2;
  EXPECT_FALSE(Reader::Read(Load("codec_sample.nrbf"), error, tight));
  EXPECT_NE(error.message.find("more than a stream of its size can hold"), std::string::npos) << error.ToString();
}

TEST(NrbfReader, EveryTruncationAndBitFlipFailsCleanlyOrRoundTrips) {
  const Bytes sample = Load("codec_sample.nrbf");
  ASSERT_FALSE(sample.empty());
  // Stops short of the full size: every proper prefix lacks at least the last byte, so each must
  // be refused.
  for (std::size_t size = 0; size < sample.size(); ++size) {
    Error error;
    const Bytes prefix(sample.begin(), sample.begin() + size);
    ASSERT_FALSE(Reader::Read(prefix, error)) << size;
    // An offset equal to the size is allowed, since that is where a read past the end begins.
    ASSERT_LE(error.offset, size);
    ASSERT_FALSE(error.message.empty());
  }
  int readable = 0;
  for (std::size_t bit = 0; bit < sample.size() * 8; ++bit) {
    Bytes flipped = sample;
    // Bits are numbered from the lowest in each byte: bit 13 flips mask 0x20 in byte 1.
    flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
    Error error;
    std::optional<Document> doc = Reader::Read(flipped, error);
    if (!doc) {
      ASSERT_LE(error.offset, flipped.size()) << bit;
      ASSERT_FALSE(error.message.empty());
      continue;
    }
    ++readable;  // a flip inside a value: what was read must write and read back the same
    std::optional<Bytes> again = Writer::Write(*doc, error);
    ASSERT_TRUE(again) << bit << ": " << error.ToString();
    std::optional<Document> back = Reader::Read(*again, error);
    ASSERT_TRUE(back) << bit << ": " << error.ToString();
    // Compares the two written forms and not the flipped input, which the writer is not asked to
    // reproduce. Both sides are optionals, so a failed second write also counts as a difference.
    ASSERT_EQ(Writer::Write(*back, error), again) << bit;
  }
  // Guards against a loop in which every flip was refused and the round-trip checks did not run.
  EXPECT_GT(readable, 0);
}

TEST(NrbfWriter, RejectsInconsistentDocuments) {
  // Builds a fresh document with its own metadata on each call, so a change made for one case
  // cannot leak into another through the shared pointer.
  auto base = [] {
    Document doc;
    doc.libraries = {{2, "Game"}};
    auto meta = std::make_shared<ClassMetadata>();
    meta->name = "Game.Thing";
    meta->libraryId = 2;
    meta->memberNames = {"n"};
    meta->memberTypes = std::vector<MemberType>{MemberType::Primitive(PrimitiveType::Int32)};
    ClassObject c;
    c.objectId = 1;
    c.metadata = meta;
    c.values = {Value::Of(Primitive::Int32(1))};
    doc.objects.emplace_back(c);
    return doc;
  };
  // Gives access to the class object inside the document for editing. The reference is used at
  // once, before the next emplace_back can move the cases.
  auto thing = [](Document& doc) -> ClassObject& { return std::get<ClassObject>(doc.objects[0].record); };
  // The unchanged document must write, so each refusal below is down to the one change made to it.
  WriteOk(base());

  std::vector<std::pair<const char*, Document>> cases;
  cases.emplace_back("a value of another type", base());
  // The member is declared as Int32, so an Int16 has to be refused even though its number would
  // fit.
  thing(cases.back().second).values[0] = Value::Of(Primitive::Int16(1));
  cases.emplace_back("ClassWithId without metadata", base());
  // No object in this document has id 7, so there is no metadata to refer to.
  thing(cases.back().second).metadataId = 7;
  cases.emplace_back("unknown library", base());
  // The class still names library 2, which is now undefined.
  cases.back().second.libraries.clear();
  cases.emplace_back("duplicate id", base());
  cases.back().second.objects.emplace_back(StringObject{1, "again"});
  cases.emplace_back("value count", base());
  // One member name is left with no value.
  thing(cases.back().second).values.clear();
  cases.emplace_back("array item count", base());
  ArrayObject a;
  a.objectId = 2;
  a.record = RecordType::ArraySingleObject;
  a.lengths = {3};
  // The run fills two of the three declared slots, so the item count falls one short.
  a.elements = {Value::Null(2)};
  cases.back().second.objects.emplace_back(a);
  for (const auto& [what, doc] : cases) {
    Error error;
    EXPECT_FALSE(Writer::Write(doc, error)) << what;
    EXPECT_FALSE(error.message.empty()) << what;
  }
}

}  // namespace
