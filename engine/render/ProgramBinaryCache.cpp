/*
 * Keeps linked shader programs as files, so a later start can hand them back to the driver instead
 * of compiling. Store and Load derive the same file name and check value from the two sources and
 * the driver's strings; Store writes a header followed by the driver's bytes, and Load passes
 * those bytes on only when the header matches them. The folder, the failed-write flag and what is
 * known of the context are shared by the whole process, so ResetContext has to come before work
 * with another context. Notes lie in the same folder but need no context.
 */
#include "engine/render/ProgramBinaryCache.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'B', 'V', 'P', 'R', 'O', 'G', '0', '1'};
// Larger files are not ours: every program of the game is well under a megabyte.
constexpr uint64_t kMaxFileBytes = 16u << 20;

// Written to and read from disk as raw memory. A changed layout needs a changed kMagic, or files
// in the old layout would be read as if they were in the new one.
struct Header {
    char magic[8];
    uint64_t sourceHash; // a second hash of the sources, against a clash of file names
    uint64_t payloadHash;
    uint32_t format;
    uint32_t length;
};
// 8 + 8 + 8 + 4 + 4 bytes, so there is no padding whose stray bytes would reach the file.
static_assert(sizeof(Header) == 32);

std::string g_dir;
// Set by the first Store that fails; Store and WriteNote then do nothing until SetDirectory is
// called again.
bool g_writeFailed = false;
// -1 not yet asked, 0 no, 1 yes: whether this context keeps binaries.
int g_supported = -1;
std::string g_driver;

// Takes the running hash as h and returns it, so pieces can be chained; a piece of zero length
// leaves h as it was.
uint64_t Fnv1a(const void* data, size_t n, uint64_t h) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// The markers between the pieces keep text moved from the end of one source to the start of the
// other from giving the same input. They begin with a zero byte, hence the explicit length of 2.
// g_driver must be filled first, which ContextSupports does.
uint64_t HashOf(const std::string& vertex, const std::string& fragment, uint64_t basis) {
    uint64_t h = Fnv1a(g_driver.data(), g_driver.size(), basis);
    h = Fnv1a("\0v", 2, h);
    h = Fnv1a(vertex.data(), vertex.size(), h);
    h = Fnv1a("\0f", 2, h);
    return Fnv1a(fragment.data(), fragment.size(), h);
}

constexpr uint64_t kNameBasis = 0xcbf29ce484222325ull;
constexpr uint64_t kCheckBasis = 0x84222325cbf29ce4ull;

// glGetString gives null on an error, and a std::string must not be made from null.
std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

bool ContextSupports() {
#if defined(__EMSCRIPTEN__)
    return false; // WebGL hands out no program binaries
#else
    if (g_supported < 0) {
        g_supported = 0;
        // epoxy gives the version as major times ten plus minor, so 41 is 4.1, where program
        // binaries became part of core GL. A driver may still offer zero formats, which counts as
        // no support.
        if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")) {
            GLint formats = 0;
            glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
            g_supported = formats > 0 ? 1 : 0;
        }
        // Filled even when binaries are not supported, because PathFor hashes it either way.
        g_driver = GlString(GL_VENDOR) + "\n" + GlString(GL_RENDERER) + "\n" +
                   GlString(GL_VERSION) + "\n" + GlString(GL_SHADING_LANGUAGE_VERSION);
    }
    return g_supported == 1;
#endif
}

void Discard(const fs::path& path, const std::string& why) {
    Log::Warning("Renderer: kept shader program {} {}; building it from source", path.string(),
                 why);
    // An error on removal is ignored: a file that stays is checked again by the next Load.
    std::error_code ec;
    fs::remove(path, ec);
}

} // namespace

void ProgramBinaryCache::SetDirectory(const std::string& dir) {
    g_dir = dir;
    g_writeFailed = false;
}

void ProgramBinaryCache::ResetContext() {
    g_supported = -1;
    g_driver.clear();
}

bool ProgramBinaryCache::Enabled() {
    return !g_dir.empty() && ContextSupports();
}

std::string ProgramBinaryCache::PathFor(const std::string& vertex, const std::string& fragment) {
    // Called for its side effect: it fills g_driver, without which the name would differ from the
    // one Load and Store use.
    ContextSupports();
    return (fs::path(g_dir) / fmt::format("{:016x}.bin", HashOf(vertex, fragment, kNameBasis)))
        .string();
}

