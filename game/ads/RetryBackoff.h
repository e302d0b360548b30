#pragma once

namespace QuillonPkg {

// How long to wait before asking again after a failed load: 1 s, then twice as long after each
// further failure, never more than a minute; a success starts over.
class RetryBackoff {
  public:
    static constexpr float kFirst = 1.0f;
    static constexpr float kLongest = 60.0f;

    // The wait before the next attempt; each call counts one more failure.
    float NextDelay() {
        const float d = next_;
        next_ = next_ * 2.0f > kLongest ? kLongest : next_ * 2.0f;
        return d;
    }
    void Reset() { next_ = kFirst; }
    float upcoming() const { return next_; }

  private:
    float next_ = kFirst;
};

} // namespace QuillonPkg
