#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

// Stores and loads of one record field at a fixed offset, least significant byte first
// whatever the host's byte order. Each store writes exactly its field's bytes; the offset is
// checked against the record's size at compile time.
namespace netfile::le {

template <std::size_t Offset, std::size_t Width, std::size_t N>
constexpr void checkField()
{
    static_assert(N != std::dynamic_extent, "records have a fixed size");
    static_assert(Offset + Width <= N, "field lies outside its record");
}

template <std::size_t Offset, std::size_t N>
constexpr void storeU8(std::span<std::uint8_t, N> record, std::uint8_t value)
{
    checkField<Offset, 1, N>();
    record[Offset] = value;
}

template <std::size_t Offset, std::size_t N>
constexpr void storeU16(std::span<std::uint8_t, N> record, std::uint16_t value)
{
    checkField<Offset, 2, N>();
    record[Offset] = static_cast<std::uint8_t>(value);
    record[Offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

template <std::size_t Offset, std::size_t N>
constexpr void storeU32(std::span<std::uint8_t, N> record, std::uint32_t value)
{
    checkField<Offset, 4, N>();
    for (std::size_t i = 0; i < 4; ++i)
        record[Offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

template <std::size_t Offset, std::size_t Count, std::size_t N>
constexpr void storeFill(std::span<std::uint8_t, N> record, std::uint8_t fill)
{
    checkField<Offset, Count, N>();
    for (std::size_t i = 0; i < Count; ++i)
        record[Offset + i] = fill;
}

template <std::size_t Offset, std::size_t N>
constexpr std::uint8_t loadU8(std::span<const std::uint8_t, N> record)
{
    checkField<Offset, 1, N>();
    return record[Offset];
}

template <std::size_t Offset, std::size_t N>
constexpr std::uint16_t loadU16(std::span<const std::uint8_t, N> record)
{
    checkField<Offset, 2, N>();
    return static_cast<std::uint16_t>(record[Offset] | record[Offset + 1] << 8);
}

template <std::size_t Offset, std::size_t N>
constexpr std::uint32_t loadU32(std::span<const std::uint8_t, N> record)
{
    checkField<Offset, 4, N>();
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(record[Offset + i]) << (8 * i);
    return value;
}

template <std::size_t Offset, std::size_t Count, std::size_t N>
constexpr std::array<std::uint8_t, Count> loadBytes(std::span<const std::uint8_t, N> record)
{
    checkField<Offset, Count, N>();
    std::array<std::uint8_t, Count> bytes{};
    for (std::size_t i = 0; i < Count; ++i)
        bytes[i] = record[Offset + i];
    return bytes;
}

// The same at an offset known only at run time, for code that walks the field tables of
// Layout.h: width is 1, 2 or 4 and the field must lie inside bytes (misuse otherwise).
inline std::uint32_t loadAt(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width)
{
    assert((width == 1 || width == 2 || width == 4) && offset + width <= bytes.size());
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

inline void storeAt(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t width, std::uint32_t value)
{
    assert((width == 1 || width == 2 || width == 4) && offset + width <= bytes.size());
    for (std::size_t i = 0; i < width; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A 16-bit value at any offset of a file's bytes.
inline std::uint16_t u16At(std::span<const std::uint8_t> bytes, std::uint64_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

} // namespace netfile::le
