// Files written in pieces, and files that are set aside.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/io/AtomicFile.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty string, so
// a missing file shows up as a mismatch in the caller's comparison.
std::string Text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::span<const uint8_t> View(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Counts whatever is in the directory, so a leftover temporary raises the number even though its
// name is unknown here.
size_t Entries(const fs::path& dir) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {}));
}

TEST(AtomicFileTest, PiecesMakeTheWholeFile) {
    TempDir dir;
    auto path = dir / "f.data";
    ASSERT_TRUE(engine::WriteFileAtomically(path, View("old")));
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(
        path,
        [](const engine::ByteSink& sink) {
            // The empty piece in the middle must neither end the write nor fail it.
            return sink(View("one ")) && sink(View("")) && sink(View("two"));
        },
        &error))
        << error;
    EXPECT_EQ(Text(path), "one two");
    EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST(AtomicFileTest, AProducerThatGivesUpLeavesTheOldFile) {
    TempDir dir;
    auto path = dir / "f.data";
    ASSERT_TRUE(engine::WriteFileAtomically(path, View("old")));
    std::string error;
    // The producer fails only after one piece has been taken, so the new content is already partly
    // handed over when the write is abandoned.
    EXPECT_FALSE(engine::WriteFileAtomically(
        path, [](const engine::ByteSink& sink) { return sink(View("half")) && false; }, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Text(path), "old");
    EXPECT_EQ(Entries(dir.path()), 1u) << "a temporary was left";
}

TEST(AtomicFileTest, EachFileSetAsideTakesAFreshName) {
    TempDir dir;
    auto path = dir / "f.data";
    for (int i = 0; i < 4; ++i) {
        std::ofstream(path) << "rejected " << i;
        fs::path kept = engine::KeepAside(path);
        // The first name has no number, and later ones count from 1: f.data.bad, f.data.bad.1,
        // f.data.bad.2, f.data.bad.3.
        EXPECT_EQ(kept, i == 0 ? dir / "f.data.bad" : dir / ("f.data.bad." + std::to_string(i)));
        EXPECT_FALSE(fs::exists(path));
    }
    // Contents are compared after all four moves, so a move that replaced an earlier file would
    // show.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Text(i == 0 ? dir / "f.data.bad" : dir / ("f.data.bad." + std::to_string(i))),
                  "rejected " + std::to_string(i));
    // Nothing to move: no name taken.
    EXPECT_TRUE(engine::KeepAside(path).empty());
    EXPECT_EQ(Entries(dir.path()), 4u);
}

} // namespace
