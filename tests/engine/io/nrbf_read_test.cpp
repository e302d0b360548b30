/*
 * Feeds byte streams built by hand to the reader and checks either the Graph it returns or the
 * reason it gives for refusing. Refused streams go through ExpectRejected, which runs Read and
 * hands back the reason with the largest single allocation made meanwhile. That figure comes from
 * the replaced global operator new, which serves the whole test program, so the shared counter is
 * cleared just before each measured Read. SmallValidStream serves both as the accepted sample and
 * as the source of the truncated ones.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "tests/engine/io/NrbfStreamBuilder.h"

// Records the largest single allocation, so tests can show that a hostile size claim is refused
// before room is made for it, not after.
namespace {
// Constant-initialised, so it is ready for allocations made while other globals are still being
// set up, and atomic because operator new may run on several threads at once.
std::atomic<size_t> g_largestAllocation{0};
}

// GCC pairs the inlined free() below with operator new and warns; the pair is malloc/free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    size_t seen = g_largestAllocation.load(std::memory_order_relaxed);
    // A failed exchange reloads seen with the stored value, so a smaller size never overwrites a
    // larger one. With 40 stored, a request for 100 replaces it, while a request for 30 leaves it
    // alone.
    while (size > seen && !g_largestAllocation.compare_exchange_weak(seen, size)) {
    }
    // malloc(0) may return null, but operator new must give a non-null pointer even for size 0, so
    // one byte is requested instead.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory now comes from malloc, so both the plain and the sized delete have to pass it to free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

using namespace engine::nrbf;

namespace {

// Reads and expects a rejection; returns the reason and the largest allocation made meanwhile.
struct Rejection {
    std::string why;
    // Size in bytes of the biggest single request, not a running total.
    size_t largestAllocation;
};

Rejection ExpectRejected(const std::vector<uint8_t>& bytes, const ReadOptions& options = {}) {
    std::string why;
    // Cleared after the stream is built and copied out before the expectations run, so neither the
    // builder's allocations nor gtest's own are counted.
    g_largestAllocation = 0;
    std::optional<Graph> g = Read(bytes, options, &why);
    size_t largest = g_largestAllocation;
    // These checks are non-fatal, so after a wrongly accepted stream the caller still gets a
    // result and a table of cases runs to its end.
    EXPECT_FALSE(g) << "accepted";
    EXPECT_FALSE(why.empty());
    return {why, largest};
}

// A valid stream with one record of each kind the reader takes: libraries (one inside a member
// list), classes with and without a library, ClassWithId, strings, both array records, typed
// primitives, references, single and multiple nulls.
std::vector<uint8_t> SmallValidStream() {
    NrbfStreamBuilder b;
    b.Header(1).Library(2, "Lib");
    // A class record holds, in order, the object id, name, member count, member names, one type
    // byte per member, extra type details, the library id and then the values. The reader has no
    // other framing, so one field out of place shifts everything after it.
    b.U8(5).I32(1).Str("Root").I32(8);
    for (auto n : {"a", "grid", "name", "inner", "again", "boxed", "n1", "n2"}) b.Str(n);
    // Type bytes in name order: a is a primitive, grid a system class, name a string, inner and
    // again library classes, and boxed, n1 and n2 plain objects.
    b.Raw({0, 3, 1, 4, 4, 2, 2, 2});
    // Details follow only for the types that need them: 8 makes a an Int32, grid gives a class
    // name, and inner and again each give a class name and library id.
    b.U8(8).Str("System.Byte[,,]").Str("Inner").I32(2).Str("Inner").I32(2);
    b.I32(2);
    b.I32(-7);
    // Points ahead to object 3, which comes only after Root's values are complete.
    b.U8(9).I32(3);
    b.U8(6).I32(4).Str("hey");
    // A library record between values fills no member slot, so the class after it is still the
    // value of inner, and it can already use library 9.
    b.Library(9, "Late");
    b.U8(5).I32(-5).Str("Inner").I32(1).Str("v").U8(0).U8(1).I32(9).U8(1);
    // Takes its name and member layout from object -5, so only its own id, that id and the Boolean
    // value are written.
    b.U8(1).I32(-6).I32(-5).U8(0);
    // Type 11 is Single, and the little-endian bytes 0, 0, 0x80, 0x3F form 0x3F800000, which is
    // 1.0f.
    b.U8(8).U8(11).Raw({0, 0, 0x80, 0x3F});
    // One run of two nulls fills both n1 and n2 and completes Root's eight values.
    b.U8(13).U8(2);
    // Rank 3 with lengths 1, 2 and 2 calls for 1 * 2 * 2 = 4 bytes, which are the four at the end.
    b.U8(7).I32(3).U8(2).I32(3).I32(1).I32(2).I32(2).U8(0).U8(2).Raw({1, 2, 3, 4});
    // A system class record carries no library id, so the value follows the type details directly.
    // It refers ahead to the byte array with id 11.
    b.U8(4).I32(10).Str("System.Version").I32(1).Str("b").U8(7).U8(2).U8(9).I32(11);
    b.U8(15).I32(11).I32(2).U8(2).Raw({5, 6});
    b.End();
    return b.bytes;
}

} // namespace

TEST(NrbfReader, ReadsEveryRecordKindItSupports) {
    std::string why;
    std::optional<Graph> g = Read(SmallValidStream(), {}, &why);
    ASSERT_TRUE(g) << why;
    const ClassObject* root = g->root->AsClass();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Find("a")->value.primitive.AsInt32(), -7);
    const ArrayObject* grid = root->Find("grid")->value.object->AsArray();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->lengths, (std::vector<int32_t>{1, 2, 2}));
    EXPECT_EQ(*grid->data, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(root->Find("name")->value.object->AsString()->text, "hey");
    const ClassObject* inner = root->Find("inner")->value.object->AsClass();
    const ClassObject* again = root->Find("again")->value.object->AsClass();
    ASSERT_TRUE(inner && again);
    // The member was declared with library 2, but the library reported is the one in the object's
    // own record, 9.
    EXPECT_EQ(inner->library, "Late");
    EXPECT_TRUE(inner->members[0].value.primitive.AsBoolean());
    EXPECT_EQ(again->name, "Inner");
    EXPECT_FALSE(again->members[0].value.primitive.AsBoolean());
    EXPECT_EQ(root->Find("boxed")->value.primitive.AsSingle(), 1.0f);
    EXPECT_TRUE(root->Find("n1")->value.IsNull());
    EXPECT_TRUE(root->Find("n2")->value.IsNull());
    // Nothing under the root refers to object 10, so it is looked up by id; the graph keeps such
    // objects too.
    const ClassObject* system = g->Find(10)->AsClass();
    ASSERT_TRUE(system);
    EXPECT_EQ(system->library, "");
    EXPECT_EQ(*system->members[0].value.object->AsArray()->data, (std::vector<uint8_t>{5, 6}));
}

TEST(NrbfReader, RejectsTheStreamCutAtAnyByte) {
    const std::vector<uint8_t> full = SmallValidStream();
    // Covers everything from the empty stream to the one that lacks only its end record. The full
    // length is left out because that stream is valid.
    for (size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        ExpectRejected(cut);
    }
}

TEST(NrbfReader, RejectsMalformedRecords) {
    // The lambda returns by value, so every case extends its own copy of the builder and not a
    // reference to a temporary that is gone.
    auto root = [] { return NrbfStreamBuilder().Header(1).Library(2, "Lib"); };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reasonHas;
    };
    // Each reason fragment ties the refusal to the intended fault. LinkClass has one member, so
    // null runs of 0, 2 and INT32_MAX all fail to fit it. In the UTF-8 case 0xC3 opens a two-byte
    // character, but 0x41 cannot continue it.
    const std::vector<Case> cases = {
        {"no header", NrbfStreamBuilder().Library(2, "Lib").End().bytes, "header"},
        {"version 2.0", NrbfStreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes,
         "version"},
        {"root id 0", NrbfStreamBuilder().Header(0).End().bytes, "root"},
        {"unknown record type", root().U8(99).End().bytes, "unknown record type 99"},
        {"null outside a member list", root().U8(10).End().bytes, "ObjectNull"},
        {"reference outside a member list", root().U8(9).I32(1).End().bytes, "MemberReference"},
        {"second header", root().Header(1).End().bytes, "second header"},
        {"class without member types", root().U8(3).I32(1).Str("C").I32(0).I32(2).End().bytes,
         "unsupported"},
        {"method call", root().U8(21).End().bytes, "unsupported"},
        {"array of objects", root().U8(16).I32(1).I32(0).End().bytes, "unsupported"},
        {"jagged array", root().U8(7).I32(1).U8(1).I32(1).I32(1).U8(0).U8(2).U8(0).End().bytes,
         "shape"},
        {"array of strings", root().U8(7).I32(1).U8(2).I32(1).I32(1).U8(1).End().bytes,
         "primitives"},
        {"array of Decimal", root().U8(15).I32(1).I32(1).U8(5).Str("1").End().bytes, "fixed-size"},
        {"array of Char", root().U8(15).I32(1).I32(1).U8(3).U8('a').End().bytes, "fixed-size"},
        {"single-shape array of rank 2",
         root().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).U8(0).U8(2).U8(0).End().bytes, "rank"},
        {"rank 0", root().U8(7).I32(1).U8(2).I32(0).U8(0).U8(2).End().bytes, "rank"},
        {"rank 1000", root().U8(7).I32(1).U8(2).I32(1000).End().bytes, "rank"},
        {"negative length", root().U8(15).I32(1).I32(-1).U8(2).End().bytes, "negative"},
        {"unknown member type",
         root().U8(5).I32(1).Str("C").I32(1).Str("m").U8(9).I32(2).End().bytes, "unknown type"},
        {"Decimal member",
         root().U8(5).I32(1).Str("C").I32(1).Str("m").U8(0).U8(5).I32(2).Str("1").End().bytes,
         "Decimal"},
        {"String as a primitive",
         root().U8(5).I32(1).Str("C").I32(1).Str("m").U8(0).U8(18).I32(2).End().bytes,
         "primitive type"},
        {"primitive type 0",
         root().U8(5).I32(1).Str("C").I32(1).Str("m").U8(0).U8(0).I32(2).End().bytes,
         "primitive type"},
        {"negative member count", root().U8(5).I32(1).Str("C").I32(-1).End().bytes, "members"},
        {"string length in six bytes",
         root().U8(6).I32(1).Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}).End().bytes, "malformed"},
        {"bad UTF-8 char",
         root()
             .U8(5)
             .I32(1)
             .Str("C")
             .I32(1)
             .Str("m")
             .U8(0)
             .U8(3)
             .I32(2)
             .U8(0xC3)
             .U8(0x41)
             .End()
             .bytes,
         "UTF-8"},
        {"data after the end", root().IntClass(1, "C", {"v"}).I32(1).End().U8(0).bytes,
         "follow the end"},
        {"no end record", root().IntClass(1, "C", {"v"}).I32(1).bytes, "end record"},
        {"empty null run", root().LinkClass(1).U8(14).I32(0).End().bytes, "nulls"},
        {"null run past the members", root().LinkClass(1).U8(13).U8(2).End().bytes, "nulls"},
        {"huge null run", root().LinkClass(1).U8(14).I32(INT32_MAX).End().bytes, "nulls"},
        {"reference to id 0", root().LinkClass(1).U8(9).I32(0).End().bytes, "object 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rejection r = ExpectRejected(c.bytes);
        EXPECT_NE(r.why.find(c.reasonHas), std::string::npos) << r.why;
    }
}

TEST(NrbfReader, RefusesHugeClaimsBeforeAllocating) {
    auto root = [] { return NrbfStreamBuilder().Header(1).Library(2, "Lib"); };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Lengths are stored seven bits per byte, low bits first. 0xFF four times and then 0x07 gives
    // 28 + 3 set bits, or 2^31 - 1, and 0x80, 0x80, 0x10 gives 16 * 2^14 = 262144. The extents
    // 65536 * 65536 make 2^32, which would look like an empty array if multiplied in 32 bits.
    const std::vector<Case> cases = {
        {"rank-3 byte array of 2^93 bytes", root()
                                                .U8(7)
                                                .I32(1)
                                                .U8(2)
                                                .I32(3)
                                                .I32(INT32_MAX)
                                                .I32(INT32_MAX)
                                                .I32(INT32_MAX)
                                                .U8(0)
                                                .U8(2)
                                                .Raw({1, 2})
                                                .End()
                                                .bytes},
        {"extents whose product wraps to 0 in 32 bits",
         root().U8(7).I32(1).U8(2).I32(2).I32(65536).I32(65536).U8(0).U8(2).End().bytes},
        {"2 GiB byte array", root().U8(15).I32(1).I32(INT32_MAX).U8(2).Raw({1, 2, 3}).End().bytes},
        {"16 GiB Int64 array",
         root().U8(15).I32(1).I32(INT32_MAX).U8(9).Raw({1, 2, 3}).End().bytes},
        {"2 GiB string",
         root().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).Raw({'a', 'b'}).End().bytes},
        {"2^31 - 1 members", root().U8(5).I32(1).Str("C").I32(INT32_MAX).Str("m").End().bytes},
        {"string longer than the stream",
         root().U8(6).I32(1).Raw({0x80, 0x80, 0x10}).Raw({'a'}).End().bytes},
        {"2 GiB library name",
         root().U8(12).I32(3).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).End().bytes},
        {"2 GiB class name", root().U8(5).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).End().bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rejection r = ExpectRejected(c.bytes);
        // The limit is 64 KiB. Even the 262144-byte string claim is four times that, so making
        // room for it first would fail here.
        EXPECT_LT(r.largestAllocation, size_t{1} << 16) << r.why;
    }
}

TEST(NrbfReader, HoldsStreamsToTheGivenBounds) {
    ReadOptions tight;
    // Each limit is small enough for a short stream to pass it by one. The library in root()
    // already uses up maxLibraries, so one more is too many.
    tight.maxObjects = 2;
    tight.maxMembers = 3;
    tight.maxLibraries = 1;
    tight.maxStringBytes = 4;
    tight.maxRank = 2;
    auto root = [] { return NrbfStreamBuilder().Header(1).Library(2, "Lib"); };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reasonHas;
    };
    // Members are totalled over the stream, not per class: two classes of two members make 4
    // against a limit of 3, though each alone would fit. Likewise a third object exceeds 2, and
    // the five bytes of "hello" exceed 4.
    const std::vector<Case> cases = {
        {"objects",
         root().IntClass(1, "C", {}).IntClass(2, "C", {}).IntClass(3, "C", {}).End().bytes,
         "objects"},
        {"members",
         root()
             .IntClass(1, "C", {"a", "b"})
             .I32(0)
             .I32(0)
             .IntClass(2, "D", {"c", "d"})
             .I32(0)
             .I32(0)
             .End()
             .bytes,
         "members"},
        {"libraries", root().Library(3, "More").End().bytes, "library records"},
        {"string bytes", root().U8(6).I32(1).Str("hello").End().bytes, "allowed"},
        {"rank",
         root().U8(7).I32(1).U8(2).I32(3).I32(1).I32(1).I32(1).U8(0).U8(2).U8(0).End().bytes,
         "rank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rejection r = ExpectRejected(c.bytes, tight);
        EXPECT_NE(r.why.find(c.reasonHas), std::string::npos) << r.why;
    }

    // The caller's own check sees the claimed shape before the elements are read.
    ReadOptions checked;
    std::vector<int32_t> seen;
    // A returned string refuses the array and becomes part of the reason. Copying the lengths lets
    // the test compare them once Read is done.
    checked.checkArray = [&](const ArrayHeader& a) -> std::optional<std::string> {
        seen.assign(a.lengths.begin(), a.lengths.end());
        return "too tall";
    };
    // The two bytes match the claimed 1 * 2 elements, so the refusal comes from the callback and
    // not from a bad shape.
    Rejection r = ExpectRejected(
        root().U8(7).I32(1).U8(2).I32(2).I32(1).I32(2).U8(0).U8(2).Raw({7, 7}).End().bytes,
        checked);
    EXPECT_NE(r.why.find("too tall"), std::string::npos) << r.why;
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2}));
}

TEST(NrbfReader, RejectsBrokenIds) {
    auto root = [] { return NrbfStreamBuilder().Header(1).Library(2, "Lib"); };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reasonHas;
    };
    // The number in a reason is the id at fault, such as 7 for a class naming a library that was
    // never defined. A nested object may not reuse its parent's id, even though the parent is
    // still being read at that point.
    const std::vector<Case> cases = {
        {"object id used twice",
         root().IntClass(1, "C", {"v"}).I32(0).U8(6).I32(1).Str("x").End().bytes, "used twice"},
        {"nested object with its parent's id",
         root().LinkClass(1).U8(6).I32(1).Str("x").End().bytes, "used twice"},
        {"object id 0", root().U8(6).I32(0).Str("x").End().bytes, "id 0"},
        {"library id used twice", root().Library(2, "Again").End().bytes, "defined twice"},
        {"unknown library", root().IntClass(1, "C", {"v"}, 7).I32(0).End().bytes, "library 7"},
        {"member type from an unknown library",
         root().U8(5).I32(1).Str("C").I32(1).Str("m").U8(4).Str("T").I32(8).I32(2).End().bytes,
         "library 8"},
        {"ClassWithId of unknown metadata", root().U8(1).I32(1).I32(42).End().bytes, "class 42"},
        {"dangling reference", root().LinkClass(1).U8(9).I32(77).End().bytes, "object 77"},
        {"root not in the stream",
         NrbfStreamBuilder().Header(5).Library(2, "Lib").IntClass(1, "C", {}).End().bytes,
         "root object 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rejection r = ExpectRejected(c.bytes);
        EXPECT_NE(r.why.find(c.reasonHas), std::string::npos) << r.why;
    }
}

TEST(NrbfReader, BoundsNestingDepth) {
    // A chain of inline objects, each the member of the one before: accepted up to the bound,
    // refused one level past it, and a chain a hundred thousand deep fails cleanly.
    auto chain = [](int levels) {
        NrbfStreamBuilder b;
        b.Header(1).Library(2, "Lib").LinkClass(1);
        // Each record is the "next" value of the object before it and borrows the layout of object
        // 1. With levels = 8 the ids run from 1 to 8, and the null after the loop ends the chain.
        // Object 2 and library 2 do not clash, as the two kinds of id are separate.
        for (int i = 2; i <= levels; ++i) b.U8(1).I32(i).I32(1);
        b.U8(10).End();
        return b.bytes;
    };
    ReadOptions options;
    options.maxDepth = 8;
    // Raised to 1048576, well above the longest chain of 100000 objects with one member each, so
    // that depth is the limit reached first.
    options.maxObjects = 1 << 20;
    options.maxMembers = 1 << 20;
    std::string why;
    std::optional<Graph> g = Read(chain(8), options, &why);
    ASSERT_TRUE(g) << why;
    EXPECT_EQ(g->Size(), 8u);
    Rejection r = ExpectRejected(chain(9), options);
    EXPECT_NE(r.why.find("deeper"), std::string::npos) << r.why;
    r = ExpectRejected(chain(100000), options);
    EXPECT_NE(r.why.find("deeper"), std::string::npos) << r.why;
}

TEST(NrbfReader, ResolvesReferencesToObjectsThatComeLater) {
    // Two objects naming each other: the reference is resolved after the whole stream is read.
    NrbfStreamBuilder b;
    b.Header(1).Library(2, "Lib");
    // Object 3 has not been read yet when this reference is met.
    b.LinkClass(1).U8(9).I32(3);
    // Object 3 reuses the layout of object 1 and refers back to it, closing the cycle.
    b.U8(1).I32(3).I32(1).U8(9).I32(1);
    b.End();
    std::string why;
    std::optional<Graph> g = Read(b.bytes, {}, &why);
    ASSERT_TRUE(g) << why;
    Object* other = g->root->AsClass()->members[0].value.object;
    ASSERT_TRUE(other);
    EXPECT_EQ(other->id, 3);
    // Compares pointers: the back reference must lead to the root object itself, not to an equal
    // copy.
    EXPECT_EQ(other->AsClass()->members[0].value.object, g->root);
}