GLuint ProgramBinaryCache::Load(const std::string& vertex, const std::string& fragment) {
#if defined(__EMSCRIPTEN__)
    (void)vertex, (void)fragment;
    return 0;
#else
    if (!Enabled()) return 0;
    const fs::path path = PathFor(vertex, fragment);
    std::error_code ec;
    if (!fs::exists(path, ec)) return 0;
    std::string error;
    ReadFailure failure = ReadFailure::None;
    auto bytes = ReadWholeFile(path, &error, kMaxFileBytes, &failure);
    if (!bytes) {
        // A file that vanished between the two calls is a plain miss and needs neither a warning
        // nor removal.
        if (failure != ReadFailure::NotFound) Discard(path, "cannot be read (" + error + ")");
        return 0;
    }
    Header h{};
    if (bytes->size() < sizeof(Header)) {
        Discard(path, "is cut short");
        return 0;
    }
    std::memcpy(&h, bytes->data(), sizeof(Header));
    const uint8_t* payload = bytes->data() + sizeof(Header);
    // The length is compared with the bytes really read before the payload is hashed, so a false
    // length cannot lead the hash past the buffer.
    if (std::memcmp(h.magic, kMagic, sizeof(kMagic)) != 0 ||
        h.length != bytes->size() - sizeof(Header)) {
        Discard(path, "is not a shader program of this game or is cut short");
        return 0;
    }
    if (h.sourceHash != HashOf(vertex, fragment, kCheckBasis) ||
        h.payloadHash != Fnv1a(payload, h.length, kCheckBasis)) {
        Discard(path, "is damaged or belongs to other sources");
        return 0;
    }
    GLuint p = glCreateProgram();
    glProgramBinary(p, h.format, payload, static_cast<GLsizei>(h.length));
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(p);
        // Drivers refuse binaries of an older build of themselves; that is no fault.
        Discard(path, "was turned down by the driver");
        return 0;
    }
    return p;
#endif
}

void ProgramBinaryCache::Store(const std::string& vertex, const std::string& fragment,
                               GLuint program) {
#if defined(__EMSCRIPTEN__)
    (void)vertex, (void)fragment, (void)program;
#else
    if (!Enabled() || g_writeFailed || program == 0) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // Leaves room for the header, so a stored file stays within the limit Load reads with.
    if (length <= 0 || static_cast<uint64_t>(length) > kMaxFileBytes - sizeof(Header)) return;
    std::vector<uint8_t> bytes(sizeof(Header) + static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + sizeof(Header));
    if (written <= 0) return;
    // The driver may write less than it announced; the unused tail has to go, or Load would find
    // the length wrong.
    bytes.resize(sizeof(Header) + static_cast<size_t>(written));
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof(kMagic));
    h.sourceHash = HashOf(vertex, fragment, kCheckBasis);
    h.format = format;
    h.length = static_cast<uint32_t>(written);
    h.payloadHash = Fnv1a(bytes.data() + sizeof(Header), h.length, kCheckBasis);
    std::memcpy(bytes.data(), &h, sizeof(Header));
    std::error_code ec;
    fs::create_directories(g_dir, ec);
    std::string error;
    if (ec || !WriteFileAtomically(PathFor(vertex, fragment), bytes, &error)) {
        // Once is enough: the game runs as well without, only its next start is slower.
        g_writeFailed = true;
        Log::Warning("Renderer: cannot keep shader programs in {} ({}); they are built anew at "
                     "each start",
                     g_dir, ec ? ec.message() : error);
    }
#endif
}

// The text is replaced only after a successful read; on false it keeps what it held.
bool ProgramBinaryCache::ReadNote(const std::string& name, std::string& text) {
    if (g_dir.empty()) return false;
    const fs::path path = fs::path(g_dir) / name;
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    auto bytes = ReadWholeFile(path, nullptr, 1u << 16);
    if (!bytes) return false;
    text.assign(bytes->begin(), bytes->end());
    return true;
}

// A note that cannot be written is dropped silently and does not set g_writeFailed.
void ProgramBinaryCache::WriteNote(const std::string& name, const std::string& text) {
    if (g_dir.empty() || g_writeFailed) return;
    std::error_code ec;
    fs::create_directories(g_dir, ec);
    if (ec) return;
    WriteFileAtomically(
        fs::path(g_dir) / name,
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

} // namespace engine
