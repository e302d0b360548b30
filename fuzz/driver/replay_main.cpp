// Runs a fuzz target without libFuzzer: every file of the corpus folder as it is, then a fixed
// number of deterministic mutations of each (byte flips, truncations, splices), so the suite keeps
// exercising the parsers on compilers without the fuzzing runtime.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

// Supplied by the fuzz target linked with this driver, one target per program. The driver ignores
// its return value; an input fails by ending the process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    std::vector<std::vector<uint8_t>> corpus;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path p(argv[i]);
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(p)) {
            for (auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file()) files.push_back(e.path());
        } else if (std::filesystem::exists(p)) {
            files.push_back(p);
        }
        // Each file becomes one corpus entry, read in binary so that no byte is translated. An
        // empty file still counts as an entry.
        for (auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            corpus.emplace_back(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
        }
    }
    // The splice below takes a remainder by corpus.size(), so the corpus must hold at least one
    // entry. An empty seed stays empty through every edit, so its mutations all repeat the empty
    // input.
    if (corpus.empty()) corpus.push_back({});
    // The standard fixes the output of mt19937 for a given seed, so the same files in the same
    // order give the same mutations. One generator serves the whole corpus: an added file changes
    // the mutations of those after it.
    std::mt19937 rng(12345);
    size_t runs = 0;
    for (auto& seed : corpus) {
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
        ++runs;
        for (int m = 0; m < 2000; ++m) {
            std::vector<uint8_t> v = seed;
            int edits = 1 + static_cast<int>(rng() % 8);
            for (int e = 0; e < edits; ++e) {
                switch (rng() % 4) {
                case 0:
                    if (!v.empty()) v[rng() % v.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
                    break;
                case 1:
                    if (!v.empty()) v[rng() % v.size()] = static_cast<uint8_t>(rng());
                    break;
                case 2:
                    // The new length lies between 0 and size - 1, so this edit always shortens.
                    // Once the copy is empty, its remaining edits do nothing.
                    if (!v.empty()) v.resize(rng() % v.size());
                    break;
                default: {
                    const auto& other = corpus[rng() % corpus.size()];
                    if (!other.empty() && !v.empty()) {
                        size_t at = rng() % v.size(), from = rng() % other.size();
                        // The splice overwrites and never grows the copy. With v of 10 bytes, at =
                        // 7, other of 20 bytes, from = 2 and a drawn length of 16, n is min(16,
                        // min(3, 18)) = 3.
                        size_t n = std::min<size_t>(rng() % 16 + 1,
                                                    std::min(v.size() - at, other.size() - from));
                        std::copy_n(other.begin() + static_cast<std::ptrdiff_t>(from), n,
                                    v.begin() + static_cast<std::ptrdiff_t>(at));
                    }
                }
                }
            }
            LLVMFuzzerTestOneInput(v.data(), v.size());
            ++runs;
        }
    }
    std::printf("%zu inputs ran without a crash\n", runs);
    return 0;
}
