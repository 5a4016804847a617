#pragma once

// Network-file bytes built by hand for tests and benchmarks: literal offsets and widths,
// little-endian, written here independently of the program's encoders so that a test
// compares the encoders (or a reader) against a second, plain statement of the layout. The
// values the format fixes (fill, "no point", the format value, the point constants) are the
// program's own, from netfile/Layout.h.
// No Qt, so benchmarks and fuzzers can use it too; QByteArray conversion when Qt is there.

#include "netfile/Layout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#ifdef QT_CORE_LIB
#include <QByteArray>
#endif

namespace netbytes {

class Bytes {
public:
    Bytes& u8(std::uint8_t v)
    {
        data_.push_back(v);
        return *this;
    }
    Bytes& u16(std::uint16_t v) { return u8(static_cast<std::uint8_t>(v & 0xFF)).u8(static_cast<std::uint8_t>(v >> 8)); }
    Bytes& u32(std::uint32_t v) { return u16(static_cast<std::uint16_t>(v & 0xFFFF)).u16(static_cast<std::uint16_t>(v >> 16)); }
    Bytes& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    Bytes& f32(float v) { return u32(std::bit_cast<std::uint32_t>(v)); }
    // n fill bytes, 0xCC unless told otherwise.
    Bytes& fill(int n, std::uint8_t value = netfile::layout::FillByte)
    {
        data_.insert(data_.end(), static_cast<std::size_t>(n), value);
        return *this;
    }
    Bytes& add(const Bytes& other)
    {
        data_.insert(data_.end(), other.data_.begin(), other.data_.end());
        return *this;
    }
    Bytes& add(std::span<const std::uint8_t> raw)
    {
        data_.insert(data_.end(), raw.begin(), raw.end());
        return *this;
    }

