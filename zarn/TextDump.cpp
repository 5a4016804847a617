#include "TextDump.h"

#include "NetworkJson.h"

#include "netfile/Decode.h"

#include <bit>
#include <cmath>

namespace zarn {

using netfile::RecordEntry;
using netfile::RecordKind;
namespace layout = netfile::layout;

namespace {

void hexBytes(OutputBuffer& out, std::span<const std::uint8_t> bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    bool first = true;
    for (std::uint8_t b : bytes) {
        if (!first)
            out << ' ';
        out << Digits[b >> 4] << Digits[b & 15];
        first = false;
    }
}

// Floats in their shortest round-trip text; what is not a number is said so.
void value(OutputBuffer& out, float v)
{
    if (std::isnan(v)) {
        out << "NaN (bits 0x";
        char buffer[9];
        std::snprintf(buffer, sizeof buffer, "%08X", std::bit_cast<std::uint32_t>(v));
        out << std::string_view(buffer) << ')';
    } else if (std::isinf(v)) {
        out << std::string_view(v < 0 ? "-infinity" : "infinity");
    } else {
        out << v;
    }
}

void mainRef(OutputBuffer& out, std::uint16_t stored)
{
    if (stored == 0xFFFF)
        out << "none";
    else
        out << "point " << unsigned(stored);
}

void adRef(OutputBuffer& out, std::uint16_t stored)
{
    if (stored == 0xFFFF)
        out << "none";
    else
        out << "additional point " << unsigned(netfile::additionalPointNumber(stored));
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
            out << "    X ";
            value(out, v.x);
            out << ", Y ";
            value(out, v.y);
            out << ", Z ";
            value(out, v.z);
            out << ", traffic light " << unsigned(v.trafficLight) << ", fill ";
            hexBytes(out, v.fill);
            out << ", speed factor ";
            value(out, v.speedFactor);
            out << "\n    additional points: ";
            for (std::size_t k = 0; k < v.additionalPoints.size(); ++k) {
                if (k)
                    out << ", ";
                adRef(out, v.additionalPoints[k]);
            }
            out << '\n';
            break;
        }
        case RecordKind::PointInteraction: {
            const auto v = netfile::decodePointInteraction(recordBytes<layout::PointInteraction::Size>(bytes, r));
            out << "    linked point: ";
            mainRef(out, v.linkedPoint);
            out << ", fill ";
            hexBytes(out, v.fill);
            out << ", distance ";
            value(out, v.distance);
            out << "\n    constants: float bits 0x";
            char buffer[9];
            std::snprintf(buffer, sizeof buffer, "%08X", v.constantFloatBits);
            out << std::string_view(buffer) << ", byte " << unsigned(v.constantByte) << ", fill ";
            hexBytes(out, std::span(&v.constantFill, 1));
            out << ", word " << unsigned(v.constantWord) << ", zero " << unsigned(v.constantZero) << ", fill ";
            hexBytes(out, v.constantFill2);
            out << '\n';
            for (std::size_t k = 0; k < v.lines.size(); ++k) {
                const auto& line = v.lines[k];
                out << "    line " << unsigned(k + 1) << ": constant " << unsigned(line.constant) << ", state " << unsigned(line.state);
                if (const char* name = lineStateName(line.state))
                    out << " (" << std::string_view(name) << ')';
                out << ", fill ";
                hexBytes(out, std::span(&line.fill, 1));
                out << ", distance ";
                value(out, line.distance);
                out << '\n';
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
            out << "    X ";
            value(out, v.x);
            out << ", Y ";
            value(out, v.y);
            out << ", Z ";
            value(out, v.z);
            out << ", speed factor ";
            value(out, v.speedFactor);
            out << "\n    real position: ";
            mainRef(out, v.realFirst);
            out << " and ";
            adRef(out, v.realSecond);
            out << "; general position: ";
            mainRef(out, v.generalFirst);
            out << " and ";
            mainRef(out, v.generalSecond);
            out << '\n';
            break;
        }
        case RecordKind::Unplaced: {
            out << "    ";
            const auto shown = bytes.subspan(r.offset, std::min<std::size_t>(r.size, 32));
            hexBytes(out, shown);
            if (r.size > shown.size())
                out << " ...";
            out << '\n';
            break;
        }
        }
    }
}

} // namespace zarn
