#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Stores of one record field at a fixed offset, least significant byte first whatever the
// host's byte order. Each store writes exactly its field's bytes; the offset is checked
// against the record's size at compile time.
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

} // namespace netfile::le
