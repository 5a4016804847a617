#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace zarn {

// Text output gathered in a buffer and handed to a stream in large pieces: the listings of a
// full-size file run to tens of megabytes, and formatting straight into a buffer is what keeps
// them fast. Without a stream the text stays in text().
class OutputBuffer {
public:
    explicit OutputBuffer(std::FILE* stream = nullptr) : stream_(stream) { text_.reserve(FlushAt + 256); }
    ~OutputBuffer() { flush(); }
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    OutputBuffer& operator<<(std::string_view s)
    {
        text_ += s;
        maybeFlush();
        return *this;
    }
    OutputBuffer& operator<<(char c)
    {
        text_ += c;
        return *this;
    }
    OutputBuffer& operator<<(std::int64_t v) { return number(v); }
    OutputBuffer& operator<<(std::uint64_t v) { return number(v); }
    OutputBuffer& operator<<(int v) { return number(v); }
    OutputBuffer& operator<<(unsigned v) { return number(v); }
    // The shortest text that reads back to the same float (finite values only). Negative zero
    // is written "-0.0", not "-0": a JSON reader takes "-0" for the integer 0 and loses the sign.
    OutputBuffer& operator<<(float v)
    {
        if (v == 0 && std::signbit(v))
            return *this << std::string_view("-0.0");
        return number(v);
    }

    // False when the stream reported a write error (a full disk, a closed pipe).
    bool flush();
    const std::string& text() const { return text_; }

private:
    static constexpr std::size_t FlushAt = 1 << 20;

    template <typename T>
    OutputBuffer& number(T v)
    {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        text_.append(buffer, result.ptr);
        return *this;
    }
    void maybeFlush()
    {
        if (stream_ && text_.size() >= FlushAt)
            flush();
    }

    std::FILE* stream_;
    std::string text_;
    bool failed_ = false;
};

inline bool OutputBuffer::flush()
{
    if (!stream_)
        return true;
    if (!text_.empty() && std::fwrite(text_.data(), 1, text_.size(), stream_) != text_.size())
        failed_ = true;
    text_.clear();
    if (std::fflush(stream_) != 0)
        failed_ = true;
    return !failed_;
}

} // namespace zarn
