/*
 * Builds the member types that class records declare and stores a graph's objects: each Add
 * overload wraps its body in an Object and hands it to Insert, which takes ownership and indexes
 * it by id for Graph::Find.
 */
#include "engine/io/nrbf/Graph.h"

namespace engine::nrbf {

MemberType MemberType::OfPrimitive(PrimitiveType type) {
    MemberType t;
    t.kind = BinaryType::Primitive;
    t.primitive = type;
    return t;
}

MemberType MemberType::OfPrimitiveArray(PrimitiveType element) {
    MemberType t;
    t.kind = BinaryType::PrimitiveArray;
    t.primitive = element;
    return t;
}

MemberType MemberType::OfSystemClass(std::string name) {
    MemberType t;
    t.kind = BinaryType::SystemClass;
    t.className = std::move(name);
    return t;
}

MemberType MemberType::OfClass(std::string name, std::string library) {
    MemberType t;
    t.kind = BinaryType::Class;
    t.className = std::move(name);
    t.library = std::move(library);
    return t;
}

MemberType MemberType::OfString() {
    MemberType t;
    t.kind = BinaryType::String;
    return t;
}

MemberType MemberType::OfObject() {
    return MemberType{};
}

const Member* ClassObject::Find(std::string_view memberName) const {
    // The result points into `members`, so adding or removing members can leave it dangling.
    for (const Member& m : members)
        if (m.name == memberName) return &m;
    return nullptr;
}

uint64_t ArrayObject::ElementCount() const {
    // With no lengths at all the count stays 1.
    uint64_t n = 1;
    for (int32_t len : lengths) {
        if (len <= 0) return 0;
        uint64_t l = static_cast<uint64_t>(len);
        // Dividing first keeps the product from wrapping: for four lengths of 65536, n reaches
        // 2^48, above UINT64_MAX / 65536 = 2^48 - 1, so it saturates.
        n = n > UINT64_MAX / l ? UINT64_MAX : n * l;
    }
    return n;
}

Object* Graph::Add(ClassObject body, int32_t id) {
    return Insert(std::make_unique<Object>(Object{id, std::move(body)}));
}

Object* Graph::Add(ArrayObject body, int32_t id) {
    return Insert(std::make_unique<Object>(Object{id, std::move(body)}));
}

Object* Graph::Add(StringObject body, int32_t id) {
    return Insert(std::make_unique<Object>(Object{id, std::move(body)}));
}

Object* Graph::Insert(std::unique_ptr<Object> object) {
    Object* raw = object.get();
    objects_.push_back(std::move(object));
    // Id 0 means unnumbered: owned but not findable. On a duplicate id, emplace keeps the first
    // object.
    if (raw->id != 0) byId_.emplace(raw->id, raw);
    return raw;
}

Object* Graph::Find(int32_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

} // namespace engine::nrbf
