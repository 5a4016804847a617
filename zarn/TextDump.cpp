/*
 * Turns the records of a parsed network file into text, in a multi-line listing or in one line per
 * record. Both entry points walk the reader's records in order, cut each one's slice out of the
 * file's bytes, decode it into a variant and visit that with Fields or OneLine. The visitors wrap
 * raw values in small structs whose operator<< chooses the notation, so equal integer types can
 * still print differently. The bytes passed in must be the ones the reader's offsets and sizes
 * refer to.
 */
#include "TextDump.h"

#include "NetworkJson.h"

#include "netfile/RecordValue.h"
#include "netfile/Records.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cmath>
#include <variant>

namespace zarn {

using netfile::RecordEntry;

namespace {

// Wrappers that say how a field is shown, so a record's line reads as one chain of <<.
struct Hex {
    // A view, not a copy: the bytes must stay alive until the << that prints them has run.
    std::span<const std::uint8_t> bytes;
};
struct Value {
    float v; // floats in their shortest round-trip text; what is not a number is said so
};
// Holds the same 16-bit type as AdRef, so the wrapper alone decides how a reference reads;
// swapping the two compiles and prints a wrong number.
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
        // High half first: 0xA5 gives index 10, then 5, and prints as "A5".
        out << Digits[b >> 4] << Digits[b & 15];
        first = false;
    }
    return out;
}

OutputBuffer& operator<<(OutputBuffer& out, Bits b)
{
    // Exactly "0x", eight digits and the terminating zero; the padding makes 0x1F print as
    // 0x0000001F.
    char buffer[11];
    std::snprintf(buffer, sizeof buffer, "0x%08X", b.bits);
    return out << std::string_view(buffer);
}

OutputBuffer& operator<<(OutputBuffer& out, Value f)
{
    // NaNs come in many bit patterns that one word would hide, so the bits are printed too, as in
    // "NaN (bits 0x7FC00000)".
    if (std::isnan(f.v))
        return out << "NaN (bits " << Bits{std::bit_cast<std::uint32_t>(f.v)} << ')';
    if (std::isinf(f.v))
        return out << std::string_view(f.v < 0 ? "-infinity" : "infinity");
    return out << f.v;
}

OutputBuffer& operator<<(OutputBuffer& out, MainRef r)
{
    if (r.stored == netfile::layout::NoPoint)
        return out << "none";
    return out << "point " << unsigned(r.stored);
}

OutputBuffer& operator<<(OutputBuffer& out, AdRef r)
{
    // The marker for no reference is a stored value, so it is tested before
    // additionalPointNumber() converts the rest.
    if (r.stored == netfile::layout::NoPoint)
        return out << "none";
    return out << "additional point " << unsigned(netfile::additionalPointNumber(r.stored));
}

// Each record's fields, after its heading line.
struct Fields {
    OutputBuffer& out;

