#pragma once
#include <memory>

namespace engine {

// A handle to a scene object or component that reads as empty once the target has been destroyed
// (at the end of the frame in which it was destroyed). Keep these across frames, never raw
// pointers; a raw pointer from Get() is good until the end of the current frame.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : weak_(p), raw_(p.get()) {}
    template <class U> Ref(const Ref<U>& other) : weak_(other.weak_), raw_(other.raw_) {}
    template <class U> Ref(const std::weak_ptr<U>& w, U* raw) : weak_(w), raw_(raw) {}

    T* Get() const { return weak_.expired() ? nullptr : raw_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() {
        weak_.reset();
        raw_ = nullptr;
    }

    // Downcast; empty when the target is not a U.
    template <class U> Ref<U> As() const {
        U* u = dynamic_cast<U*>(Get());
        if (!u) return {};
        return Ref<U>(std::weak_ptr<U>(std::static_pointer_cast<U>(weak_.lock())), u);
    }

  private:
    template <class U> friend class Ref;
    std::weak_ptr<T> weak_;
    T* raw_ = nullptr;
};

} // namespace engine
