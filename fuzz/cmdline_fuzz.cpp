// Feeds arbitrary command lines to the game's parser: the bytes split at each NUL into the
// arguments. A run it lets through must hold only values the options allow; anything else must
// end with the help text (code 0) or a message and code 2, never an exception.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

template <class T> bool InRange(const std::optional<T>& v, T lo, T hi) {
    return !v || (std::isfinite(static_cast<double>(*v)) && *v >= lo && *v <= hi);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty() || args.empty()) args.push_back(current);
    if (args.size() > 64) args.resize(64);

    const ParseOutcome out = ParseCommandLine(args);
    if (!out.options) {
        Check(out.exitCode == 0 || out.exitCode == 2);
        Check(!out.message.empty());
        // An error quotes what was given, with its control characters spelled out.
        if (out.exitCode == 2) {
            const std::string first = out.message.substr(0, out.message.find('\n'));
            for (unsigned char c : first) Check(c >= 0x20 && c != 0x7f);
        }
        return 0;
    }
    const RunOptions& o = *out.options;
    Check(!(o.frames && o.seconds));
    Check(!(o.headless && !o.screenshot.empty()));
    Check(InRange<int64_t>(o.frames, 1, int64_t(1) << 40));
    Check(InRange(o.seconds, 0.001, 1e7));
    Check(InRange(o.seed, 0, 99999));
    Check(InRange(o.worldWidth, 1, 64) && InRange(o.worldHeight, 1, 16));
    Check(InRange(o.viewDistance, 1.0f, 32.0f));
    Check(InRange(o.renderScale, 0.5f, 1.0f));
    Check(o.width >= 64 && o.width <= 16384 && o.height >= 64 && o.height <= 16384);
    Check(!o.graphicsMode || (*o.graphicsMode >= 0 && *o.graphicsMode <= 2));
    Check(o.ads.empty() || o.ads == "fill" || o.ads == "fail" || o.ads == "off");
    return 0;
}
