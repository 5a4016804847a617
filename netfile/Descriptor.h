#pragma once

#include "SystemCalls.h"

#include <cerrno>
#include <utility>

namespace netfile {

// An open file descriptor, closed when it goes out of scope. -1 holds none.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes the descriptor held, if any, and holds `fd` instead.
    void reset(int fd = -1)
    {
        if (fd_ >= 0)
            sys::close(fd_);
        fd_ = fd;
    }
    // The descriptor, no longer closed here.
    [[nodiscard]] int release() { return std::exchange(fd_, -1); }
    // Closing is where some file systems report a failed write. After an interruption the
    // descriptor is closed all the same (Linux), so that is no failure.
    [[nodiscard]] bool close()
    {
        const int fd = release();
        return sys::close(fd) == 0 || errno == EINTR;
    }

private:
    int fd_ = -1;
};

} // namespace netfile
