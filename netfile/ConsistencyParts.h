#pragma once

#include "Consistency.h"
#include "FileSupport.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

// What the consistency checks' parts share: the values' geometry, and how their large tables are
// sized. Not for use outside the checks.
namespace netfile::consistency {

// Sized at once, on large pages where the system offers them: a fault per small page of a few
// megabytes would cost as much as the checks.
template <typename T>
void reserveOnLargePages(std::vector<T>& v, std::size_t size)
{
    v.reserve(size);
    preferLargePages(v.data(), v.capacity() * sizeof(T));
}

template <typename T>
void assignOnLargePages(std::vector<T>& v, std::size_t size, const T& value)
{
    reserveOnLargePages(v, size);
    v.assign(size, value);
}

template <typename T>
void sizeOnLargePages(std::vector<T>& v, std::size_t size)
{
    reserveOnLargePages(v, size);
    v.resize(size);
}

// A distance as a float; one beyond the float range (places near its ends) is infinite.
inline float toFloat(double value)
{
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

inline std::int64_t bitsOf(double value) { return std::bit_cast<std::uint32_t>(toFloat(value)); }

struct Vec {
    double x = 0, y = 0, z = 0;
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    double dot(const Vec& o) const { return x * o.x + y * o.y + z * o.z; }
    double length() const { return std::sqrt(dot(*this)); }
    bool finite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

template <typename T>
Vec at(const T& place)
{
    return {place.x, place.y, place.z};
}

// The straight line rounded to the centimetre, as a map maker would type it: well within the
// short-distance slack.
inline float toCentimetre(double metres)
{
    return toFloat(std::round(metres * 100) / 100);
}

// A whole record of a kind whose values the checks read.
bool holdsValues(const RecordEntry& r);
// The values of one such record, the reader's record-th.
void takeRecord(NetworkValues& values, const NetworkReader& reader, std::size_t record, std::span<const std::uint8_t> bytes);

} // namespace netfile::consistency
