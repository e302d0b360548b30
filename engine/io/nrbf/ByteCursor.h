#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine::nrbf {

// Reads little-endian values from a byte span; every read checks the bytes are there first and
// leaves the cursor where it was when they are not.
class ByteCursor {
  public:
    explicit ByteCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Offset() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }

    bool U8(uint8_t& v) {
        if (Remaining() < 1) return false;
        v = bytes_[pos_++];
        return true;
    }
    bool I32(int32_t& v) {
        uint64_t u;
        if (!Uint(4, u)) return false;
        v = static_cast<int32_t>(static_cast<uint32_t>(u));
        return true;
    }
    // An unsigned little-endian value of 1 to 8 bytes.
    bool Uint(int size, uint64_t& v) {
        if (Remaining() < static_cast<size_t>(size)) return false;
        v = 0;
        for (int i = 0; i < size; ++i) v |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += static_cast<size_t>(size);
        return true;
    }
    // A view of the next `n` bytes, which the cursor steps over.
    bool Take(size_t n, const uint8_t*& data) {
        if (Remaining() < n) return false;
        data = bytes_.data() + pos_;
        pos_ += n;
        return true;
    }

  private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

} // namespace engine::nrbf
