#pragma once
#include <filesystem>
#include <string>

namespace engine {

// An exclusive hold on a folder for the life of the object, through flock on a lock file inside
// it, so that two programs never write the same files at once. The system lets the hold go when
// the process ends however it ends, so a crash never leaves the folder locked.
class FolderLock {
  public:
    enum class Outcome {
        Held,        // this process holds the folder
        HeldByOther, // another process holds it
        Unavailable, // no lock file could be made or locked (a read-only folder, for one)
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Tries once, without waiting. On HeldByOther `detail` names the holder's process id when
    // the lock file tells it; on Unavailable it says why.
    Outcome Acquire(const std::filesystem::path& folder, std::string* detail = nullptr);
    bool held() const { return fd_ >= 0; }
    void Release();

    static constexpr const char* kFileName = "blockvale.lock";

  private:
    int fd_ = -1;
};

} // namespace engine
