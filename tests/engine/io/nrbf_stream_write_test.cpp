// The writer handing its stream out in pieces: the same bytes, large arrays straight from the
// graph's storage, and a sink that fails.
#include <gtest/gtest.h>

#include "engine/io/nrbf/Writer.h"

using namespace engine::nrbf;

namespace {

struct Sample {
    Graph graph;
    std::shared_ptr<std::vector<uint8_t>> big;
};

// A class with a small array, a large one and a string, so records fall before and after it.
void Build(Sample& s, size_t bigBytes) {
    s.big = std::make_shared<std::vector<uint8_t>>(bigBytes);
    for (size_t i = 0; i < bigBytes; ++i) (*s.big)[i] = static_cast<uint8_t>(i * 31 + 7);
    Object* big = s.graph.Add(
        ArrayObject{PrimitiveType::Byte, {static_cast<int32_t>(bigBytes / 64), 8, 8}, s.big});
    Object* small = s.graph.Add(
        ArrayObject{PrimitiveType::Byte, {3}, std::make_shared<std::vector<uint8_t>>(3, 9)});
    ClassObject root{"Sample", "Lib", {}, false};
    root.members = {
        {"big", MemberType::OfSystemClass("System.Byte[,,]"), Value::Of(big)},
        {"n", MemberType::OfPrimitive(PrimitiveType::Int32), Value::Of(Primitive::Int32(4))},
        {"small", MemberType::OfPrimitiveArray(PrimitiveType::Byte), Value::Of(small)},
        {"name", MemberType::OfString(), Value::Of(s.graph.Add(StringObject{"after"}))},
    };
    s.graph.root = s.graph.Add(std::move(root));
}

TEST(NrbfStreamWrite, PiecesAreTheWholeStreamAndTheArrayIsNotCopied) {
    for (size_t bigBytes : {size_t{64}, size_t{64} * 1024, size_t{4} << 20}) {
        SCOPED_TRACE(bigBytes);
        Sample s;
        Build(s, bigBytes);
        std::vector<uint8_t> whole;
        ASSERT_TRUE(Write(s.graph, whole));

        std::vector<uint8_t> joined;
        size_t largest = 0;
        bool arrayHandedOn = false;
        std::string why;
        ASSERT_TRUE(Write(
            s.graph,
            [&](std::span<const uint8_t> piece) {
                if (piece.data() == s.big->data() && piece.size() == s.big->size())
                    arrayHandedOn = true;
                else
                    largest = std::max(largest, piece.size());
                joined.insert(joined.end(), piece.begin(), piece.end());
                return true;
            },
            &why))
            << why;
        EXPECT_EQ(joined, whole);
        // Besides the array itself, nothing larger than the writer's buffer goes out.
        EXPECT_LE(largest, size_t{64} * 1024);
        if (bigBytes > size_t{64} * 1024) {
            EXPECT_TRUE(arrayHandedOn);
        }
    }
}

TEST(NrbfStreamWrite, AFailingSinkFailsTheWrite) {
    for (int failAt : {0, 1, 2}) {
        Sample s;
        Build(s, size_t{1} << 20);
        int calls = 0;
        std::string why;
        EXPECT_FALSE(Write(
            s.graph, [&](std::span<const uint8_t>) { return calls++ != failAt; }, &why))
            << failAt;
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(calls, failAt + 1) << "the writer went on after a failed piece";
    }
}

} // namespace
