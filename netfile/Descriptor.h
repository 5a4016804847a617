#pragma once

#include "SystemCalls.h"

#include <cerrno>

namespace netfile {

// An open file descriptor, closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    void reset()
    {
        if (fd_ >= 0)
            sys::close(fd_);
        fd_ = -1;
    }
    // Closing is where some file systems report a failed write. After an interruption the
    // descriptor is closed all the same (Linux), so that is no failure.
    [[nodiscard]] bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return sys::close(fd) == 0 || errno == EINTR;
    }

private:
    int fd_;
};

} // namespace netfile
