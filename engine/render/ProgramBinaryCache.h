#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>

namespace engine {

// Linked shader programs kept as the driver's own binaries in a folder, so that a later start
// skips compiling and linking them. A binary is found by a hash of its full sources and of the
// driver's name and version, and checked on reading (layout, size, checksum, the second hash);
// a damaged or stale file, or one the driver turns down, is logged, removed and built anew.
// Without a folder, or on a driver that keeps no binaries (WebGL), nothing is kept.
class ProgramBinaryCache {
  public:
    // The folder to keep binaries in (created when first written); empty switches the cache off.
    static void SetDirectory(const std::string& dir);

    // True when a folder is set and the current context can hand out and take back binaries.
    static bool Enabled();

    // A linked program made from the kept binary of these sources, or 0 when there is none that
    // loads.
    static GLuint Load(const std::string& vertex, const std::string& fragment);
    // Keeps the binary of `program`, linked from these sources with the retrievable hint.
    static void Store(const std::string& vertex, const std::string& fragment, GLuint program);

    // The file a program of these sources is kept in (for tests).
    static std::string PathFor(const std::string& vertex, const std::string& fragment);

    // Small text records kept next to the binaries (the renderer's list of programs in use):
    // false when there is none.
    static bool ReadNote(const std::string& name, std::string& text);
    static void WriteNote(const std::string& name, const std::string& text);

    // Forgets what was learnt of the current context (a new context may differ).
    static void ResetContext();
};

} // namespace engine
