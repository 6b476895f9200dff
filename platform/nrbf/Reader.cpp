// The MS-NRBF record parser.
#include "platform/nrbf/Reader.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/nrbf/ByteReader.h"

namespace nrbf {

namespace {

// Turns a byte span into a Document in one forward pass. Read builds a Parser, whose Run takes the
// header and then loops over the top-level records; ReadObject hands them to ReadClass and
// ReadArray, which return to it through ReadValue for objects written in place. Libraries and
// class metadata go into tables as they are met and must come before their use, while member
// references are collected and checked at the end. Memory is charged to a budget along the way. A
// fault is thrown from wherever it is found, and Read turns it into an Error and an empty result.
constexpr std::uint64_t kMaxSlots = 0x7FFFFFFF;

std::string Hex(std::uint8_t b) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", b);
  return text;
}

// Gives messages a printable name for every byte: 9 is MemberReference, 19 is "unknown record kind
// 0x13".
std::string RecordName(std::uint8_t raw) {
  const char* name = RecordTypeName(raw);
  return name ? name : "unknown record kind " + Hex(raw);
}

// Good for one Run, which consumes the input and moves the document out. It keeps a reference to
// the options and a pointer to the bytes, so both must outlive it.
class Parser {
 public:
  // The budget grows with the input: with a base of 1000 and 10 per byte, a 50-byte stream may
  // decode to 1500 bytes of values.
  Parser(std::span<const std::uint8_t> bytes, const Reader::Options& options)
      : in_(bytes.data(), bytes.size()),
        options_(options),
        budget_(options.memoryBase + bytes.size() * options.memoryPerByte) {}

  Document Run() {
    ReadHeader();
    // Ends at MessageEnd or by a throw; a stream that stops early fails in U8.
    for (;;) {
      const std::size_t at = in_.Offset();
      const std::uint8_t raw = in_.U8("a record kind");
      const auto type = static_cast<RecordType>(raw);
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        ReadLibrary(at);
      } else if (IsObjectRecord(raw)) {
        // Charged before the object is read, so an exhausted budget stops the parse ahead of the
        // allocation. Top-level objects have depth 1.
        Charge(sizeof(Object), at);
        doc_.objects.push_back(ReadObject(type, at, 1));
      } else if (!RecordTypeName(raw)) {
        // A known kind in the wrong place gets a different message from a byte that names no kind.
        ByteReader::Fail(at, "unknown record kind " + Hex(raw));
      } else {
        ByteReader::Fail(at, "a " + RecordName(raw) + " record cannot stand at the top level of an object graph");
      }
    }
    if (!in_.AtEnd())
      ByteReader::Fail(in_.Offset(), std::to_string(in_.Remaining()) + " bytes follow the MessageEnd record");
    // Checked only now because a reference may point forward, to an object whose record comes
    // later in the stream.
    for (const auto& [id, at] : references_)
      if (!ids_.count(id))
        ByteReader::Fail(at, "MemberReference to object id " + std::to_string(id) + ", which no record defines");
    // Offset 1 is where RootId lies, right after the header's one-byte record kind.
    if (!ids_.count(doc_.rootId))
      ByteReader::Fail(1, "the root object id " + std::to_string(doc_.rootId) + " is not defined by any record");
    // doc_ is a member, which return does not move by itself; without std::move the whole document
    // would have to be copied.
    return std::move(doc_);
  }

