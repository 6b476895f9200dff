// libFuzzer target: the MS-NRBF reader and the save-file decoders on arbitrary bytes. A finding
// is a crash, a sanitizer report, a failure without a message, a broken round trip, or the two
// progress readers disagreeing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/SaveFormat.h"
#include "data/SaveFormatDirect.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// What the reader accepts, the writer writes, and that reads back to the same bytes.
void RoundTrip(const nrbf::Document& doc, const nrbf::Reader::Options& options) {
  nrbf::Error error;
  std::optional<std::vector<std::uint8_t>> bytes = nrbf::Writer::Write(doc, error);
  Check(bytes.has_value());
  std::optional<nrbf::Document> again = nrbf::Reader::Read(*bytes, error, options);
  Check(again.has_value());
  Check(nrbf::Writer::Write(*again, error) == bytes);
}

template <typename Record, typename Decode, typename Encode>
void SaveRoundTrip(const engine::Bytes& bytes, Decode decode, Encode encode) {
  std::string error;
  std::optional<Record> record = decode(bytes, error);
  if (!record) {
    Check(error.starts_with("at byte "));
    return;
  }
  std::optional<Record> back = decode(encode(*record), error);
  Check(back.has_value() && *back == *record);
}

// The entries that the file's list array holds (its non-null slots), or -1 when the bytes do not
// hold a list of the expected shape.
long HeldEntries(const nrbf::Document& doc) {
  const auto index = doc.Index();
  const auto resolve = [&index](const nrbf::Value* v) -> const nrbf::Object* {
    if (!v) return nullptr;
    if (v->kind == nrbf::Value::Kind::Object) return v->object.get();
    if (v->kind != nrbf::Value::Kind::Reference) return nullptr;
    const auto it = index.find(v->idRef);
    return it == index.end() ? nullptr : it->second;
  };
  const nrbf::Object* root = doc.Root();
  const nrbf::ClassObject* rootClass = root ? root->AsClass() : nullptr;
  const nrbf::Object* list = rootClass ? resolve(rootClass->Member("playerData")) : nullptr;
  const nrbf::ClassObject* listClass = list ? list->AsClass() : nullptr;
  const nrbf::Object* items = listClass ? resolve(listClass->Member("_items")) : nullptr;
  const nrbf::ArrayObject* slots = items ? items->AsArray() : nullptr;
  if (!slots) return -1;
  long held = 0;
  for (const nrbf::Value& v : slots->elements) held += v.kind != nrbf::Value::Kind::Null;
  return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  nrbf::Reader::Options options;
  nrbf::Error error;
  std::optional<nrbf::Document> doc = nrbf::Reader::Read(input, error, options);
  if (doc) {
    RoundTrip(*doc, options);
  } else {
    Check(!error.message.empty() && error.offset <= size);
  }

  // Records without member types, parsed with out-of-band types (every member an Int32).
  options.memberTypes = [](const nrbf::ClassMetadata& meta) -> std::optional<std::vector<nrbf::MemberType>> {
    if (meta.memberNames.size() % 2) return std::nullopt;
    return std::vector<nrbf::MemberType>(meta.memberNames.size(), nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32));
  };
  if (std::optional<nrbf::Document> typed = nrbf::Reader::Read(input, error, options)) RoundTrip(*typed, options);

  const engine::Bytes bytes(data, data + size);
  SaveRoundTrip<save::PlayerDataList>(bytes, save::DecodePlayerDataList, save::EncodePlayerDataList);
  // A decoded list holds exactly the entries that the file's array holds: a _size that says
  // fewer would drop won levels unnoticed.
  std::string listError;
  if (std::optional<save::PlayerDataList> list = save::DecodePlayerDataList(bytes, listError)) {
    nrbf::Error listDocError;
    std::optional<nrbf::Document> listDoc = nrbf::Reader::Read(input, listDocError);
    Check(listDoc.has_value() && HeldEntries(*listDoc) == long(list->playerData.size()));
  }
  SaveRoundTrip<save::PlayerStatus>(bytes, save::DecodePlayerStatus, save::EncodePlayerStatus);
  // The direct reader of progress files takes nothing that the record reader reads otherwise.
  if (std::optional<save::PlayerDataList> direct = save::DecodeListDirect(bytes)) {
    std::string recordError;
    std::optional<save::PlayerDataList> records = save::DecodePlayerDataListByRecords(bytes, recordError);
    Check(records.has_value() && *records == *direct);
    save::ProgressProblem(*direct);
  }
  std::string rootError;
  if (!save::RootClassName(bytes, rootError)) Check(!rootError.empty());
  return 0;
}
