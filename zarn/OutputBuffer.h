#pragma once

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// Text output formatted straight into a buffer and handed to a stream in large pieces: the
// listings of a full-size file run to tens of megabytes, and a few bytes copied at a time into
// a plain buffer is what keeps them fast. Without a stream the text stays in text().
class OutputBuffer {
public:
    // Text kept in memory starts small and grows; text for a stream fills one large piece.
    explicit OutputBuffer(std::FILE* stream = nullptr)
        : stream_(stream), buffer_(stream ? FlushAt + Slack : 4096), limit_(stream ? FlushAt : 4096 - Slack)
    {
    }
    ~OutputBuffer() { flush(); }
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    // String literals: their length is known when compiled, so the copy is a few moves.
    template <std::size_t N>
    OutputBuffer& operator<<(const char (&literal)[N])
    {
        return append(literal, N - 1);
    }
    // Text joined when compiled (json::concat): its length is known too.
    template <std::size_t N>
    OutputBuffer& operator<<(const std::array<char, N>& text)
    {
        return append(text.data(), N);
    }
    OutputBuffer& operator<<(std::string_view s) { return append(s.data(), s.size()); }
    OutputBuffer& operator<<(const std::string& s) { return append(s.data(), s.size()); }
    OutputBuffer& operator<<(char c) { return append(&c, 1); }
    OutputBuffer& operator<<(std::int64_t v) { return number(v); }
    OutputBuffer& operator<<(std::uint64_t v) { return number(v); }
    OutputBuffer& operator<<(int v) { return number(v); }
    OutputBuffer& operator<<(unsigned v) { return number(v); }
    // The shortest text that reads back to the same float (finite values only). Negative zero
    // is written "-0.0", not "-0": a JSON reader takes "-0" for the integer 0 and loses the sign.
    OutputBuffer& operator<<(float v)
    {
        if (v == 0 && std::signbit(v))
            return append("-0.0", 4);
        return number(v);
    }

    // False when the stream reported a write error (a full disk, a closed pipe); errorNumber()
    // then says which.
    bool flush();
    int errorNumber() const { return error_; }
    std::string_view text() const { return {buffer_.data(), used_}; }

private:
    static constexpr std::size_t FlushAt = 1 << 20;
    static constexpr std::size_t Slack = 64; // room for one number past FlushAt

    OutputBuffer& append(const char* data, std::size_t size)
    {
        reserve(size);
        std::memcpy(buffer_.data() + used_, data, size);
        used_ += size;
        return *this;
    }
    void reserve(std::size_t size)
    {
        if (used_ + size <= limit_) [[likely]]
            return;
        if (stream_)
            flush();
        if (used_ + size + Slack > buffer_.size())
            buffer_.resize(std::max(2 * buffer_.size(), used_ + size + Slack));
        if (!stream_)
            limit_ = buffer_.size() - Slack; // text kept in memory: fill what was allocated
    }
    template <typename T>
    OutputBuffer& number(T v)
    {
        reserve(Slack);
        const auto result = std::to_chars(buffer_.data() + used_, buffer_.data() + used_ + Slack, v);
        used_ = static_cast<std::size_t>(result.ptr - buffer_.data());
        return *this;
    }

    std::FILE* stream_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::size_t limit_;
    bool failed_ = false;
    int error_ = 0;
};

inline bool OutputBuffer::flush()
{
    if (!stream_)
        return true;
    // The first failure is the one to report: what follows it only repeats it.
    const auto fail = [&] {
        if (!failed_)
            error_ = errno;
        failed_ = true;
    };
    errno = 0;
    if (used_ > 0 && std::fwrite(buffer_.data(), 1, used_, stream_) != used_)
        fail();
    used_ = 0;
    if (std::fflush(stream_) != 0)
        fail();
    return !failed_;
}

} // namespace zarn