 private:
  // Accepts the kinds that define an object with an id. Nulls, references and typed primitives are
  // values only, so Run refuses them at the top level while ReadValue handles them itself.
  static bool IsObjectRecord(std::uint8_t raw) {
    switch (static_cast<RecordType>(raw)) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  void ReadHeader() {
    const std::uint8_t raw = in_.U8("the SerializationHeaderRecord");
    if (raw != 0)
      ByteReader::Fail(0, "not an MS-NRBF stream: it starts with " + RecordName(raw) +
                              ", not a SerializationHeaderRecord");
    doc_.rootId = in_.I32("the header's RootId");
    doc_.headerId = in_.I32("the header's HeaderId");
    std::size_t at = in_.Offset();
    doc_.majorVersion = in_.I32("the header's MajorVersion");
    if (doc_.majorVersion != 1)
      ByteReader::Fail(at, "MajorVersion is " + std::to_string(doc_.majorVersion) + ", not 1");
    at = in_.Offset();
    doc_.minorVersion = in_.I32("the header's MinorVersion");
    if (doc_.minorVersion != 0)
      ByteReader::Fail(at, "MinorVersion is " + std::to_string(doc_.minorVersion) + ", not 0");
  }

  // Counts `bytes` of memory against the budget of the whole decode before they are taken.
  void Charge(std::size_t bytes, std::size_t at) {
    // Compared before subtracting, since the unsigned budget would otherwise wrap to a huge value.
    if (bytes > budget_)
      ByteReader::Fail(at, "the stream decodes to more than " +
                               std::to_string(options_.memoryBase + in_.Size() * options_.memoryPerByte) +
                               " bytes of values, more than a stream of its size can hold");
    budget_ -= bytes;
  }
  std::string Text(const char* what) {
    // The charge comes after the read, but String has by then limited the length to the bytes that
    // were left.
    const std::size_t at = in_.Offset();
    std::string text = in_.String(what);
    Charge(sizeof(std::string) + text.size(), at);
    return text;
  }

  void ReadLibrary(std::size_t at) {
    Library library;
    library.id = in_.I32("a BinaryLibrary's LibraryId");
    // The id follows the one-byte record kind, hence at + 1 for its offset.
    if (library.id <= 0) ByteReader::Fail(at + 1, "LibraryId " + std::to_string(library.id) + " is not positive");
    if (libraries_.count(library.id))
      ByteReader::Fail(at + 1, "LibraryId " + std::to_string(library.id) + " is defined twice");
    library.name = Text("a BinaryLibrary's LibraryName");
    // The size before push_back is the index the library is about to get.
    libraries_.emplace(library.id, doc_.libraries.size());
    doc_.libraries.push_back(std::move(library));
  }

  // Looks only at libraries read so far, so a BinaryLibrary record has to precede the first class
  // that names it.
  void CheckLibrary(std::int32_t id, std::size_t at) const {
    if (!libraries_.count(id))
      ByteReader::Fail(at, "library id " + std::to_string(id) + " is not defined by an earlier BinaryLibrary record");
  }

  std::int32_t ReadObjectId(const char* what) {
    const std::size_t at = in_.Offset();
    const std::int32_t id = in_.I32(what);
    if (id == 0) ByteReader::Fail(at, "object id 0 is not allowed");
    Charge(64, at);  // the id's entry in the tables of ids and of the document's index
    // The offset kept here is that of the id field. emplace refuses a second definition, which
    // keeps every reference unambiguous.
    if (!ids_.emplace(id, at).second) ByteReader::Fail(at, "object id " + std::to_string(id) + " is defined twice");
    return id;
  }

  // A count that will be followed by at least `minBytesEach` bytes per item.
  std::int32_t ReadCount(const char* what, std::size_t minBytesEach) {
    const std::size_t at = in_.Offset();
    const std::int32_t count = in_.I32(what);
    if (count < 0) ByteReader::Fail(at, std::string(what) + " is negative (" + std::to_string(count) + ")");
    // Multiplied in 64 bits so that the product cannot wrap. With 4 bytes each, a count of 1000
    // needs 4000 bytes and fails if 100 are left, before any loop runs or any vector grows.
    if (static_cast<std::uint64_t>(count) * minBytesEach > in_.Remaining())
      ByteReader::Fail(at, std::string(what) + " " + std::to_string(count) + " exceeds what the " +
                               std::to_string(in_.Remaining()) + " bytes left can hold");
    return count;
  }

  Object ReadObject(RecordType type, std::size_t at, int depth) {
    // Each level of nesting recurses through ReadClass or ReadArray, ReadValue and back here, so
    // this limit bounds the use of the call stack.
    if (depth > options_.maxDepth)
      ByteReader::Fail(at, "objects nested in place deeper than " + std::to_string(options_.maxDepth));
    Object object;
    switch (type) {
      case RecordType::BinaryObjectString: {
        StringObject s;
        s.objectId = ReadObjectId("a BinaryObjectString's ObjectId");
        s.value = Text("a BinaryObjectString's value");
        object = Object(std::move(s));
        break;
      }
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        object = Object(ReadArray(type, at, depth));
        break;
      // Both callers pass only kinds that IsObjectRecord accepts, so what remains here are the
      // four class records.
      default:
        object = Object(ReadClass(type, at, depth));
        break;
    }
    // Set last, because the assignments above replace the whole object, its offset included.
    object.offset = at;
    return object;
  }

  ClassObject ReadClass(RecordType type, std::size_t at, int depth) {
    ClassObject c;
    // This short form brings only ids; names and types come from an earlier full record. metadata_
    // is filled by full records alone, so a MetadataId naming another ClassWithId object is not
    // found.
    if (type == RecordType::ClassWithId) {
      c.objectId = ReadObjectId("a ClassWithId's ObjectId");
      const std::size_t metaAt = in_.Offset();
      const std::int32_t metadataId = in_.I32("a ClassWithId's MetadataId");
      auto it = metadata_.find(metadataId);
      if (it == metadata_.end())
        ByteReader::Fail(metaAt, "ClassWithId refers to the metadata of object id " + std::to_string(metadataId) +
                                     ", which no earlier class record defines");
      c.metadataId = metadataId;
      // Shares the earlier metadata instead of copying it, so many instances of one class cost one
      // description.
      c.metadata = it->second;
    } else {
      Charge(sizeof(ClassMetadata) + 64, at);
      auto meta = std::make_shared<ClassMetadata>();
      c.objectId = ReadObjectId("a class record's ObjectId");
      meta->name = Text("a class name");
      // A member name takes at least its one-byte length prefix, hence the minimum of 1.
      const std::int32_t count = ReadCount("the member count", 1);
      for (std::int32_t i = 0; i < count; ++i) meta->memberNames.push_back(Text("a member name"));
      // The stream order is names, types, library id, so the types must be read before the
      // LibraryId below.
      if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes)
        meta->memberTypes = ReadMemberTypes(*meta);
      else
        meta->typesInStream = false;
      if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
        const std::size_t libAt = in_.Offset();
        meta->libraryId = in_.I32("a class record's LibraryId");
        CheckLibrary(*meta->libraryId, libAt);
      }
      // Without types in the stream, the caller's memberTypes hook may supply them. If it gives
      // none, each value is read as a record of its own.
      if (!meta->typesInStream && options_.memberTypes) {
        meta->memberTypes = options_.memberTypes(*meta);
        // The hook's answer needs checking: the value loop indexes the types by member number, and
        // ReadPrimitive relies on a valid PrimitiveType. Three names with two types, for example,
        // are refused.
        bool fits = !meta->memberTypes || meta->memberTypes->size() == meta->memberNames.size();
        if (meta->memberTypes) {
          for (const MemberType& t : *meta->memberTypes) {
            const bool primitive = t.binaryType == BinaryType::Primitive || t.binaryType == BinaryType::PrimitiveArray;
            fits = fits && t.binaryType <= BinaryType::PrimitiveArray &&
                   (!primitive || IsValuePrimitive(static_cast<std::uint8_t>(t.primitive)));
          }
        }
        if (!fits)
          ByteReader::Fail(at, "the known member types of class " + meta->name + " do not fit its " +
                                   std::to_string(meta->memberNames.size()) + " members");
      }
      c.metadata = meta;
      // Registered before the values are read, so that an object of the same class nested in this
      // one can already refer to it by ClassWithId.
      metadata_.emplace(c.objectId, c.metadata);
    }
    const ClassMetadata& meta = *c.metadata;
    // Each value takes at least one byte. This matters for ClassWithId, where a record of a few
    // bytes can stand for a class with thousands of members and no count is read again.
    if (meta.memberNames.size() > in_.Remaining())
      ByteReader::Fail(in_.Offset(), "truncated: the values of " + std::to_string(meta.memberNames.size()) +
                                         " members cannot fit in the " + std::to_string(in_.Remaining()) +
                                         " bytes left");
    for (std::size_t i = 0; i < meta.memberNames.size(); ++i) {
      Charge(sizeof(Value), in_.Offset());
      // A member declared primitive is written bare, without a record kind in front, so its
      // declared type alone decides how many bytes to take.
      if (meta.memberTypes && (*meta.memberTypes)[i].binaryType == BinaryType::Primitive) {
        Value v;
        v.offset = in_.Offset();
        v.kind = Value::Kind::Primitive;
        v.primitive = ReadPrimitive((*meta.memberTypes)[i].primitive);
        c.values.push_back(std::move(v));
      } else {
        // With 0 slots left, ReadValue refuses a run of nulls, which has no meaning for a single
        // member.
        c.values.push_back(ReadValue(depth, 0, false));
      }
    }
    return c;
  }

  std::vector<MemberType> ReadMemberTypes(const ClassMetadata& meta) {
    // Charged before the two vectors are allocated.
    Charge(meta.memberNames.size() * (sizeof(MemberType) + sizeof(std::size_t)), in_.Offset());
    std::vector<MemberType> types(meta.memberNames.size());
    std::vector<std::size_t> offsets(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
      offsets[i] = in_.Offset();
      const std::uint8_t raw = in_.U8("a member's BinaryType");
      if (raw > 7)
        ByteReader::Fail(offsets[i], "unknown BinaryType " + Hex(raw) + " for member \"" + meta.memberNames[i] + "\"");
      types[i].binaryType = static_cast<BinaryType>(raw);
    }
    // A second pass, since the stream lists the BinaryType bytes of all members first and only
    // then their additional information, in the same member order.
    for (MemberType& t : types) ReadAdditionalInfo(t);
    return types;
  }

  // The AdditionalTypeInfo that follows a BinaryType.
  void ReadAdditionalInfo(MemberType& t) {
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        const std::size_t at = in_.Offset();
        const std::uint8_t raw = in_.U8("a PrimitiveType");
        // Stops codes without a value form, such as 17 and 18, before the cast, so later code can
        // count on a readable type.
        if (!IsValuePrimitive(raw))
          ByteReader::Fail(at, "PrimitiveType " + Hex(raw) + " is not the type of a primitive value");
        t.primitive = static_cast<PrimitiveType>(raw);
        break;
      }
      case BinaryType::SystemClass:
        t.className = Text("a system class name");
        break;
      case BinaryType::Class: {
        t.className = Text("a class name");
        const std::size_t at = in_.Offset();
        t.libraryId = in_.I32("a ClassTypeInfo's LibraryId");
        CheckLibrary(t.libraryId, at);
        break;
      }
      // The other types, such as String and Object, have nothing more in the stream.
      default:
        break;
    }
  }

  // The type must have passed IsValuePrimitive, which the callers see to; the name and size
  // lookups below depend on it.
  Primitive ReadPrimitive(PrimitiveType type) {
    Primitive p;
    p.type = type;
    const std::size_t at = in_.Offset();
    // Char and Decimal come first because their length is found only by reading them;
    // PrimitiveSize gives 0 for both.
    if (type == PrimitiveType::Char) {
      p.bits = in_.Utf8Char("a Char value");
    } else if (type == PrimitiveType::Decimal) {
      p.text = Text("a Decimal value");
    } else {
      const std::string what = std::string("a value of type ") + PrimitiveTypeName(static_cast<std::uint8_t>(type));
      p.bits = in_.Fixed(PrimitiveSize(type), what.c_str());
      // Any other byte is refused, so a Boolean's bits are exactly 0 or 1 and compare equal to
      // those built by Primitive::Boolean.
      if (type == PrimitiveType::Boolean && p.bits > 1)
        ByteReader::Fail(at, "Boolean value " + Hex(static_cast<std::uint8_t>(p.bits)) + " is neither 0 nor 1");
    }
    return p;
  }

  // A value written as a record: in a class member (`slotsLeft` 0) or an array slot.
  Value ReadValue(int depth, std::uint64_t slotsLeft, bool stringsOnly) {
    for (;;) {
      Value v;
      v.offset = in_.Offset();
      const std::uint8_t raw = in_.U8("a value record");
      const auto type = static_cast<RecordType>(raw);
      switch (type) {
        case RecordType::BinaryLibrary:
          ReadLibrary(v.offset);
          // A library record is no value; it only precedes one. Going round again reads the next
          // record with a fresh offset.
          continue;
        case RecordType::ObjectNull:
          // The Value is returned as constructed, which stands for null.
          return v;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (slotsLeft == 0)
            ByteReader::Fail(v.offset, "a " + RecordName(raw) + " record outside an array");
          const std::int64_t count = type == RecordType::ObjectNullMultiple256 ? in_.U8("a null count")
                                                                               : in_.I32("a null count");
          // A run must fill at least one slot, or the array loop would not advance, and may not
          // pass the end: with 5 slots left, 5 nulls fit and 6 fail. The test for values below 1
          // comes first, so no negative number reaches the cast.
          if (count < 1 || static_cast<std::uint64_t>(count) > slotsLeft)
            ByteReader::Fail(v.offset + 1, "a run of " + std::to_string(count) + " nulls where " +
                                               std::to_string(slotsLeft) + " array slots are left");
          v.nullCount = static_cast<std::int32_t>(count);
          return v;
        }
        case RecordType::MemberReference: {
          v.kind = Value::Kind::Reference;
          v.idRef = in_.I32("a MemberReference's IdRef");
          Charge(sizeof(std::pair<std::int32_t, std::size_t>), v.offset);
          // The target may not have been read yet; Run looks it up after the last record.
          references_.emplace_back(v.idRef, v.offset);
          return v;
        }
        case RecordType::MemberPrimitiveTyped: {
          // break leaves the switch and reaches the Fail below, which words the message for string
          // arrays.
          if (stringsOnly) break;
          const std::size_t at = in_.Offset();
          const std::uint8_t prim = in_.U8("a PrimitiveType");
          if (!IsValuePrimitive(prim))
            ByteReader::Fail(at, "PrimitiveType " + Hex(prim) + " is not the type of a primitive value");
          v.kind = Value::Kind::Primitive;
          v.primitive = ReadPrimitive(static_cast<PrimitiveType>(prim));
          return v;
        }
        default:
          // A string array takes BinaryObjectString as its only object record; class and array
          // records fall through to the Fail below.
          if (IsObjectRecord(raw) && (!stringsOnly || type == RecordType::BinaryObjectString)) {
            Charge(sizeof(Object), v.offset);
            v.kind = Value::Kind::Object;
            // One level deeper, since this object is written inside the current one.
            v.object = std::make_unique<Object>(ReadObject(type, v.offset, depth + 1));
            return v;
          }
          if (!RecordTypeName(raw)) ByteReader::Fail(v.offset, "unknown record kind " + Hex(raw));
          break;
      }
      ByteReader::Fail(v.offset, "a " + RecordName(raw) + " record cannot stand in place of " +
                                     (stringsOnly ? "a string array's item" : "a member value or array item"));
    }
  }

  // Reads the shape and element type first, then the elements in one of two ways: bare primitives,
  // or records through ReadValue.
  ArrayObject ReadArray(RecordType type, std::size_t at, int depth) {
    ArrayObject a;
    a.record = type;
    a.objectId = ReadObjectId("an array's ObjectId");
    if (type == RecordType::BinaryArray) {
      const std::size_t shapeAt = in_.Offset();
      const std::uint8_t shape = in_.U8("a BinaryArrayType");
      if (shape > 5) ByteReader::Fail(shapeAt, "unknown BinaryArrayType " + Hex(shape));
      a.arrayType = static_cast<BinaryArrayType>(shape);
      const std::size_t rankAt = in_.Offset();
      // Each dimension takes 4 bytes for its length and, in the offset shapes, 4 more for its
      // lower bound.
      const std::int32_t rank = ReadCount("the array rank", HasLowerBounds(a.arrayType) ? 8 : 4);
      // Only the rectangular shapes may have several dimensions. A jagged array has one, and its
      // elements are arrays themselves.
      const bool single = a.arrayType != BinaryArrayType::Rectangular && a.arrayType != BinaryArrayType::RectangularOffset;
      if (rank < 1 || (single && rank != 1))
        ByteReader::Fail(rankAt, "rank " + std::to_string(rank) + " does not fit BinaryArrayType " + Hex(shape));
      Charge(std::size_t(rank) * 16, rankAt);
      for (std::int32_t i = 0; i < rank; ++i) {
        const std::size_t lengthAt = in_.Offset();
        a.lengths.push_back(in_.I32("an array length"));
        if (a.lengths.back() < 0)
          ByteReader::Fail(lengthAt, "negative array length " + std::to_string(a.lengths.back()));
      }
      // All lengths come before all lower bounds, so the two cannot be read in one loop.
      if (HasLowerBounds(a.arrayType)) {
        for (std::int32_t i = 0; i < rank; ++i) a.lowerBounds.push_back(in_.I32("an array lower bound"));
      }
      const std::size_t typeAt = in_.Offset();
      const std::uint8_t raw = in_.U8("an array's element BinaryType");
      if (raw > 7) ByteReader::Fail(typeAt, "unknown BinaryType " + Hex(raw) + " for the array's elements");
      a.elementType.binaryType = static_cast<BinaryType>(raw);
      ReadAdditionalInfo(a.elementType);
    } else {
      const std::size_t lengthAt = in_.Offset();
      a.lengths.push_back(in_.I32("an array length"));
      if (a.lengths.back() < 0)
        ByteReader::Fail(lengthAt, "negative array length " + std::to_string(a.lengths.back()));
      if (type == RecordType::ArraySinglePrimitive) {
        a.elementType.binaryType = BinaryType::Primitive;
        ReadAdditionalInfo(a.elementType);
      } else {
        // These two kinds do not write an element type, so it is derived from the record kind.
        a.elementType.binaryType = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
      }
    }
    const std::uint64_t slots = a.SlotCount();
    // SlotCount stops multiplying once past 32 bits, so the product cannot wrap: 65536 x 65536
    // returns 4294967296 and is refused here.
    if (slots > kMaxSlots)
      ByteReader::Fail(at, "an array of " + std::to_string(slots) + " items is larger than any array can be");
    if (a.HasPrimitiveElements()) {
      const std::size_t size = PrimitiveSize(a.elementType.primitive);
      // Ten Int32 items need 40 bytes. Char and Decimal have no fixed size and count as 1 byte,
      // the least an item can take.
      if (slots * (size ? size : 1) > in_.Remaining())
        ByteReader::Fail(at, "an array of " + std::to_string(slots) + " " +
                                 PrimitiveTypeName(static_cast<std::uint8_t>(a.elementType.primitive)) +
                                 " items cannot fit in the " + std::to_string(in_.Remaining()) + " bytes left");
      for (std::uint64_t i = 0; i < slots; ++i) {
        Charge(sizeof(Value), in_.Offset());
        Value v;
        v.offset = in_.Offset();
        v.kind = Value::Kind::Primitive;
        v.primitive = ReadPrimitive(a.elementType.primitive);
        a.elements.push_back(std::move(v));
      }
      return a;
    }
    const bool stringsOnly = type == RecordType::ArraySingleString;
    // Counts slots, not elements: a string, a run of 3 nulls and another string fill 5 slots with
    // 3 elements. A length of 0 reads nothing.
    for (std::uint64_t filled = 0; filled < slots;) {
      Charge(sizeof(Value), in_.Offset());
      Value v = ReadValue(depth, slots - filled, stringsOnly);
      filled += v.kind == Value::Kind::Null ? static_cast<std::uint64_t>(v.nullCount) : 1;
      a.elements.push_back(std::move(v));
    }
    return a;
  }

  ByteReader in_;
  // Held by reference, so the Options object must live until Run returns.
  const Reader::Options& options_;
  std::size_t budget_;  // bytes of values that the rest of the decode may still take
  Document doc_;
  std::unordered_map<std::int32_t, std::size_t> ids_;        // object id -> where defined
  std::unordered_map<std::int32_t, std::size_t> libraries_;  // library id -> index
  // Keyed by the object id of the full class record that brought the metadata.
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassMetadata>> metadata_;
  std::vector<std::pair<std::int32_t, std::size_t>> references_;  // id, where referenced
};

}  // namespace

std::optional<Document> Reader::Read(std::span<const std::uint8_t> bytes, Error& error) {
  // The temporary Options lasts until the inner call returns, which is as long as the parser needs
  // it.
  return Read(bytes, error, Options{});
}

// error is written only on failure, so a caller should look at it only when the result is empty.
std::optional<Document> Reader::Read(std::span<const std::uint8_t> bytes, Error& error, const Options& options) {
  try {
    Parser parser(bytes, options);
    return parser.Run();
  } catch (const ReadFailure& failure) {
    error = failure.error;
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base class, to give a plain message. No stream position
    // is known here, so the offset is 0.
    error = Error{0, "out of memory"};
  } catch (const std::exception& e) {
    error = Error{0, e.what()};
  }
  return std::nullopt;
}

}  // namespace nrbf
