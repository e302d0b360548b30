#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/io/nrbf/Graph.h"

namespace engine::nrbf {

// Appends `graph.root` and everything reachable from it to `out` as one binary remoting stream,
// laid out as the runtime's binary formatter lays it out, so that formatter reads it back:
// the root is object 1; each library record comes just before the first record that needs it and
// takes the next id; arrays, strings and non-value classes get the next id when first reached,
// arrays and classes follow as records of their own after the object that reached them (in that
// order) and are named by MemberReference; value-type classes are written inline with the
// negated next id (which it uses up); a repeated class layout is written as ClassWithId; null
// members are ObjectNull. Returns false with a reason, leaving `out` as it was, when the graph
// cannot be written (a primitive member whose value does not match its declared type, array data of
// the wrong size, value types nested without end, ...).
bool Write(const Graph& graph, std::vector<uint8_t>& out, std::string* why = nullptr);

// Takes the next piece of a stream; false stops the write.
using Sink = std::function<bool(std::span<const uint8_t>)>;

// The same stream handed to `sink` in pieces as it is made: small records in buffered pieces of
// up to 64 KiB, array data straight from the graph's own storage, so writing a large array adds
// no copy of it. On failure (the graph's or the sink's) the sink has had part of the stream.
bool Write(const Graph& graph, const Sink& sink, std::string* why = nullptr);

} // namespace engine::nrbf
