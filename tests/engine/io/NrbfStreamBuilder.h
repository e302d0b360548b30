#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// Builds binary remoting streams byte by byte, for tests that need streams no writer would make.
class NrbfStreamBuilder {
  public:
    NrbfStreamBuilder& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    NrbfStreamBuilder& I32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    NrbfStreamBuilder& Str(std::string_view s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            U8(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<uint8_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    NrbfStreamBuilder& Raw(std::initializer_list<uint8_t> v) {
        bytes.insert(bytes.end(), v);
        return *this;
    }
    NrbfStreamBuilder& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    NrbfStreamBuilder& Library(int32_t id, std::string_view name) {
        return U8(12).I32(id).Str(name);
    }
    NrbfStreamBuilder& End() { return U8(11); }
    // A class record of library `lib` whose members are all Int32; the values must follow.
    NrbfStreamBuilder& IntClass(int32_t id, std::string_view name,
                                std::initializer_list<std::string_view> members, int32_t lib = 2) {
        U8(5).I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
        for (auto m : members) Str(m);
        for (size_t i = 0; i < members.size(); ++i) U8(0);
        for (size_t i = 0; i < members.size(); ++i) U8(8);
        return I32(lib);
    }
    // A class record of one member "next" declared Object; its value must follow.
    NrbfStreamBuilder& LinkClass(int32_t id, int32_t lib = 2) {
        return U8(5).I32(id).Str("Link").I32(1).Str("next").U8(2).I32(lib);
    }

    std::vector<uint8_t> bytes;
};
