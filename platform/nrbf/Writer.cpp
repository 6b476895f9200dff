// The MS-NRBF record writer.
#include "platform/nrbf/Writer.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/nrbf/ByteWriter.h"

namespace nrbf {

namespace {

// Serialises a Document into bytes in one forward pass. Write creates an Emitter, whose Run puts
// out the header, the top-level objects with the libraries they need, the remaining libraries and
// the end marker. WriteObject and WriteValue call each other for nested objects, while the ids,
// libraries and metadata recorded so far decide what a later record may claim or name. Checks are
// interleaved with output, so a fault can leave a partly filled buffer; Write then returns an
// Error and no bytes.
constexpr int kMaxDepth = 64;
// The largest signed 32-bit value, 2147483647.
constexpr std::uint64_t kMaxSlots = 0x7FFFFFFF;

// Not derived from std::exception, so Write needs a separate handler for it.
struct WriteFailure {
  std::string message;
};

[[noreturn]] void Fail(std::string message) { throw WriteFailure{std::move(message)}; }

class Emitter {
 public:
  explicit Emitter(const Document& doc) : doc_(doc) {}

  // Returns a reference to the emitter's own buffer, which Write moves from; call it once per
  // Emitter.
  std::vector<std::uint8_t>& Run() {
    out_.U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    out_.I32(doc_.rootId);
    out_.I32(doc_.headerId);
    out_.I32(doc_.majorVersion);
    out_.I32(doc_.minorVersion);
    for (const Object& object : doc_.objects) WriteObject(object, 1);
    // Picks up libraries that no object needed; those already written are skipped.
    for (const Library& library : doc_.libraries) NeedLibrary(library.id);
    out_.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    return out_.Bytes();
  }

  // After a failure this is the count of bytes produced so far, a position in the output and not
  // in any source stream.
  std::size_t Offset() { return out_.Bytes().size(); }

 private:
  // Puts out a whole library record, so it must be called before the first byte of the record that
  // names the library, otherwise it would land in the middle of that record.
  void NeedLibrary(std::int32_t id) {
    if (written_libraries_.count(id)) return;
    const Library* library = doc_.FindLibrary(id);
    if (!library) Fail("library id " + std::to_string(id) + " is not in the document");
    out_.U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    out_.I32(library->id);
    out_.String(library->name);
    written_libraries_.insert(id);
  }

  void NeedLibraryOf(const MemberType& type) {
    if (type.binaryType == BinaryType::Class) NeedLibrary(type.libraryId);
  }

  // Strings, classes and arrays share one id space, and negative ids are accepted.
  void ClaimId(std::int32_t id) {
    if (id == 0) Fail("object id 0 is not allowed");
    if (!ids_.insert(id).second) Fail("object id " + std::to_string(id) + " is used twice");
  }

  void WriteObject(const Object& object, int depth) {
    // Top-level objects have depth 1, so 64 levels pass and the 65th fails, which also bounds the
    // recursion.
    if (depth > kMaxDepth) Fail("objects nested in place deeper than " + std::to_string(kMaxDepth));
    if (const ClassObject* c = object.AsClass()) return WriteClass(*c, depth);
    if (const ArrayObject* a = object.AsArray()) return WriteArray(*a, depth);
    const StringObject& s = *object.AsString();
    ClaimId(s.objectId);
    out_.U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    out_.I32(s.objectId);
    out_.String(s.value);
  }

  void WriteTypeInfo(const MemberType& type) {
    switch (type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        // The check comes before the cast value is written, so a type that cannot be stored raw
        // never reaches the stream.
        if (!IsValuePrimitive(static_cast<std::uint8_t>(type.primitive)))
          Fail("PrimitiveType " + std::to_string(static_cast<int>(type.primitive)) + " is not a value type");
        out_.U8(static_cast<std::uint8_t>(type.primitive));
        break;
      case BinaryType::SystemClass:
        out_.String(type.className);
        break;
      case BinaryType::Class:
        out_.String(type.className);
        out_.I32(type.libraryId);
        break;
      default:
        break;
    }
  }

