// Writes a Document as an MS-NRBF stream, record for record as the document describes it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/nrbf/Document.h"
#include "platform/nrbf/Error.h"

namespace nrbf {

class Writer {
 public:
  // The stream's bytes. Each library is written just before the first record that names it;
  // nulls are written as ObjectNull (1 slot), ObjectNullMultiple256 (2..255) or
  // ObjectNullMultiple. An inconsistent document (a value that does not fit its member's type,
  // a ClassWithId without matching earlier metadata, an unknown library, a duplicate id, a
  // wrong element count) gives nullopt and `error`, whose offset is where writing stopped.
  static std::optional<std::vector<std::uint8_t>> Write(const Document& doc, Error& error);
};

}  // namespace nrbf
