#pragma once
#include <cstdint>

namespace engine {

// Where the data folder is only a copy (the browser keeps it in memory and its database is what
// lasts), a file replaced there is not yet kept. Every replaced file counts as written; the
// platform copies the folder to where it lasts and says which writes the copy held. A platform
// whose files last as written never starts a copy, and every write counts as kept at once.
class StorageFlush {
  public:
    // Called once a file of the data folder has been replaced.
    static void NoteWritten();
    // Whether a write has not reached a copy that was started.
    static bool NeedsCopy();
    // The platform begins a copy of the folder as it stands; returns the mark to hand back.
    static uint64_t BeginCopy();
    // The copy that began with `mark` is done (ok) or failed.
    static void CopyFinished(uint64_t mark, bool ok);
    // Whether a copy is under way.
    static bool copying();
    // Every write so far is kept where it lasts.
    static bool Settled();
    // The platform keeps its files only through copies (the browser).
    static void SetCopied(bool copied);
    static void Reset();
};

} // namespace engine