  void WriteClass(const ClassObject& c, int depth) {
    if (!c.metadata) Fail("class object " + std::to_string(c.objectId) + " has no metadata");
    const ClassMetadata& meta = *c.metadata;
    ClaimId(c.objectId);
    if (c.metadataId) {
      auto it = metadata_.find(*c.metadataId);
      // The short form carries no member layout, so the named record must already be written and
      // its metadata must compare equal. Its libraries need no call here because that earlier
      // record brought them in.
      if (it == metadata_.end() || !(*it->second == meta))
        Fail("ClassWithId " + std::to_string(c.objectId) + " names metadata id " + std::to_string(*c.metadataId) +
             ", which no earlier record of the same class has");
      out_.U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
      out_.I32(c.objectId);
      out_.I32(*c.metadataId);
    } else {
      if (meta.libraryId) NeedLibrary(*meta.libraryId);
      if (meta.memberTypes && meta.memberTypes->size() != meta.memberNames.size())
        Fail("class " + meta.name + " has " + std::to_string(meta.memberNames.size()) + " member names but " +
             std::to_string(meta.memberTypes->size()) + " member types");
      // Types may be known yet absent from the stream; they then choose the record kind without
      // types but still steer how the values are written below.
      const bool withTypes = meta.memberTypes && meta.typesInStream;
      if (withTypes)
        for (const MemberType& t : *meta.memberTypes) NeedLibraryOf(t);
      RecordType type = withTypes
                            ? (meta.libraryId ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes)
                            : (meta.libraryId ? RecordType::ClassWithMembers : RecordType::SystemClassWithMembers);
      out_.U8(static_cast<std::uint8_t>(type));
      out_.I32(c.objectId);
      out_.String(meta.name);
      out_.I32(static_cast<std::int32_t>(meta.memberNames.size()));
      for (const std::string& name : meta.memberNames) out_.String(name);
      if (withTypes) {
        // The layout is all type bytes first, then all the extra details, hence two loops. For
        // members of kind Primitive and SystemClass that gives two type bytes, then one primitive
        // code, then one class name.
        for (const MemberType& t : *meta.memberTypes) out_.U8(static_cast<std::uint8_t>(t.binaryType));
        for (const MemberType& t : *meta.memberTypes) WriteTypeInfo(t);
      }
      if (meta.libraryId) out_.I32(*meta.libraryId);
      // Registered before the values are written, so an object nested in this one can already use
      // this id as its metadata id.
      metadata_.emplace(c.objectId, c.metadata);
    }
    if (c.values.size() != meta.memberNames.size())
      Fail("class " + meta.name + " has " + std::to_string(meta.memberNames.size()) + " members but " +
           std::to_string(c.values.size()) + " values");
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      // A member declared primitive is written without any record byte, even if its type is not in
      // the stream; a reader then has to get the type from elsewhere.
      if (meta.memberTypes && (*meta.memberTypes)[i].binaryType == BinaryType::Primitive)
        WriteRawPrimitive(c.values[i], (*meta.memberTypes)[i].primitive, meta.memberNames[i]);
      else
        WriteValue(c.values[i], false, depth);
    }
  }

  void WriteArray(const ArrayObject& a, int depth) {
    ClaimId(a.objectId);
    const std::uint64_t slots = a.SlotCount();
    bool badLength = a.lengths.empty() || slots > kMaxSlots;
    for (std::int32_t length : a.lengths) badLength = badLength || length < 0;
    if (badLength) Fail("array " + std::to_string(a.objectId) + " has a bad shape");
    if (a.record == RecordType::BinaryArray) {
      NeedLibraryOf(a.elementType);
      // One lower bound per dimension for array types that have them, none for the others.
      if (a.lowerBounds.size() != (HasLowerBounds(a.arrayType) ? a.lengths.size() : 0))
        Fail("array " + std::to_string(a.objectId) + " has lower bounds that do not fit its shape");
      out_.U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
      out_.I32(a.objectId);
      out_.U8(static_cast<std::uint8_t>(a.arrayType));
      out_.I32(static_cast<std::int32_t>(a.lengths.size()));
      for (std::int32_t length : a.lengths) out_.I32(length);
      for (std::int32_t bound : a.lowerBounds) out_.I32(bound);
      out_.U8(static_cast<std::uint8_t>(a.elementType.binaryType));
      WriteTypeInfo(a.elementType);
    } else {
      const bool primitive = a.record == RecordType::ArraySinglePrimitive;
      // The single-array records hold one length and no dimension count, and the primitive kind
      // must agree with the element type.
      if (a.lengths.size() != 1 || (a.record != RecordType::ArraySingleObject &&
                                    a.record != RecordType::ArraySingleString && !primitive) ||
          primitive != a.HasPrimitiveElements())
        Fail("array " + std::to_string(a.objectId) + " does not fit its record kind");
      out_.U8(static_cast<std::uint8_t>(a.record));
      out_.I32(a.objectId);
      out_.I32(a.lengths[0]);
      if (primitive) WriteTypeInfo(a.elementType);
    }
    // Primitive items follow one another with no record bytes, so a run of nulls cannot stand in
    // for slots and the item count must equal the slot count.
    if (a.HasPrimitiveElements()) {
      if (a.elements.size() != slots) Fail("array " + std::to_string(a.objectId) + " has the wrong number of items");
      for (const Value& v : a.elements) WriteRawPrimitive(v, a.elementType.primitive, "an array item");
      return;
    }
    std::uint64_t filled = 0;
    for (const Value& v : a.elements) {
      // A null run counts for as many slots as it covers: a value, a run of 3 and a value fill 1 +
      // 3 + 1 = 5 slots. A count below 1 is added as 1 here, but WriteValue rejects it straight
      // after.
      filled += v.kind == Value::Kind::Null && v.nullCount > 0 ? static_cast<std::uint64_t>(v.nullCount) : 1;
      WriteValue(v, true, depth);
    }
    if (filled != slots) Fail("array " + std::to_string(a.objectId) + " has the wrong number of items");
  }