    void operator()(const netfile::NetworkHeaderValues& v) const
    {
        // The unsigned casts print these fields as numbers whatever their width; a byte-sized one
        // could otherwise be taken for a character.
        out << "    format " << v.format << ", intersection count " << unsigned(v.intersectionCount) << ", reserved "
            << unsigned(v.reserved) << '\n';
    }
    void operator()(const netfile::CrossHeaderValues& v) const
    {
        out << "    X " << Value{v.x} << ", Y " << Value{v.y} << ", Z " << Value{v.z} << ", traffic light " << unsigned(v.trafficLight)
            << ", fill " << Hex{v.fill} << ", speed factor " << Value{v.speedFactor} << "\n    additional points: "
            << AdRef{v.additionalPoints[0]} << ", " << AdRef{v.additionalPoints[1]} << ", " << AdRef{v.additionalPoints[2]} << ", "
            << AdRef{v.additionalPoints[3]} << '\n';
    }
    void operator()(const netfile::PointInteractionValues& v) const
    {
        // A lone fill byte is passed as a span of one, so that it goes through the same Hex output
        // as the longer fills.
        out << "    linked point: " << MainRef{v.linkedPoint} << ", fill " << Hex{v.fill} << ", distance " << Value{v.distance}
            << "\n    constants: float bits " << Bits{v.constantFloatBits} << ", byte " << unsigned(v.constantByte) << ", fill "
            << Hex{std::span(&v.constantFill, 1)} << ", word " << unsigned(v.constantWord) << ", zero " << unsigned(v.constantZero)
            << ", fill " << Hex{v.constantFill2} << '\n';
        // Lines are stored from 0 and shown from 1. The state's number is always printed and its
        // name added when there is one, so an unknown state still shows its value.
        for (std::size_t k = 0; k < v.lines.size(); ++k) {
            const auto& line = v.lines[k];
            out << "    line " << unsigned(k + 1) << ": constant " << unsigned(line.constant) << ", state " << unsigned(line.state);
            if (const char* name = lineStateName(line.state))
                out << " (" << std::string_view(name) << ')';
            out << ", fill " << Hex{std::span(&line.fill, 1)} << ", distance " << Value{line.distance} << '\n';
        }
    }
    void operator()(const netfile::AdPointsHeaderValues& v) const
    {
        out << "    additional point count " << unsigned(v.additionalPointCount) << ", reserved " << unsigned(v.reserved) << '\n';
    }
    void operator()(const netfile::AdPointRecordValues& v) const
    {
        out << "    X " << Value{v.x} << ", Y " << Value{v.y} << ", Z " << Value{v.z} << ", speed factor " << Value{v.speedFactor}
            << "\n    real position: " << MainRef{v.realFirst} << " and " << AdRef{v.realSecond} << "; general position: "
            << MainRef{v.generalFirst} << " and " << MainRef{v.generalSecond} << '\n';
    }
    void operator()(const netfile::UnplacedBytes& v) const
    {
        // Shows at most 32 bytes. The min matters because first() must not ask for more than the
        // span holds; 40 bytes print as 32 pairs and " ...", 10 bytes print whole.
        const auto shown = std::span(v.bytes).first(std::min<std::size_t>(v.bytes.size(), 32));
        out << "    " << Hex{shown} << std::string_view(v.bytes.size() > shown.size() ? " ...\n" : "\n");
    }
};

// Each record's fields on one line, after its name.
struct OneLine {
    OutputBuffer& out;

    // References as plain numbers: the field's name already says what they name.
    struct Number {
        std::uint16_t stored;
    };
    struct AdNumber {
        std::uint16_t stored;
    };
    // Defined inside OneLine yet found by a plain <<, because Number is a member of OneLine and
    // lookup by argument type also searches the enclosing class.
    friend OutputBuffer& operator<<(OutputBuffer& out, Number n)
    {
        return n.stored == netfile::layout::NoPoint ? out << "none" : out << unsigned(n.stored);
    }
    friend OutputBuffer& operator<<(OutputBuffer& out, AdNumber n)
    {
        return n.stored == netfile::layout::NoPoint ? out << "none" : out << unsigned(netfile::additionalPointNumber(n.stored));
    }