    std::size_t size() const { return data_.size(); }
    const std::vector<std::uint8_t>& data() const { return data_; }
    std::vector<std::uint8_t>& data() { return data_; }
    std::span<const std::uint8_t> span() const { return data_; }
    std::string str() const { return std::string(data_.begin(), data_.end()); }
#ifdef QT_CORE_LIB
    QByteArray qt() const { return QByteArray(reinterpret_cast<const char*>(data_.data()), static_cast<qsizetype>(data_.size())); }
    operator QByteArray() const { return qt(); }
#endif

private:
    std::vector<std::uint8_t> data_;
};

inline constexpr std::uint16_t NoPoint = netfile::layout::NoPoint;
// An additional point's number as the fields marked for additional points store it.
constexpr std::uint16_t ad(int number) { return static_cast<std::uint16_t>(static_cast<unsigned>(number) + netfile::layout::AdditionalPointBase); }

// 8 bytes: format value, intersection count, reserved 0.
inline Bytes networkHeader(std::uint16_t count, std::int32_t format = netfile::layout::NetworkFormat)
{
    return Bytes().i32(format).u16(count).u16(0);
}

// 28 bytes. The additional-point references are stored values (use ad(n), or NoPoint).
inline Bytes crossHeader(float x, float y, float z, bool trafficLight, float speedFactor,
                         std::array<std::uint16_t, 4> additional = {NoPoint, NoPoint, NoPoint, NoPoint})
{
    Bytes b;
    b.f32(x).f32(y).f32(z).u8(trafficLight ? 1 : 0).fill(3).f32(speedFactor);
    for (std::uint16_t ref : additional)
        b.u16(ref);
    return b;
}

struct Line {
    std::uint8_t state = 2;
    float distance = 0;
};

// 52 bytes: the 20-byte head with its constants, then four 8-byte line entries.
inline Bytes pointInteraction(std::uint16_t linkedPoint, float distance, const std::array<Line, 4>& lines)
{
    Bytes b;
    using P = netfile::layout::PointInteraction;
    b.u16(linkedPoint).fill(2).f32(distance).u32(P::ConstantFloatBits).u8(0).fill(1).u16(P::ConstantWordValue).u16(0).fill(2);
    for (const Line& line : lines)
        b.u16(0).u8(line.state).fill(1).f32(line.distance);
    return b;
}

// 4 bytes: additional-point count, reserved 0.
inline Bytes adPointsHeader(std::uint16_t count)
{
    return Bytes().u16(count).u16(0);
}

// 24 bytes. realSecond is the stored value (use ad(n)); the others are stored as given.
inline Bytes adPoint(float x, float y, float z, float speedFactor, std::uint16_t realFirst, std::uint16_t realSecond,
                     std::uint16_t generalFirst, std::uint16_t generalSecond)
{
    return Bytes().f32(x).f32(y).f32(z).f32(speedFactor).u16(realFirst).u16(realSecond).u16(generalFirst).u16(generalSecond);
}

// A whole file in the prescribed order, with simple distinct values: intersection n at
// (n, -n, 0.5), its point p linked to intersection (n + p) % crosses, additional point m at
// (m + 0.25, m, 1) between intersections 0 and 1. Enough for readers, tools and benchmarks
// that need a valid network of a given size.
inline Bytes network(int crosses, int adPoints)
{
    Bytes b = networkHeader(static_cast<std::uint16_t>(crosses));
    for (int n = 0; n < crosses; ++n) {
        b.add(crossHeader(static_cast<float>(n), static_cast<float>(-n), 0.5f, n % 2 == 1, 13.3f));
        for (int p = 1; p <= 4; ++p)
            b.add(pointInteraction(static_cast<std::uint16_t>((n + p) % crosses), 10.0f * static_cast<float>(p),
                                   {Line{2, 1}, Line{0, 2}, Line{1, 3}, Line{3, 4}}));
    }
    b.add(adPointsHeader(static_cast<std::uint16_t>(adPoints)));
    for (int m = 0; m < adPoints; ++m)
        b.add(adPoint(static_cast<float>(m) + 0.25f, static_cast<float>(m), 1, 13.3f, 0, NoPoint, 0, crosses > 1 ? 1 : 0));
    return b;
}

// A street grid as a map maker would draw it: intersection n at column n % side, row n / side
// (side = ceil(sqrt(crosses))), 50 m apart east-west and 40 m north-south, rising 0.4 m a row;
// points 1..4 linked to the east, north, west and south neighbours where there is one, both
// ways, each distance the straight line typed to the metre; additional point m on a slight bend
// between intersection m % crosses and its east (else west, else north or south) neighbour,
// which its general position names. Every value agrees with every other: a clean network for
// the consistency checks, and the largest file of the benchmarks.
struct GridPlace {
    float x, y, z;
};
inline GridPlace gridPlace(int crosses, int n)
{
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(crosses)))));
    return {static_cast<float>(n % side) * 50.0f, static_cast<float>(n / side) * 40.0f, static_cast<float>(n / side) * 0.4f};
}
// Points 1..4 of intersection n: its east, north, west and south neighbours, -1 where there is none.
inline std::array<int, 4> gridNeighbours(int crosses, int n)
{
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(crosses)))));
    const auto within = [&](int m) { return m >= 0 && m < crosses ? m : -1; };
    return {n % side + 1 < side ? within(n + 1) : -1, within(n + side), n % side > 0 ? n - 1 : -1, within(n - side)};
}
inline Bytes grid(int crosses, int adPoints)
{
    Bytes b = networkHeader(static_cast<std::uint16_t>(crosses));
    for (int n = 0; n < crosses; ++n) {
        const GridPlace at = gridPlace(crosses, n);
        b.add(crossHeader(at.x, at.y, at.z, n % 3 == 0, 13.3f, {n < adPoints ? ad(n) : NoPoint, NoPoint, NoPoint, NoPoint}));
        const std::array<int, 4> neighbours = gridNeighbours(crosses, n);
        for (int p = 0; p < 4; ++p) {
            const int to = neighbours[static_cast<std::size_t>(p)];
            const bool linked = to >= 0;
            b.add(pointInteraction(linked ? static_cast<std::uint16_t>(to) : NoPoint, linked ? (p % 2 == 0 ? 50.0f : 40.0f) : 0.0f,
                                   {Line{2, 4}, Line{2, 4}, Line{0, 4}, Line{1, 4}}));
        }
    }
    b.add(adPointsHeader(static_cast<std::uint16_t>(adPoints)));
    for (int m = 0; m < adPoints; ++m) {
        const int n = crosses > 0 ? m % crosses : 0;
        const std::array<int, 4> neighbours = gridNeighbours(crosses, n);
        int to = -1;
        for (int p : {0, 2, 1, 3})
            if (to < 0)
                to = neighbours[static_cast<std::size_t>(p)];
        const GridPlace a = gridPlace(crosses, n);
        const GridPlace c = to >= 0 ? gridPlace(crosses, to) : a;
        // Half way, 2 m to the side of the straight line.
        const bool eastWest = c.y == a.y;
        b.add(adPoint((a.x + c.x) / 2 + (eastWest ? 0.0f : 2.0f), (a.y + c.y) / 2 + (eastWest ? 2.0f : 0.0f), (a.z + c.z) / 2, 13.3f,
                      static_cast<std::uint16_t>(n), ad(m), to >= 0 ? static_cast<std::uint16_t>(n) : NoPoint,
                      to >= 0 ? static_cast<std::uint16_t>(to) : NoPoint));
    }
    return b;
}

} // namespace netbytes
