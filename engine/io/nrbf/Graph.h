#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/io/nrbf/Types.h"

// The object graph of one binary remoting stream: class objects with ordered, typed members,
// arrays of a primitive type, strings, and the primitive and null values members hold. The reader
// produces a Graph; the writer takes one.
namespace engine::nrbf {

struct Object;

// A member's declared type, as a class record's member list carries it.
struct MemberType {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null; // for Primitive and PrimitiveArray
    std::string className;                         // for SystemClass and Class
    std::string library;                           // for Class: the full name of its library

    static MemberType OfPrimitive(PrimitiveType type);
    static MemberType OfPrimitiveArray(PrimitiveType element);
    static MemberType OfSystemClass(std::string name);
    static MemberType OfClass(std::string name, std::string library);
    static MemberType OfString();
    static MemberType OfObject();

    bool operator==(const MemberType&) const = default;
};

// A primitive value. Fixed-size types keep their little-endian payload in `bits` (so a float
// keeps its exact bit pattern, NaNs included); Char keeps its code point.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    uint64_t bits = 0;

    static Primitive Boolean(bool v) { return {PrimitiveType::Boolean, v ? 1u : 0u}; }
    static Primitive Byte(uint8_t v) { return {PrimitiveType::Byte, v}; }
    static Primitive Int32(int32_t v) { return {PrimitiveType::Int32, static_cast<uint32_t>(v)}; }
    static Primitive Int64(int64_t v) { return {PrimitiveType::Int64, static_cast<uint64_t>(v)}; }
    static Primitive Single(float v) {
        uint32_t b;
        std::memcpy(&b, &v, 4);
        return {PrimitiveType::Single, b};
    }
    static Primitive Double(double v) {
        uint64_t b;
        std::memcpy(&b, &v, 8);
        return {PrimitiveType::Double, b};
    }

    // A Boolean stored as any non-zero byte reads as true, as the runtime reads it.
    bool AsBoolean() const { return bits != 0; }
    uint8_t AsByte() const { return static_cast<uint8_t>(bits); }
    int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
    int64_t AsInt64() const { return static_cast<int64_t>(bits); }
    float AsSingle() const {
        uint32_t b = static_cast<uint32_t>(bits);
        float v;
        std::memcpy(&v, &b, 4);
        return v;
    }
    double AsDouble() const {
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }

    bool operator==(const Primitive&) const = default;
};

// What a member holds: null, a primitive, or an object of the graph (inline or referenced).
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    Primitive primitive;
    Object* object = nullptr;

    static Value Null() { return {}; }
    static Value Of(Primitive p) { return {Kind::Primitive, p, nullptr}; }
    static Value Of(Object* o) { return o ? Value{Kind::Object, {}, o} : Value{}; }

    bool IsNull() const { return kind == Kind::Null; }
    bool IsPrimitive(PrimitiveType t) const {
        return kind == Kind::Primitive && primitive.type == t;
    }
};

struct Member {
    std::string name;
    MemberType type;
    Value value;
};

struct ClassObject {
    std::string name;
    std::string library; // full library name; empty for a class of the runtime's own library
    std::vector<Member> members;
    bool valueType = false; // written inline where it is used (enumerations, structs)

    const Member* Find(std::string_view memberName) const;
};

// An array of one primitive type. `data` holds the elements as the stream does: little-endian,
// the last index varying fastest. Shared so that a caller can hand in or take out a large block
// of bytes without copying it.
struct ArrayObject {
    PrimitiveType elementType = PrimitiveType::Byte;
    std::vector<int32_t> lengths;
    std::shared_ptr<std::vector<uint8_t>> data;

    // The product of the lengths (saturating; 0 when a length is 0 or negative).
    uint64_t ElementCount() const;
};

struct StringObject {
    std::string text;
};

struct Object {
    int32_t id = 0; // the id the stream gave it; the writer numbers objects itself
    std::variant<ClassObject, ArrayObject, StringObject> body;

    ClassObject* AsClass() { return std::get_if<ClassObject>(&body); }
    const ClassObject* AsClass() const { return std::get_if<ClassObject>(&body); }
    ArrayObject* AsArray() { return std::get_if<ArrayObject>(&body); }
    const ArrayObject* AsArray() const { return std::get_if<ArrayObject>(&body); }
    StringObject* AsString() { return std::get_if<StringObject>(&body); }
    const StringObject* AsString() const { return std::get_if<StringObject>(&body); }
};

// Owns every object; values point into it, so references (cycles included) need no ownership.
class Graph {
  public:
    Graph() = default;
    Graph(Graph&&) = default;
    Graph& operator=(Graph&&) = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    Object* Add(ClassObject body, int32_t id = 0);
    Object* Add(ArrayObject body, int32_t id = 0);
    Object* Add(StringObject body, int32_t id = 0);

    // By the id the stream gave; nullptr for an id no object has.
    Object* Find(int32_t id) const;
    size_t Size() const { return objects_.size(); }

    Object* root = nullptr;

  private:
    Object* Insert(std::unique_ptr<Object> object);

    std::vector<std::unique_ptr<Object>> objects_;
    std::unordered_map<int32_t, Object*> byId_;
};

} // namespace engine::nrbf
