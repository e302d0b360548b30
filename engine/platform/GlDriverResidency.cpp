#include "engine/platform/GlDriverResidency.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BLOCKVALE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BLOCKVALE_ASAN 1
#endif

#if defined(BLOCKVALE_ASAN)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

namespace engine {

#if defined(BLOCKVALE_ASAN)
namespace {

// The libraries of the GL stack: the dispatchers, Mesa's front ends, its drivers and what only
// they load.
bool IsGlLibrary(std::string_view path) {
    for (std::string_view part : {"/libGL", "/libEGL", "/libOpenGL", "/libglapi", "_dri.so",
                                  "/libgallium", "/libLLVM", "/libdrm", "/libvulkan"})
        if (path.find(part) != std::string_view::npos) return true;
    return false;
}

} // namespace

void KeepGlDriverLoadedForLeakCheck() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && IsGlLibrary(info->dlpi_name))
                // Already loaded: this only marks the library as never to be unloaded.
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void KeepGlDriverLoadedForLeakCheck() {}
#endif

} // namespace engine
