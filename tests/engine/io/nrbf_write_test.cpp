/*
 * Pins down what Write makes of an object graph: the exact bytes for one small graph, equal values
 * after a trip through Read for a graph of many value kinds, and refusal of graphs it cannot
 * express. Graphs are filled through Add, whose returned pointers link members to objects, and the
 * root is set last, except where its absence is the case. The hand-spelled stream catches a
 * mistake that Write and Read might share; the round trip covers a wider range of values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "tests/engine/io/NrbfStreamBuilder.h"

using namespace engine::nrbf;

namespace {

// Array objects hold their data through a shared pointer. Elements wider than a byte have to be
// spelled out in little-endian order by the caller.
std::shared_ptr<std::vector<uint8_t>> Bytes(std::vector<uint8_t> v) {
    return std::make_shared<std::vector<uint8_t>>(std::move(v));
}

// An enum is a class object with a single Int32 member, value__, and the last flag set. That flag
// marks a value type, which is written inline in its holder. Two calls make two objects, so two
// values of one enum get two ids.
Object* AddEnum(Graph& g, const std::string& name, const std::string& lib, int32_t v) {
    ClassObject c{name,
                  lib,
                  {{"value__", MemberType::OfPrimitive(PrimitiveType::Int32),
                    Value::Of(Primitive::Int32(v))}},
                  true};
    return g.Add(std::move(c));
}

} // namespace

// The layout the runtime's formatter produces: root 1, the library next, ids handed out in member
// order (strings inline, value types inline with a negated id, arrays queued after the root),
// a second value of the same class as ClassWithId, a shared array referenced twice.
TEST(NrbfWriter, LaysOutTheStreamAsTheRuntimeFormatterDoes) {
    Graph g;
    // The order of Add differs from the ids expected below: slots is added second but gets id 7,
    // and the root is added last but gets 1. Ids have to come from the walk over the members.
    Object* cells = g.Add(ArrayObject{PrimitiveType::Byte, {2, 2}, Bytes({1, 2, 3, 4})});
    Object* slots = g.Add(ArrayObject{PrimitiveType::Byte, {3}, Bytes({9, 8, 7})});
    ClassObject root{"Sample", "Lib", {}, false};
    root.members = {
        {"count", MemberType::OfPrimitive(PrimitiveType::Int32), Value::Of(Primitive::Int32(7))},
        {"cells", MemberType::OfSystemClass("System.Byte[,]"), Value::Of(cells)},
        {"name", MemberType::OfString(), Value::Of(g.Add(StringObject{"hi"}))},
        {"mode", MemberType::OfClass("Mode", "Lib"), Value::Of(AddEnum(g, "Mode", "Lib", 2))},
        {"mode2", MemberType::OfClass("Mode", "Lib"), Value::Of(AddEnum(g, "Mode", "Lib", 1))},
        {"slots", MemberType::OfPrimitiveArray(PrimitiveType::Byte), Value::Of(slots)},
        {"again", MemberType::OfPrimitiveArray(PrimitiveType::Byte), Value::Of(slots)},
        {"none", MemberType::OfObject(), Value::Null()},
        {"boxed", MemberType::OfObject(), Value::Of(Primitive::Int32(5))},
    };
    g.root = g.Add(std::move(root));

    NrbfStreamBuilder e;
    // Ids 1 and 2 are taken by the root and the library, so the first member that needs an id gets
    // 3.
    e.Header(1).Library(2, "Lib");
    e.U8(5).I32(1).Str("Sample").I32(9);
    for (auto n : {"count", "cells", "name", "mode", "mode2", "slots", "again", "none", "boxed"})
        e.Str(n);
    // One type code per member, in member order: 0 primitive, 3 system class, 1 string, 4 library
    // class, 7 primitive array, 2 object.
    e.Raw({0, 3, 1, 4, 4, 7, 7, 2, 2});
    // Details follow only for the types that need them: 8 (Int32) for count, the class name for
    // cells, name and library id for both enums, 2 (Byte) for slots and again. String and object
    // members add nothing.
    e.U8(8).Str("System.Byte[,]").Str("Mode").I32(2).Str("Mode").I32(2).U8(2).U8(2);
    e.I32(2);
    e.I32(7);                                                                    // count
    // Only a reference goes here; the array's own record comes after the root's last member.
    e.U8(9).I32(3);                                                              // cells
    e.U8(6).I32(4).Str("hi");                                                    // name
    // As the first Mode in the stream, this record carries the layout: one member, its name, its
    // type Int32 and library 2. The value 2 comes last.
    e.U8(5).I32(-5).Str("Mode").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(2); // mode
    // The second Mode has its own id, -6, and names -5 as the source of its layout, so only the
    // value 1 follows.
    e.U8(1).I32(-6).I32(-5).I32(1);                                              // mode2
    e.U8(9).I32(7).U8(9).I32(7);                                                 // slots, again
    e.U8(10);                                                                    // none
    // In an object member the primitive needs a record and a type code of its own, while count
    // above is just its four bytes.
    e.U8(8).U8(8).I32(5);                                                        // boxed
    // Queued arrays follow in id order. With two dimensions, cells takes the general record:
    // rectangular, rank 2, lengths 2 and 2, then the element type and 4 data bytes.
    e.U8(7).I32(3).U8(2).I32(2).I32(2).I32(2).U8(0).U8(2).Raw({1, 2, 3, 4});
    // A one-dimensional primitive array takes a shorter record with a single length, here 3.
    e.U8(15).I32(7).I32(3).U8(2).Raw({9, 8, 7});
    e.End();

    std::vector<uint8_t> out;
    std::string why;
    ASSERT_TRUE(Write(g, out, &why)) << why;
    EXPECT_EQ(out, e.bytes);
}

TEST(NrbfWriter, RoundTripsEveryValueKind) {
    Graph g;
    // The 60 bytes all differ: index 37 gives 259, stored as 3, and no value repeats, so a moved
    // or swapped element shows.
    std::vector<uint8_t> cube(3 * 4 * 5);
    for (size_t i = 0; i < cube.size(); ++i) cube[i] = static_cast<uint8_t>(i * 7);
    Object* grid = g.Add(ArrayObject{PrimitiveType::Byte, {3, 4, 5}, Bytes(cube)});
    Object* ints = g.Add(
        ArrayObject{PrimitiveType::Int32, {2, 1}, Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})});
    // Length 0 must come back as a real, empty array, unlike the member "nothing", which is null.
    Object* empty = g.Add(ArrayObject{PrimitiveType::Byte, {0}, Bytes({})});
    ClassObject child{"Child", "Other, Version=2.0.0.0", {}, false};
    ClassObject root{"Root", "Lib", {}, false};
    // Added without members because the root it refers to does not exist yet. They are filled in
    // later through childObject, so that pointer has to stay valid across further calls to Add.
    Object* childObject = g.Add(std::move(child));

    // A NaN with extra payload bits. Its check has to compare bits, since a NaN never equals
    // itself as a float.
    uint32_t nanBits = 0x7FC01234;
    float nan;
    std::memcpy(&nan, &nanBits, 4);
    // Takes raw bits, so SByte 0x80 means -128 and Int16 0x8001 means -32767.
    auto prim = [](PrimitiveType t, uint64_t bits) { return Value::Of(Primitive{t, bits}); };
    root.members = {
        {"b", MemberType::OfPrimitive(PrimitiveType::Boolean), Value::Of(Primitive::Boolean(true))},
        {"u8", MemberType::OfPrimitive(PrimitiveType::Byte), Value::Of(Primitive::Byte(200))},
        {"i8", MemberType::OfPrimitive(PrimitiveType::SByte), prim(PrimitiveType::SByte, 0x80)},
        {"i16", MemberType::OfPrimitive(PrimitiveType::Int16), prim(PrimitiveType::Int16, 0x8001)},
        {"u16", MemberType::OfPrimitive(PrimitiveType::UInt16),
         prim(PrimitiveType::UInt16, 0xFFFE)},
        {"i32", MemberType::OfPrimitive(PrimitiveType::Int32),
         Value::Of(Primitive::Int32(INT32_MIN))},
        {"u32", MemberType::OfPrimitive(PrimitiveType::UInt32),
         prim(PrimitiveType::UInt32, 0xDEADBEEF)},
        {"i64", MemberType::OfPrimitive(PrimitiveType::Int64), Value::Of(Primitive::Int64(-2))},
        {"u64", MemberType::OfPrimitive(PrimitiveType::UInt64), prim(PrimitiveType::UInt64, ~0ull)},
        {"nan", MemberType::OfPrimitive(PrimitiveType::Single), Value::Of(Primitive::Single(nan))},
        {"negZero", MemberType::OfPrimitive(PrimitiveType::Single),
         Value::Of(Primitive::Single(-0.0f))},
        {"d", MemberType::OfPrimitive(PrimitiveType::Double), Value::Of(Primitive::Double(1e300))},
        {"ch", MemberType::OfPrimitive(PrimitiveType::Char), prim(PrimitiveType::Char, 0x1F600)},
        {"span", MemberType::OfPrimitive(PrimitiveType::TimeSpan),
         prim(PrimitiveType::TimeSpan, 12345)},
        {"when", MemberType::OfPrimitive(PrimitiveType::DateTime),
         prim(PrimitiveType::DateTime, 1ull << 62)},
        {"grid", MemberType::OfSystemClass("System.Byte[,,]"), Value::Of(grid)},
        {"ints", MemberType::OfSystemClass("System.Int32[,]"), Value::Of(ints)},
        {"empty", MemberType::OfPrimitiveArray(PrimitiveType::Byte), Value::Of(empty)},
        {"text", MemberType::OfString(), Value::Of(g.Add(StringObject{"grüße"}))},
        {"child", MemberType::OfClass("Child", "Other, Version=2.0.0.0"), Value::Of(childObject)},
        {"nothing", MemberType::OfPrimitiveArray(PrimitiveType::Byte), Value::Null()},
        {"boxedChar", MemberType::OfObject(), prim(PrimitiveType::Char, 'x')},
    };
    Object* rootObject = g.Add(std::move(root));
    // The child points back at the root: a cycle, which references allow.
    childObject->AsClass()->members = {
        {"parent", MemberType::OfClass("Root", "Lib"), Value::Of(rootObject)}};
    g.root = rootObject;

    std::vector<uint8_t> out;
    std::string why;
    ASSERT_TRUE(Write(g, out, &why)) << why;
    std::optional<Graph> back = Read(out, {}, &why);
    ASSERT_TRUE(back) << why;

    const ClassObject* r = back->root->AsClass();
    ASSERT_TRUE(r);
    EXPECT_EQ(back->root->id, 1);
    EXPECT_EQ(r->name, "Root");
    EXPECT_EQ(r->library, "Lib");
    const ClassObject& original = *rootObject->AsClass();
    ASSERT_EQ(r->members.size(), original.members.size());
    // Object members are compared here only by name, type and kind, because the two graphs hold
    // different pointers; the contents of the arrays, text and child are checked after the loop.
    for (size_t i = 0; i < r->members.size(); ++i) {
        const Member& a = original.members[i];
        const Member& b = r->members[i];
        SCOPED_TRACE(a.name);
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.type, a.type);
        EXPECT_EQ(b.value.kind, a.value.kind);
        if (a.value.kind == Value::Kind::Primitive) {
            EXPECT_EQ(b.value.primitive, a.value.primitive);
        }
    }
    auto arrayOf = [&](const char* name) { return r->Find(name)->value.object->AsArray(); };
    EXPECT_EQ(arrayOf("grid")->lengths, (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(*arrayOf("grid")->data, cube);
    EXPECT_EQ(arrayOf("ints")->elementType, PrimitiveType::Int32);
    EXPECT_EQ(arrayOf("ints")->lengths, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(*arrayOf("ints")->data, *ints->AsArray()->data);
    EXPECT_TRUE(arrayOf("empty")->data->empty());
    EXPECT_EQ(r->Find("text")->value.object->AsString()->text, "grüße");
    const ClassObject* c = r->Find("child")->value.object->AsClass();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->library, "Other, Version=2.0.0.0");
    // Pointer equality shows that the cycle closes on the root itself and not on a second copy of
    // it.
    EXPECT_EQ(c->members.at(0).value.object, back->root);
    EXPECT_TRUE(std::isnan(r->Find("nan")->value.primitive.AsSingle()));
}

TEST(NrbfWriter, RefusesGraphsItCannotWriteAndLeavesTheOutputAlone) {
    struct Case {
        const char* what;
        // Gets the graph for extra objects and the root class before it is added. An empty
        // function leaves the graph without a root.
        std::function<void(Graph&, ClassObject&)> build;
    };
    const std::vector<Case> cases = {
        {"no root", nullptr},
        {"primitive of the wrong type",
         [](Graph&, ClassObject& c) {
             // Both types are four bytes wide, so only the type carried by the primitive reveals
             // the mismatch.
             c.members.push_back({"x", MemberType::OfPrimitive(PrimitiveType::Single),
                                  Value::Of(Primitive::Int32(1))});
         }},
        {"null primitive",
         [](Graph&, ClassObject& c) {
             c.members.push_back(
                 {"x", MemberType::OfPrimitive(PrimitiveType::Int32), Value::Null()});
         }},
        {"array shorter than its lengths",
         [](Graph& g, ClassObject& c) {
             // Lengths 2 x 2 call for 4 bytes, but there are 3.
             Object* a = g.Add(ArrayObject{PrimitiveType::Byte, {2, 2}, Bytes({1, 2, 3})});
             c.members.push_back({"a", MemberType::OfObject(), Value::Of(a)});
         }},
        {"array of Int32 sized as bytes",
         [](Graph& g, ClassObject& c) {
             // Two Int32 elements need 8 bytes; the 2 given would fit only if elements were
             // counted as bytes.
             Object* a = g.Add(ArrayObject{PrimitiveType::Int32, {2}, Bytes({1, 2})});
             c.members.push_back({"a", MemberType::OfObject(), Value::Of(a)});
         }},
        {"array without dimensions",
         [](Graph& g, ClassObject& c) {
             // An empty list of lengths is refused, while the single length 0 in the round trip is
             // valid.
             Object* a = g.Add(ArrayObject{PrimitiveType::Byte, {}, Bytes({})});
             c.members.push_back({"a", MemberType::OfObject(), Value::Of(a)});
         }},
        {"class member without a library",
         [](Graph&, ClassObject& c) {
             // The value is null, so the refusal has to come from the declared type alone.
             c.members.push_back({"m", MemberType::OfClass("Mode", ""), Value::Null()});
         }},
        {"value type that contains itself",
         [](Graph& g, ClassObject& c) {
             // Value types are written inline, so one that holds itself would never end. The
             // parent cycle in the round trip is fine because it goes through a reference.
             Object* v = g.Add(ClassObject{"Loop", "Lib", {}, true});
             v->AsClass()->members.push_back(
                 {"self", MemberType::OfClass("Loop", "Lib"), Value::Of(v)});
             c.members.push_back({"loop", MemberType::OfClass("Loop", "Lib"), Value::Of(v)});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Graph g;
        if (k.build) {
            ClassObject c{"Root", "Lib", {}, false};
            k.build(g, c);
            g.root = g.Add(std::move(c));
        }
        // The byte 42 stands for earlier content: a refused write must neither clear it nor append
        // to it.
        std::vector<uint8_t> out = {42};
        std::string why;
        EXPECT_FALSE(Write(g, out, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(out, std::vector<uint8_t>{42});
    }
}
