/*
 * Writes a network file's records as a JSON document, and tells beforehand why a file cannot be
 * written that way. whyNotJson passes each record to a JsonCheck, with one State carried from
 * record to record, and returns the first reason it meets. writeJson decodes the same records
 * again and sends them through one JsonWriter, which opens and closes the lists as the kinds of
 * record follow one another. The writer does no checking of its own, so whyNotJson has to have
 * returned nothing for the same reader and bytes first.
 */
#include "NetworkJson.h"

#include "JsonKeys.h"

#include "netfile/RecordValue.h"
#include "netfile/Records.h"

#include <cassert>
#include <cmath>
#include <variant>

namespace zarn {

using netfile::RecordEntry;
using netfile::RecordKind;
using json::concat;
namespace key = json::key;

namespace {

// The offset and size come from the reader, so the bytes must be the ones it read; subspan does
// not check the range.
netfile::RecordValue valueOf(const RecordEntry& r, std::span<const std::uint8_t> bytes)
{
    return netfile::decodeRecord(r.kind, bytes.subspan(r.offset, r.size));
}

std::string at(const RecordEntry& r) { return "offset " + std::to_string(r.offset) + " (" + netfile::describeRecord(r) + ")"; }

bool allFinite(std::initializer_list<float> values)
{
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Lower case and without spaces, as the value of a JSON string.
void hex(OutputBuffer& out, std::span<const std::uint8_t> bytes)
{
    static constexpr char Digits[] = "0123456789abcdef";
    for (std::uint8_t b : bytes)
        out << Digits[b >> 4] << Digits[b & 15];
}

// Tells whether a fill holds only the usual byte, in which case the writer leaves it out. True for
// no bytes.
bool isFill(std::span<const std::uint8_t> bytes)
{
    for (std::uint8_t b : bytes)
        if (b != netfile::layout::FillByte)
            return false;
    return true;
}

// Why one record cannot be written as JSON, given the records before it; nothing when it can.
class JsonCheck {
public:
    explicit JsonCheck(const RecordEntry& record) : r_(record) {}

    // What the records so far have established. The caller keeps it, since each JsonCheck sees a
    // single record; the records must be checked in file order.
    struct State {
        bool crossOpen = false;
        bool adSection = false;
        bool intersectionCountZero = false;
        bool adPointCountZero = false;
    };

    // The type held in the value picks the overload of why().
    std::optional<std::string> check(const netfile::RecordValue& value, State& state) const
    {
        return std::visit([&](const auto& v) { return why(v, state); }, value);
    }

private:
    std::string notFinite() const { return at(r_) + ": a value that is NaN or infinite, which JSON cannot hold"; }

    std::optional<std::string> why(const netfile::NetworkHeaderValues& v, State& state) const
    {
        if (v.format != netfile::layout::NetworkFormat)
            return "the format value is " + std::to_string(v.format) + ", the JSON knows only " + std::to_string(netfile::layout::NetworkFormat);
        // The writer puts no reserved field into the JSON, so a value other than 0 would be lost.
        if (v.reserved != 0)
            return at(r_) + ": the reserved field is not 0";
        // Only remembered here: a count of 0 is a reason against the JSON only once a cross header
        // follows.
        state.intersectionCountZero = v.intersectionCount == 0;
        return std::nullopt;
    }
    std::optional<std::string> why(const netfile::CrossHeaderValues& v, State& state) const
    {
        if (state.intersectionCountZero)
            return at(r_) + ": the header counts 0 intersections, a count pack refuses while crosses follow";
        if (state.adSection)
            return at(r_) + ": a cross header after the additional-points header";
        if (!allFinite({v.x, v.y, v.z, v.speedFactor}))
            return notFinite();
        // Stays set from here on; that the crosses have ended is told by adSection instead.
        state.crossOpen = true;
        return std::nullopt;
    }
    std::optional<std::string> why(const netfile::PointInteractionValues& v, State& state) const
    {
        // The writer puts points into the list of the cross opened last, so there must be one and
        // its section must not be over.
        if (!state.crossOpen || state.adSection)
            return at(r_) + ": a point record that follows no cross header";
        if (!std::isfinite(v.distance))
            return notFinite();
        for (const auto& line : v.lines) {
            if (!std::isfinite(line.distance))
                return notFinite();
            // Not written to the JSON either, so only 0 can be left out without loss.
            if (line.constant != 0)
                return at(r_) + ": a line's constant field is not 0";
        }
        return std::nullopt;
    }
    std::optional<std::string> why(const netfile::AdPointsHeaderValues& v, State& state) const
    {
        if (v.reserved != 0)
            return at(r_) + ": the reserved field is not 0";
        // Ends the crosses for the checks above, and lets whyNotJson see at the end that this
        // header was present.
        state.adSection = true;
        state.adPointCountZero = v.additionalPointCount == 0;
        return std::nullopt;
    }
    std::optional<std::string> why(const netfile::AdPointRecordValues& v, State& state) const
    {
        if (state.adPointCountZero)
            return at(r_) + ": the header counts 0 additional points, a count pack refuses while additional points follow";
        if (!allFinite({v.x, v.y, v.z, v.speedFactor}))
            return notFinite();
        return std::nullopt;
    }
    // Refuses whatever the bytes are, as the JSON has no place for them.
    std::optional<std::string> why(const netfile::UnplacedBytes& v, State&) const
    {
        return "offset " + std::to_string(r_.offset) + ": " + std::to_string(v.bytes.size()) + " bytes that are no record the reader can place";
    }

    // A reference, so the entry must outlive the check; whyNotJson uses each check only while its
    // entry is at hand.
    const RecordEntry& r_;
};

void reference(OutputBuffer& out, std::uint16_t stored)
{
    if (stored == netfile::layout::NoPoint)
        out << "null";
    else
        out << unsigned(netfile::additionalPointNumber(stored));
}

// Writes the records one by one, opening and closing the lists around them.
class JsonWriter {
public:
    // A visitor for std::visit with one overload for each type of record. Separators go before an
    // element, not after it, because the writer cannot know whether another follows; the first...
    // flags say when to leave the comma out.
    explicit JsonWriter(OutputBuffer& out) : out_(out) {}

    void operator()(const netfile::NetworkHeaderValues& v)
    {
        // Joined at compile time, so the punctuation and the key go out as one piece of text.
        static constexpr auto Start = concat("{\n  \"", key::Format, "\": ");
        static constexpr auto Count = concat(",\n  \"", key::IntersectionCount, "\": ");
        static constexpr auto List = concat(",\n  \"", key::Crosses, "\": [");
        out_ << Start << v.format << Count << unsigned(v.intersectionCount) << List;
    }
    void operator()(const netfile::CrossHeaderValues& v)
    {
        static constexpr auto X = concat("\n    { \"", key::X, "\": ");
        static constexpr auto Y = concat(", \"", key::Y, "\": ");
        static constexpr auto Z = concat(", \"", key::Z, "\": ");
        static constexpr auto Light = concat(", \"", key::TrafficLight, "\": ");
        static constexpr auto Speed = concat(", \"", key::SpeedFactor, "\": ");
        static constexpr auto Refs = concat(",\n      \"", key::AdditionalPoints, "\": [");
        static constexpr auto Points = concat("],\n      \"", key::Points, "\": [");
        // Nothing marks the end of a cross in the records, so the next header closes the one
        // before.
        closeCross();
        if (!firstCross_)
            out_ << ',';
        out_ << X << v.x << Y << v.y << Z << v.z << Light << std::string_view(v.trafficLight ? "true" : "false") << Speed << v.speedFactor
             << Refs;
        for (std::size_t k = 0; k < v.additionalPoints.size(); ++k) {
            if (k)
                out_ << ", ";
            reference(out_, v.additionalPoints[k]);
        }
        out_ << Points;
        firstCross_ = false;
        crossOpen_ = true;
        // The point list starts anew with each cross; without this, the first point of a second
        // cross would begin with a comma.
        firstPoint_ = true;
    }
    void operator()(const netfile::PointInteractionValues& v)
    {
        static constexpr auto Linked = concat("{ \"", key::LinkedPoint, "\": ");
        static constexpr auto Distance = concat(", \"", key::Distance, "\": ");
        static constexpr auto Fill = concat(", \"", key::Fill, "\": \"");
        static constexpr auto Lines = concat(",\n          \"", key::Lines, "\": [");
        static constexpr auto State = concat("{ \"", key::State, "\": ");
        out_ << std::string_view(firstPoint_ ? "\n        " : ",\n        ") << Linked << unsigned(v.linkedPoint) << Distance << v.distance;
        // Written only where it differs from the usual fill, which keeps ordinary points short.
        if (!isFill(v.fill)) {
            out_ << Fill;
            hex(out_, v.fill);
            out_ << '"';
        }
        out_ << Lines;
        for (std::size_t k = 0; k < v.lines.size(); ++k) {
            const auto& line = v.lines[k];
            out_ << std::string_view(k ? ", " : "") << State;
            // A state without a name is written as a bare number, so its code is kept.
            if (const char* name = lineStateName(line.state))
                out_ << '"' << std::string_view(name) << '"';
            else
                out_ << unsigned(line.state);
            out_ << Distance << line.distance;
            if (line.fill != netfile::layout::FillByte) {
                out_ << Fill;
                // Treats the single byte as a span of one, so that 10 is written as "0a" like the
                // longer fills.
                hex(out_, std::span(&line.fill, 1));
                out_ << '"';
            }
            out_ << " }";
        }
        out_ << "] }";
        firstPoint_ = false;
    }
    void operator()(const netfile::AdPointsHeaderValues& v)
    {
        static constexpr auto Count = concat(",\n  \"", key::AdditionalPointCount, "\": ");
        static constexpr auto List = concat(",\n  \"", key::AdditionalPoints, "\": [");
        // The last cross has to be closed before the list around it. With no crosses, the bracket
        // directly follows the opening one.
        closeCross();
        out_ << std::string_view(firstCross_ ? "]" : "\n  ]") << Count << unsigned(v.additionalPointCount) << List;
    }
    void operator()(const netfile::AdPointRecordValues& v)
    {
        static constexpr auto X = concat("{ \"", key::X, "\": ");
        static constexpr auto Y = concat(", \"", key::Y, "\": ");
        static constexpr auto Z = concat(", \"", key::Z, "\": ");
        static constexpr auto Speed = concat(", \"", key::SpeedFactor, "\": ");
        static constexpr auto Real = concat(", \"", key::RealPosition, "\": [");
        static constexpr auto General = concat("], \"", key::GeneralPosition, "\": [");
        out_ << std::string_view(firstAd_ ? "\n    " : ",\n    ") << X << v.x << Y << v.y << Z << v.z << Speed << v.speedFactor << Real
             << unsigned(v.realFirst) << ", " << unsigned(netfile::additionalPointNumber(v.realSecond)) << General << unsigned(v.generalFirst)
             << ", " << unsigned(v.generalSecond) << "] }";
        firstAd_ = false;
    }
    // std::visit needs an overload for this type too, though whyNotJson turns such files away.
    void operator()(const netfile::UnplacedBytes&) { assert(false && "whyNotJson() refuses these"); }

    // Closes the additional points and the whole document. The list it closes is opened by the
    // additional-points header, so that record must have been written.
    void finish() { out_ << std::string_view(firstAd_ ? "]\n}\n" : "\n  ]\n}\n"); }

private:
    // Does nothing when no cross is open, so it may be called before the first one. A cross
    // without points is closed on the same line.
    void closeCross()
    {
        if (crossOpen_)
            out_ << std::string_view(firstPoint_ ? "] }" : "\n      ] }");
        crossOpen_ = false;
    }

    OutputBuffer& out_;
    bool crossOpen_ = false;
    bool firstCross_ = true;
    bool firstPoint_ = true;
    bool firstAd_ = true;
};

} // namespace

// Returns null for a code past the table; callers must test for it and show the number instead.
// The names are read as C strings, so each must end in a zero.
const char* lineStateName(std::uint8_t code)
{
    return code < LineStateNames.size() ? LineStateNames[code].data() : nullptr;
}

std::optional<std::string> whyNotJson(const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes)
{
    // A file that checks clean is one the JSON describes: the reader reports every reason below
    // as an error or a warning. Only other files need the walk.
    const netfile::ReaderSummary& summary = reader.summary();
    if (summary.complete && summary.errors == 0 && summary.warnings == 0)
        return std::nullopt;
    const auto& records = reader.records();
    // The opening brace of the document is written for this record, so it has to come first.
    if (records.empty() || records.front().kind != RecordKind::NetworkHeader)
        return std::string("the file has no network header");
    JsonCheck::State state;
    // Stops at the first reason, so later ones are not reported.
    for (const RecordEntry& r : records)
        if (auto why = JsonCheck(r).check(valueOf(r, bytes), state))
            return why;
    // Without that header the list of crosses would never be closed.
    if (!state.adSection)
        return std::string("the file has no additional-points header");
    return std::nullopt;
}

void writeJson(OutputBuffer& out, const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes)
{
    // One named writer for all records: std::visit takes it by reference, so its flags last from
    // one record to the next.
    JsonWriter writer(out);
    for (const RecordEntry& r : reader.records())
        std::visit(writer, valueOf(r, bytes));
    writer.finish();
}

} // namespace zarn
