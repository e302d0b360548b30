#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/io/nrbf/Graph.h"

namespace engine::nrbf {

// What an array record claims, shown to the caller before any room for its elements is made.
struct ArrayHeader {
    int32_t id = 0;
    PrimitiveType elementType = PrimitiveType::Byte;
    std::span<const int32_t> lengths;
    uint64_t byteCount = 0; // already checked to be held by the rest of the stream
};

// Bounds for reading a stream from an untrusted source. Whatever the stream claims, the reader
// allocates no more than these allow and no more than the stream could fill.
struct ReadOptions {
    int maxDepth = 32;           // objects written inside the member list of another object
    size_t maxObjects = 1 << 16; // class, array and string objects together
    size_t maxMembers = 1 << 18; // members over all class records
    size_t maxLibraries = 256;   // library records
    size_t maxStringBytes = 1 << 20;
    int maxRank = 32;
    // Asked before an array's elements are read: a reason to refuse the array, or nullopt.
    std::function<std::optional<std::string>(const ArrayHeader&)> checkArray;
};

// Reads one whole stream: the header record, records up to the end record, and nothing after it.
// Every member reference is resolved, the root included. On a stream that is malformed, holds a
// record this reader does not take (method calls, arrays of objects or strings, jagged arrays,
// classes without member types, Decimal values), or goes past a bound, returns nullopt with the
// reason (and the byte offset where it was found) in `why`.
std::optional<Graph> Read(std::span<const uint8_t> bytes, const ReadOptions& options = {},
                          std::string* why = nullptr);

} // namespace engine::nrbf