    // True for an empty span as well. Callers print a fill only when this is false, which keeps
    // ordinary records short.
    static bool allFill(std::span<const std::uint8_t> bytes)
    {
        return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == netfile::layout::FillByte; });
    }

    void operator()(const netfile::NetworkHeaderValues& v) const
    {
        out << "format " << v.format << ", intersection count " << unsigned(v.intersectionCount);
        // Printed only when it is not zero, so a nonzero value stands out.
        if (v.reserved)
            out << ", reserved " << unsigned(v.reserved);
    }
    void operator()(const netfile::CrossHeaderValues& v) const
    {
        out << "X " << Value{v.x} << ", Y " << Value{v.y} << ", Z " << Value{v.z} << ", traffic light ";
        // Only 0 and 1 have words; a stored 2 prints as "2" rather than passing for "on".
        if (v.trafficLight <= 1)
            out << std::string_view(v.trafficLight ? "on" : "off");
        else
            out << unsigned(v.trafficLight);
        if (!allFill(v.fill))
            out << ", fill " << Hex{v.fill};
        out << ", speed factor " << Value{v.speedFactor} << ", additional points " << AdNumber{v.additionalPoints[0]} << ", "
            << AdNumber{v.additionalPoints[1]} << ", " << AdNumber{v.additionalPoints[2]} << ", " << AdNumber{v.additionalPoints[3]};
    }
    void operator()(const netfile::PointInteractionValues& v) const
    {
        out << "linked point " << Number{v.linkedPoint};
        if (!allFill(v.fill))
            out << ", fill " << Hex{v.fill};
        out << ", distance " << Value{v.distance};
        // One differing constant brings out all six, in a fixed order, because the values carry no
        // names of their own: a constantByte of 7 is recognisable only as the second in the list.
        if (v.constantFloatBits != netfile::layout::PointInteraction::ConstantFloatBits || v.constantByte != 0
            || v.constantFill != netfile::layout::FillByte || v.constantWord != netfile::layout::PointInteraction::ConstantWordValue
            || v.constantZero != 0 || !allFill(v.constantFill2))
            out << ", constants " << Bits{v.constantFloatBits} << ' ' << unsigned(v.constantByte) << ' ' << Hex{std::span(&v.constantFill, 1)}
                << ' ' << unsigned(v.constantWord) << ' ' << unsigned(v.constantZero) << ' ' << Hex{v.constantFill2};
        for (std::size_t k = 0; k < v.lines.size(); ++k) {
            const auto& line = v.lines[k];
            out << std::string_view(k ? ", " : "; lines ") << unsigned(k + 1) << ' ';
            if (const char* name = lineStateName(line.state))
                out << std::string_view(name);
            else
                out << "state " << unsigned(line.state);
            out << ' ' << Value{line.distance};
            // These follow the distance without a comma, so they read as part of the same line
            // entry and not as the next one.
            if (line.constant != 0)
                out << " constant " << unsigned(line.constant);
            if (line.fill != netfile::layout::FillByte)
                out << " fill " << Hex{std::span(&line.fill, 1)};
        }
    }
    void operator()(const netfile::AdPointsHeaderValues& v) const
    {
        out << "additional point count " << unsigned(v.additionalPointCount);
        if (v.reserved)
            out << ", reserved " << unsigned(v.reserved);
    }
    void operator()(const netfile::AdPointRecordValues& v) const
    {
        out << "X " << Value{v.x} << ", Y " << Value{v.y} << ", Z " << Value{v.z} << ", speed factor " << Value{v.speedFactor}
            << ", real position " << unsigned(v.realFirst) << " and " << AdNumber{v.realSecond} << ", general position "
            << Number{v.generalFirst} << " and " << Number{v.generalSecond};
    }
    void operator()(const netfile::UnplacedBytes& v) const
    {
        // The size goes first since the bytes may be cut short: 40 bytes print as "40 bytes ", 32
        // pairs and " ...".
        const auto shown = std::span(v.bytes).first(std::min<std::size_t>(v.bytes.size(), 32));
        out << v.bytes.size() << " bytes " << Hex{shown} << std::string_view(v.bytes.size() > shown.size() ? " ..." : "");
    }
};

} // namespace

void writeRecordLines(OutputBuffer& out, const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes)
{
    for (const RecordEntry& r : reader.records()) {
        // Unplaced bytes are labelled by their offset instead of by describeRecord(), so this
        // label changes if they move within the file.
        if (r.kind == netfile::RecordKind::Unplaced)
            out << "unplaced bytes at offset " << r.offset << ": ";
        else
            out << netfile::describeRecord(r) << ": ";
        // std::visit needs a call for every alternative of the variant, so a new record type fails
        // to compile until OneLine handles it. The line break is added below because OneLine's
        // overloads end without one; Fields writes its own.
        std::visit(OneLine{out}, netfile::decodeRecord(r.kind, bytes.subspan(r.offset, r.size)));
        out << '\n';
    }
}

void writeTextDump(OutputBuffer& out, const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes)
{
    for (const RecordEntry& r : reader.records()) {
        // The heading gives the offset and size in bytes, so the record can be found in a hex view
        // of the file.
        out << r.offset << ": " << std::string_view(netfile::recordKindName(r.kind)) << ", " << netfile::describeRecord(r) << " ("
            << r.size << " bytes)\n";
        std::visit(Fields{out}, netfile::decodeRecord(r.kind, bytes.subspan(r.offset, r.size)));
    }
}

} // namespace zarn
