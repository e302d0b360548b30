#include <gtest/gtest.h>

#include "engine/io/StorageFlush.h"

using namespace engine;

namespace {

// Where files last only through copies (the browser), a write counts as kept once a copy that
// began after it has finished; a failed copy leaves it waiting, and writes made during a copy go
// with the next one. Elsewhere every write is kept at once.
TEST(StorageFlushTest, WritesAreKeptOnlyByACopyThatBeganAfterThem) {
    StorageFlush::Reset();
    StorageFlush::NoteWritten();
    EXPECT_TRUE(StorageFlush::Settled()) << "a disk keeps what is written";
    EXPECT_FALSE(StorageFlush::NeedsCopy());

    StorageFlush::Reset();
    StorageFlush::SetCopied(true);
    StorageFlush::NoteWritten();
    EXPECT_FALSE(StorageFlush::Settled());
    ASSERT_TRUE(StorageFlush::NeedsCopy());
    uint64_t mark = StorageFlush::BeginCopy();
    EXPECT_TRUE(StorageFlush::copying());
    EXPECT_FALSE(StorageFlush::NeedsCopy()) << "the copy under way holds it";
    StorageFlush::NoteWritten(); // during the copy
    EXPECT_TRUE(StorageFlush::NeedsCopy());
    StorageFlush::CopyFinished(mark, true);
    EXPECT_FALSE(StorageFlush::Settled()) << "the second write came after the copy began";
    mark = StorageFlush::BeginCopy();
    StorageFlush::CopyFinished(mark, false);
    EXPECT_FALSE(StorageFlush::Settled());
    EXPECT_TRUE(StorageFlush::NeedsCopy()) << "a failed copy is tried again";
    mark = StorageFlush::BeginCopy();
    StorageFlush::CopyFinished(mark, true);
    EXPECT_TRUE(StorageFlush::Settled());
    EXPECT_FALSE(StorageFlush::NeedsCopy());
    StorageFlush::Reset();
}

} // namespace
