#pragma once

#include "Conversions.h"

#include <bit>
#include <cmath>
#include <cstdint>

// The store into a float32 field, inline so the record encoders pay no call per field.
namespace netfile::detail {

// Half an ulp above the largest float: from here on round-to-nearest gives infinity.
inline constexpr Extended Float32OverflowLimit = 0x1.ffffffp+127L;
static_assert(Float32OverflowLimit == 0x1p128L - 0x1p103L);

[[noreturn]] void throwFloat32StoreError(Extended value);

inline std::uint32_t toFloat32Bits(Extended value)
{
    // NaN fails this test too; the cold path tells the two apart.
    if (!(std::fabs(value) < Float32OverflowLimit)) [[unlikely]]
        throwFloat32StoreError(value);
    // One rounding, extended straight to single, under the default round-to-nearest-even.
    return std::bit_cast<std::uint32_t>(static_cast<float>(value));
}

} // namespace netfile::detail
