// A whole MS-NRBF stream as records: the header, the libraries and the object records.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/nrbf/Object.h"

namespace nrbf {

// A BinaryLibrary record.
struct Library {
  std::int32_t id = 0;
  std::string name;
};

struct Document {
  std::int32_t rootId = 1;
  std::int32_t headerId = -1;
  std::int32_t majorVersion = 1;
  std::int32_t minorVersion = 0;
  // In stream order. A writer puts each one just before the first record that names it.
  std::vector<Library> libraries;
  // The records at the top level, in stream order; each may hold objects written in place.
  std::vector<Object> objects;

  const Library* FindLibrary(std::int32_t id) const;
  // Every object record by id, those written in place included. The pointers stay valid while
  // the document is not changed.
  std::map<std::int32_t, const Object*> Index() const;
  // The root object, or nullptr.
  const Object* Root() const;
};

}  // namespace nrbf