  void WriteRawPrimitive(const Value& v, PrimitiveType type, const std::string& what) {
    // No type tag accompanies a raw value, so a mismatch would make a reader misread everything
    // behind it.
    if (v.kind != Value::Kind::Primitive || v.primitive.type != type)
      Fail(what + " must be a primitive of type " + PrimitiveTypeName(static_cast<std::uint8_t>(type)));
    WritePrimitive(v.primitive);
  }

  void WritePrimitive(const Primitive& p) {
    if (p.type == PrimitiveType::Char) {
      // Surrogates, 0xD800 to 0xDFFF, have no valid UTF-8 form.
      if (p.bits > 0x10FFFF || (p.bits >= 0xD800 && p.bits <= 0xDFFF)) Fail("a Char value is not a code point");
      out_.Utf8Char(static_cast<char32_t>(p.bits));
    } else if (p.type == PrimitiveType::Decimal) {
      out_.String(p.text);
    } else {
      out_.Fixed(p.bits, PrimitiveSize(p.type));
    }
  }

  void WriteValue(const Value& v, bool inArray, int depth) {
    switch (v.kind) {
      case Value::Kind::Null:
        // A class member is exactly one slot, so only arrays may hold longer runs.
        if (v.nullCount < 1 || (v.nullCount > 1 && !inArray)) Fail("a run of nulls outside an array");
        if (v.nullCount == 1) {
          out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (v.nullCount <= 255) {
          // The count takes one byte here, so a run of 255 still fits, while 256 needs the 32-bit
          // form below.
          out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
          out_.U8(static_cast<std::uint8_t>(v.nullCount));
        } else {
          out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
          out_.I32(v.nullCount);
        }
        break;
      case Value::Kind::Primitive:
        if (!IsValuePrimitive(static_cast<std::uint8_t>(v.primitive.type))) Fail("a primitive of no value type");
        out_.U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
        out_.U8(static_cast<std::uint8_t>(v.primitive.type));
        WritePrimitive(v.primitive);
        break;
      case Value::Kind::Reference:
        out_.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
        // The target may be written later in the stream, so ids_ cannot settle here whether it
        // exists.
        out_.I32(v.idRef);
        break;
      case Value::Kind::Object:
        // A moved-from Value keeps its Object kind but has lost its pointer, and ends up here.
        if (!v.object) Fail("an in-place value without its object");
        WriteObject(*v.object, depth + 1);
        break;
    }
  }

  // Held by reference, so the document must outlive the emitter.
  const Document& doc_;
  ByteWriter out_;
  std::set<std::int32_t> written_libraries_;
  std::set<std::int32_t> ids_;
  // Keyed by the object id of the class record that spelled out its layout; records written in the
  // short form are not added.
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassMetadata>> metadata_;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> Writer::Write(const Document& doc, Error& error) {
  // Declared outside the try block so that the handlers can still ask it for the offset.
  Emitter emitter(doc);
  try {
    return std::move(emitter.Run());
  } catch (const WriteFailure& failure) {
    error = Error{emitter.Offset(), failure.message};
  } catch (const std::exception& e) {
    error = Error{emitter.Offset(), e.what()};
  }
  return std::nullopt;
}

}  // namespace nrbf
