#include "TextDump.h"

#include "NetworkJson.h"

#include "netfile/Decode.h"

#include <bit>
#include <cstdio>
#include <cmath>

namespace zarn {

using netfile::RecordEntry;
using netfile::RecordKind;
namespace layout = netfile::layout;

namespace {

// Wrappers that say how a field is shown, so a record's line reads as one chain of <<.
struct Hex {
    std::span<const std::uint8_t> bytes;
};
struct Value {
    float v; // floats in their shortest round-trip text; what is not a number is said so
};
struct MainRef {
    std::uint16_t stored;
};
struct AdRef {
    std::uint16_t stored;
};
struct Bits {
    std::uint32_t bits;
};

OutputBuffer& operator<<(OutputBuffer& out, Hex h)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    bool first = true;
    for (std::uint8_t b : h.bytes) {
        if (!first)
            out << ' ';
        out << Digits[b >> 4] << Digits[b & 15];
        first = false;
    }
    return out;
}

OutputBuffer& operator<<(OutputBuffer& out, Bits b)
{
    char buffer[11];
    std::snprintf(buffer, sizeof buffer, "0x%08X", b.bits);
    return out << std::string_view(buffer);
}

OutputBuffer& operator<<(OutputBuffer& out, Value f)
{
    if (std::isnan(f.v))
        return out << "NaN (bits " << Bits{std::bit_cast<std::uint32_t>(f.v)} << ')';
    if (std::isinf(f.v))
        return out << std::string_view(f.v < 0 ? "-infinity" : "infinity");
    return out << f.v;
}

OutputBuffer& operator<<(OutputBuffer& out, MainRef r)
{
    if (r.stored == 0xFFFF)
        return out << "none";
    return out << "point " << unsigned(r.stored);
}

OutputBuffer& operator<<(OutputBuffer& out, AdRef r)
{
    if (r.stored == 0xFFFF)
        return out << "none";
    return out << "additional point " << unsigned(netfile::additionalPointNumber(r.stored));
}

template <std::size_t N>
std::span<const std::uint8_t, N> recordBytes(std::span<const std::uint8_t> bytes, const RecordEntry& r)
{
    return bytes.subspan(r.offset).first<N>();
}

} // namespace

void writeTextDump(OutputBuffer& out, const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes)
{
    for (const RecordEntry& r : reader.records()) {
        out << r.offset << ": " << std::string_view(netfile::recordKindName(r.kind)) << ", " << netfile::describeRecord(r) << " ("
            << r.size << " bytes)\n";
        switch (r.kind) {
        case RecordKind::NetworkHeader: {
            const auto v = netfile::decodeNetworkHeader(recordBytes<layout::NetworkHeader::Size>(bytes, r));
            out << "    format " << v.format << ", intersection count " << unsigned(v.intersectionCount) << ", reserved "
                << unsigned(v.reserved) << '\n';
            break;
        }
        case RecordKind::CrossHeader: {
            const auto v = netfile::decodeCrossHeader(recordBytes<layout::CrossHeader::Size>(bytes, r));
            out << "    X " << Value{v.x} << ", Y " << Value{v.y} << ", Z " << Value{v.z} << ", traffic light " << unsigned(v.trafficLight)
                << ", fill " << Hex{v.fill} << ", speed factor " << Value{v.speedFactor} << "\n    additional points: "
                << AdRef{v.additionalPoints[0]} << ", " << AdRef{v.additionalPoints[1]} << ", " << AdRef{v.additionalPoints[2]} << ", "
                << AdRef{v.additionalPoints[3]} << '\n';
            break;
        }
        case RecordKind::PointInteraction: {
            const auto v = netfile::decodePointInteraction(recordBytes<layout::PointInteraction::Size>(bytes, r));
            out << "    linked point: " << MainRef{v.linkedPoint} << ", fill " << Hex{v.fill} << ", distance " << Value{v.distance}
                << "\n    constants: float bits " << Bits{v.constantFloatBits} << ", byte " << unsigned(v.constantByte) << ", fill "
                << Hex{std::span(&v.constantFill, 1)} << ", word " << unsigned(v.constantWord) << ", zero " << unsigned(v.constantZero)
                << ", fill " << Hex{v.constantFill2} << '\n';
            for (std::size_t k = 0; k < v.lines.size(); ++k) {
                const auto& line = v.lines[k];
                out << "    line " << unsigned(k + 1) << ": constant " << unsigned(line.constant) << ", state " << unsigned(line.state);
                if (const char* name = lineStateName(line.state))
                    out << " (" << std::string_view(name) << ')';
                out << ", fill " << Hex{std::span(&line.fill, 1)} << ", distance " << Value{line.distance} << '\n';
            }
            break;
        }
        case RecordKind::AdPointsHeader: {
            const auto v = netfile::decodeAdPointsHeader(recordBytes<layout::AdPointsHeader::Size>(bytes, r));
            out << "    additional point count " << unsigned(v.additionalPointCount) << ", reserved " << unsigned(v.reserved) << '\n';
            break;
        }
        case RecordKind::AdPointRecord: {
            const auto v = netfile::decodeAdPointRecord(recordBytes<layout::AdPointRecord::Size>(bytes, r));
            out << "    X " << Value{v.x} << ", Y " << Value{v.y} << ", Z " << Value{v.z} << ", speed factor " << Value{v.speedFactor}
                << "\n    real position: " << MainRef{v.realFirst} << " and " << AdRef{v.realSecond} << "; general position: "
                << MainRef{v.generalFirst} << " and " << MainRef{v.generalSecond} << '\n';
            break;
        }
        case RecordKind::Unplaced: {
            const auto shown = bytes.subspan(r.offset, std::min<std::size_t>(r.size, 32));
            out << "    " << Hex{shown} << std::string_view(r.size > shown.size() ? " ...\n" : "\n");
            break;
        }
        }
    }
}

} // namespace zarn
