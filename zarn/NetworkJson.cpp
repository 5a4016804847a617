#include "NetworkJson.h"

#include "netfile/Decode.h"

#include <cassert>
#include <cmath>

namespace zarn {

using netfile::RecordEntry;
using netfile::RecordKind;
namespace layout = netfile::layout;

namespace {

constexpr std::uint8_t Fill = 0xCC;
constexpr std::uint16_t NoPoint = 0xFFFF;

template <std::size_t N>
std::span<const std::uint8_t, N> recordBytes(std::span<const std::uint8_t> bytes, const RecordEntry& r)
{
    assert(r.size == N && r.offset + N <= bytes.size());
    return bytes.subspan(r.offset).first<N>();
}

std::string at(const RecordEntry& r) { return "offset " + std::to_string(r.offset) + " (" + netfile::describeRecord(r) + ")"; }

bool allFinite(std::initializer_list<float> values)
{
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

void hex(OutputBuffer& out, std::span<const std::uint8_t> bytes)
{
    static constexpr char Digits[] = "0123456789abcdef";
    for (std::uint8_t b : bytes)
        out << Digits[b >> 4] << Digits[b & 15];
}

bool isFill(std::span<const std::uint8_t> bytes)
{
    for (std::uint8_t b : bytes)
        if (b != Fill)
            return false;
    return true;
}

} // namespace

const char* lineStateName(std::uint8_t code)
{
    static constexpr const char* Names[] = {"Not active", "Train", "Active", "Parking"};
    return code < 4 ? Names[code] : nullptr;
}

std::optional<std::string> whyNotJson(const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes)
{
    // A file that checks clean is one the JSON describes: the reader reports every reason below
    // as an error or a warning. Only other files need the walk.
    const netfile::ReaderSummary& summary = reader.summary();
    if (summary.complete && summary.errors == 0 && summary.warnings == 0)
        return std::nullopt;
    const auto& records = reader.records();
    if (records.empty() || records.front().kind != RecordKind::NetworkHeader)
        return std::string("the file has no network header");
    bool crossOpen = false;
    bool adSection = false;
    bool intersectionCountZero = false, adPointCountZero = false;
    for (const RecordEntry& r : records) {
        switch (r.kind) {
        case RecordKind::NetworkHeader: {
            const auto v = netfile::decodeNetworkHeader(recordBytes<layout::NetworkHeader::Size>(bytes, r));
            if (v.format != 2)
                return "the format value is " + std::to_string(v.format) + ", the JSON knows only 2";
            if (v.reserved != 0)
                return at(r) + ": the reserved field is not 0";
            intersectionCountZero = v.intersectionCount == 0;
            break;
        }
        case RecordKind::CrossHeader: {
            if (intersectionCountZero)
                return at(r) + ": the header counts 0 intersections, a count pack refuses while crosses follow";
            if (adSection)
                return at(r) + ": a cross header after the additional-points header";
            const auto v = netfile::decodeCrossHeader(recordBytes<layout::CrossHeader::Size>(bytes, r));
            if (!allFinite({v.x, v.y, v.z, v.speedFactor}))
                return at(r) + ": a value that is NaN or infinite, which JSON cannot hold";
            crossOpen = true;
            break;
        }
        case RecordKind::PointInteraction: {
            if (!crossOpen || adSection)
                return at(r) + ": a point record that follows no cross header";
            const auto v = netfile::decodePointInteraction(recordBytes<layout::PointInteraction::Size>(bytes, r));
            if (!std::isfinite(v.distance))
                return at(r) + ": a value that is NaN or infinite, which JSON cannot hold";
            for (const auto& line : v.lines) {
                if (!std::isfinite(line.distance))
                    return at(r) + ": a value that is NaN or infinite, which JSON cannot hold";
                if (line.constant != 0)
                    return at(r) + ": a line's constant field is not 0";
            }
            break;
        }
        case RecordKind::AdPointsHeader: {
            const auto v = netfile::decodeAdPointsHeader(recordBytes<layout::AdPointsHeader::Size>(bytes, r));
            if (v.reserved != 0)
                return at(r) + ": the reserved field is not 0";
            adSection = true;
            adPointCountZero = v.additionalPointCount == 0;
            break;
        }
        case RecordKind::AdPointRecord: {
            if (adPointCountZero)
                return at(r) + ": the header counts 0 additional points, a count pack refuses while additional points follow";
            const auto v = netfile::decodeAdPointRecord(recordBytes<layout::AdPointRecord::Size>(bytes, r));
            if (!allFinite({v.x, v.y, v.z, v.speedFactor}))
                return at(r) + ": a value that is NaN or infinite, which JSON cannot hold";
            break;
        }
        case RecordKind::Unplaced:
            return "offset " + std::to_string(r.offset) + ": " + std::to_string(r.size)
                + " bytes that are no record the reader can place";
        }
    }
    if (!adSection)
        return std::string("the file has no additional-points header");
    return std::nullopt;
}

namespace {

void reference(OutputBuffer& out, std::uint16_t stored)
{
    if (stored == NoPoint)
        out << "null";
    else
        out << unsigned(netfile::additionalPointNumber(stored));
}

void writeCross(OutputBuffer& out, const netfile::CrossHeaderValues& v)
{
    out << "\n    { \"x\": " << v.x << ", \"y\": " << v.y << ", \"z\": " << v.z << ", \"trafficLight\": "
        << std::string_view(v.trafficLight ? "true" : "false") << ", \"speedFactor\": " << v.speedFactor << ",\n      \"additionalPoints\": [";
    for (std::size_t k = 0; k < v.additionalPoints.size(); ++k) {
        if (k)
            out << ", ";
        reference(out, v.additionalPoints[k]);
    }
    out << "],\n      \"points\": [";
}

void writePoint(OutputBuffer& out, const netfile::PointInteractionValues& v, bool first)
{
    out << std::string_view(first ? "\n        " : ",\n        ") << "{ \"linkedPoint\": " << unsigned(v.linkedPoint) << ", \"distance\": " << v.distance;
    if (!isFill(v.fill)) {
        out << ", \"fill\": \"";
        hex(out, v.fill);
        out << '"';
    }
    out << ",\n          \"lines\": [";
    for (std::size_t k = 0; k < v.lines.size(); ++k) {
        const auto& line = v.lines[k];
        out << std::string_view(k ? ", " : "") << "{ \"state\": ";
        if (const char* name = lineStateName(line.state))
            out << '"' << std::string_view(name) << '"';
        else
            out << unsigned(line.state);
        out << ", \"distance\": " << line.distance;
        if (line.fill != Fill) {
            out << ", \"fill\": \"";
            hex(out, std::span(&line.fill, 1));
            out << '"';
        }
        out << " }";
    }
    out << "] }";
}

void writeAdPoint(OutputBuffer& out, const netfile::AdPointRecordValues& v, bool first)
{
    out << std::string_view(first ? "\n    " : ",\n    ") << "{ \"x\": " << v.x << ", \"y\": " << v.y << ", \"z\": " << v.z << ", \"speedFactor\": " << v.speedFactor
        << ", \"realPosition\": [" << unsigned(v.realFirst) << ", " << unsigned(netfile::additionalPointNumber(v.realSecond))
        << "], \"generalPosition\": [" << unsigned(v.generalFirst) << ", " << unsigned(v.generalSecond) << "] }";
}

} // namespace

void writeJson(OutputBuffer& out, const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes)
{
    bool crossOpen = false;
    bool firstCross = true;
    bool firstPoint = true;
    bool firstAd = true;
    const auto closeCross = [&] {
        if (crossOpen)
            out << std::string_view(firstPoint ? "] }" : "\n      ] }");
        crossOpen = false;
    };
    for (const RecordEntry& r : reader.records()) {
        switch (r.kind) {
        case RecordKind::NetworkHeader: {
            const auto v = netfile::decodeNetworkHeader(recordBytes<layout::NetworkHeader::Size>(bytes, r));
            out << "{\n  \"format\": " << v.format << ",\n  \"intersectionCount\": " << unsigned(v.intersectionCount) << ",\n  \"crosses\": [";
            break;
        }
        case RecordKind::CrossHeader:
            closeCross();
            if (!firstCross)
                out << ',';
            writeCross(out, netfile::decodeCrossHeader(recordBytes<layout::CrossHeader::Size>(bytes, r)));
            firstCross = false;
            crossOpen = true;
            firstPoint = true;
            break;
        case RecordKind::PointInteraction:
            writePoint(out, netfile::decodePointInteraction(recordBytes<layout::PointInteraction::Size>(bytes, r)), firstPoint);
            firstPoint = false;
            break;
        case RecordKind::AdPointsHeader: {
            closeCross();
            const auto v = netfile::decodeAdPointsHeader(recordBytes<layout::AdPointsHeader::Size>(bytes, r));
            out << std::string_view(firstCross ? "]" : "\n  ]") << ",\n  \"additionalPointCount\": " << unsigned(v.additionalPointCount)
                << ",\n  \"additionalPoints\": [";
            break;
        }
        case RecordKind::AdPointRecord:
            writeAdPoint(out, netfile::decodeAdPointRecord(recordBytes<layout::AdPointRecord::Size>(bytes, r)), firstAd);
            firstAd = false;
            break;
        case RecordKind::Unplaced:
            assert(false && "whyNotJson() refuses these");
            break;
        }
    }
    out << std::string_view(firstAd ? "]\n}\n" : "\n  ]\n}\n");
}

} // namespace zarn
