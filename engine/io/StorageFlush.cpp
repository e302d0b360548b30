#include "engine/io/StorageFlush.h"

namespace engine {
namespace {

struct State {
    bool copied = false;
    uint64_t written = 0; // writes counted so far
    uint64_t kept = 0;    // writes a finished copy held
    uint64_t started = 0; // writes the copy under way holds
    bool copying = false;
};

State& S() {
    static State s;
    return s;
}

} // namespace

void StorageFlush::NoteWritten() {
    State& s = S();
    ++s.written;
    if (!s.copied) s.kept = s.written;
}

bool StorageFlush::NeedsCopy() {
    const State& s = S();
    return s.copied && s.written > (s.copying ? s.started : s.kept);
}

uint64_t StorageFlush::BeginCopy() {
    State& s = S();
    s.copying = true;
    s.started = s.written;
    return s.started;
}

void StorageFlush::CopyFinished(uint64_t mark, bool ok) {
    State& s = S();
    s.copying = false;
    // A failed copy leaves its writes waiting for the next one.
    if (ok && mark > s.kept) s.kept = mark;
}

bool StorageFlush::copying() {
    return S().copying;
}

bool StorageFlush::Settled() {
    const State& s = S();
    return s.kept >= s.written;
}

void StorageFlush::SetCopied(bool copied) {
    S().copied = copied;
}

void StorageFlush::Reset() {
    S() = State();
}

} // namespace engine
