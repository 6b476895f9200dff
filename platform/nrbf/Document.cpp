// Lookups over a document's records.
#include "platform/nrbf/Document.h"

namespace nrbf {

namespace {
// Iterative walk: in-place nesting is bounded by the reader, but a built document need not be.
void AddAll(const Object& top, std::map<std::int32_t, const Object*>& index) {
  std::vector<const Object*> pending{&top};
  while (!pending.empty()) {
    const Object* object = pending.back();
    pending.pop_back();
    // emplace keeps the first object met for an id; a later duplicate does not replace it.
    index.emplace(object->Id(), object);
    const std::vector<Value>* values = nullptr;
    if (const ClassObject* c = object->AsClass()) values = &c->values;
    if (const ArrayObject* a = object->AsArray()) values = &a->elements;
    // Strings hold no nested values.
    if (!values) continue;
    for (const Value& v : *values)
      if (v.kind == Value::Kind::Object && v.object) pending.push_back(v.object.get());
  }
}
}  // namespace

const Library* Document::FindLibrary(std::int32_t id) const {
  for (const Library& library : libraries)
    if (library.id == id) return &library;
  return nullptr;
}

std::map<std::int32_t, const Object*> Document::Index() const {
  std::map<std::int32_t, const Object*> index;
  // Top-level objects are walked in stream order, so of two objects with one id, the one under the
  // earlier top-level record is kept.
  for (const Object& object : objects) AddAll(object, index);
  return index;
}

const Object* Document::Root() const {
  // The top level is scanned first, so the index is built only when the root is written inside
  // another object or is missing altogether.
  for (const Object& object : objects)
    if (object.Id() == rootId) return &object;
  auto index = Index();
  auto it = index.find(rootId);
  return it == index.end() ? nullptr : it->second;
}

}  // namespace nrbf
