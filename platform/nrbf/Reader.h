// Reads an MS-NRBF stream into a Document. The bytes are untrusted: every length is checked
// against the bytes left, nothing is reserved ahead of what has been read, the memory of the
// whole decode is bounded by the stream's size, nesting is bounded, ids and references are
// checked, and every fault comes back as an Error naming the byte; nothing throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/nrbf/Document.h"
#include "platform/nrbf/Error.h"

namespace nrbf {

class Reader {
 public:
  struct Options {
    int maxDepth = 64;  // object records nested in place (the top level is depth 1)
    // The memory that the whole decode may take: a base plus so much per byte of the stream
    // (every value costs at least one byte of input, so honest streams stay far below it).
    std::size_t memoryBase = 64 * 1024;
    std::size_t memoryPerByte = 128;
    // Out-of-band member types for a class record that carries none (ClassWithMembers,
    // SystemClassWithMembers): without them such a record's values must all be records, but
    // a writer that knows the class writes primitive members raw. Return nullopt if unknown.
    std::function<std::optional<std::vector<MemberType>>(const ClassMetadata&)> memberTypes;
  };

  // The whole stream, from the header to MessageEnd with nothing after it; nullopt and
  // `error` on any fault.
  static std::optional<Document> Read(std::span<const std::uint8_t> bytes, Error& error);
  static std::optional<Document> Read(std::span<const std::uint8_t> bytes, Error& error, const Options& options);
};

}  // namespace nrbf
