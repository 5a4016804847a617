#include "NetworkDiff.h"

#include "NetworkJson.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace zarn {

using netfile::RecordMatching;

namespace {

constexpr std::string_view Arrow = " \xE2\x86\x92 "; // " → "

std::string floatText(float v)
{
    if (std::isnan(v)) {
        char bits[32];
        std::snprintf(bits, sizeof bits, "NaN (bits 0x%08X)", std::bit_cast<std::uint32_t>(v));
        return bits;
    }
    if (std::isinf(v))
        return v < 0 ? "-infinity" : "infinity";
    if (v == 0 && std::signbit(v))
        return "-0.0";
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, v);
    return std::string(text, r.ptr);
}

bool finite(float v) { return std::isfinite(v); }

std::string hexText(std::span<const std::uint8_t> bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += Digits[b >> 4];
        text += Digits[b & 15];
    }
    return text;
}

std::string stateText(std::uint8_t code)
{
    const char* name = lineStateName(code);
    return name ? std::string(name) : std::to_string(code);
}

std::string intersectionRef(std::uint16_t number) { return number == netfile::layout::NoPoint ? "none" : std::to_string(number); }
std::string adRef(std::uint16_t ref)
{
    return ref == netfile::layout::NoPoint ? "none" : std::to_string(netfile::additionalPointNumber(ref));
}

std::string named(const char* what, std::uint32_t oldNumber, std::uint32_t newNumber)
{
    std::string text = std::string(what) + ' ' + std::to_string(oldNumber);
    if (oldNumber != newNumber)
        text += " (now " + std::to_string(newNumber) + ')';
    return text;
}

// Gathers the changes of one pair of matched records.
class Collector {
public:
    Collector(std::vector<Change>& out, std::string record, std::optional<std::uint32_t> oldNumber, std::optional<std::uint32_t> newNumber,
              std::uint8_t point = 0)
        : out_(out), record_(std::move(record)), old_(oldNumber), new_(newNumber), point_(point)
    {
    }

    void floats(const std::string& field, float a, float b)
    {
        if (std::bit_cast<std::uint32_t>(a) != std::bit_cast<std::uint32_t>(b))
            add(field, floatText(a), floatText(b), finite(a) && finite(b));
    }
    void numbers(const std::string& field, std::uint32_t a, std::uint32_t b)
    {
        if (a != b)
            add(field, std::to_string(a), std::to_string(b), true);
    }
    void texts(const std::string& field, const std::string& a, const std::string& b)
    {
        if (a != b)
            add(field, a, b, false);
    }
    template <std::size_t N>
    void bytes(const std::string& field, const std::array<std::uint8_t, N>& a, const std::array<std::uint8_t, N>& b)
    {
        if (a != b)
            add(field, hexText(a), hexText(b), false);
    }

private:
    void add(const std::string& field, std::string from, std::string to, bool numeric)
    {
        Change c;
        c.record = record_;
        c.oldNumber = old_;
        c.newNumber = new_;
        c.point = point_;
        c.field = field;
        c.from = std::move(from);
        c.to = std::move(to);
        c.numbers = numeric;
        out_.push_back(std::move(c));
    }

    std::vector<Change>& out_;
    std::string record_;
    std::optional<std::uint32_t> old_, new_;
    std::uint8_t point_;
};

void addOrRemove(std::vector<Change>& out, Change::Kind kind, std::string record, std::optional<std::uint32_t> oldNumber,
                 std::optional<std::uint32_t> newNumber, std::uint8_t point, std::string note)
{
    Change c;
    c.kind = kind;
    c.record = std::move(record);
    c.oldNumber = oldNumber;
    c.newNumber = newNumber;
    c.point = point;
    c.note = std::move(note);
    out.push_back(std::move(c));
}

void comparePoint(Collector& c, const netfile::PointInteractionValues& a, const netfile::PointInteractionValues& b, const RecordMatching& m)
{
    c.texts("linked point", intersectionRef(netfile::mapIntersection(m, a.linkedPoint)), intersectionRef(b.linkedPoint));
    c.bytes("fill", a.fill, b.fill);
    c.floats("distance", a.distance, b.distance);
    c.numbers("constant float bits", a.constantFloatBits, b.constantFloatBits);
    c.numbers("constant byte", a.constantByte, b.constantByte);
    c.numbers("constant fill", a.constantFill, b.constantFill);
    c.numbers("constant word", a.constantWord, b.constantWord);
    c.numbers("constant zero", a.constantZero, b.constantZero);
    c.bytes("constant fill", a.constantFill2, b.constantFill2);
    for (std::size_t k = 0; k < a.lines.size(); ++k) {
        const auto& la = a.lines[k];
        const auto& lb = b.lines[k];
        const std::string line = "line " + std::to_string(k + 1);
        c.texts(line, stateText(la.state), stateText(lb.state));
        c.floats(line + " distance", la.distance, lb.distance);
        c.numbers(line + " constant", la.constant, lb.constant);
        c.numbers(line + " fill", la.fill, lb.fill);
    }
}

void compareIntersection(std::vector<Change>& out, const netfile::NetworkRecords::Intersection& a, const netfile::NetworkRecords::Intersection& b,
                         std::uint32_t oldNumber, std::uint32_t newNumber, const RecordMatching& m)
{
    const std::string name = named("intersection", oldNumber, newNumber);
    Collector c(out, name, oldNumber, newNumber);
    c.floats("X", a.cross.x, b.cross.x);
    c.floats("Y", a.cross.y, b.cross.y);
    c.floats("Z", a.cross.z, b.cross.z);
    const auto light = [](std::uint8_t v) { return v == 0 ? std::string("off") : v == 1 ? std::string("on") : std::to_string(v); };
    c.texts("traffic light", light(a.cross.trafficLight), light(b.cross.trafficLight));
    c.bytes("fill", a.cross.fill, b.cross.fill);
    c.floats("speed factor", a.cross.speedFactor, b.cross.speedFactor);
    for (std::size_t k = 0; k < a.cross.additionalPoints.size(); ++k)
        c.texts("additional point " + std::to_string(k + 1), adRef(netfile::mapAdditionalPointRef(m, a.cross.additionalPoints[k])),
                adRef(b.cross.additionalPoints[k]));
    const std::size_t common = std::min(a.points.size(), b.points.size());
    for (std::size_t p = 0; p < common; ++p) {
        const auto point = static_cast<std::uint8_t>(p + 1);
        Collector pc(out, name + ", point " + std::to_string(p + 1), oldNumber, newNumber, point);
        comparePoint(pc, a.points[p], b.points[p], m);
    }
    for (std::size_t p = common; p < a.points.size(); ++p)
        addOrRemove(out, Change::Kind::Removed, name + ", point " + std::to_string(p + 1), oldNumber, newNumber, static_cast<std::uint8_t>(p + 1), {});
    for (std::size_t p = common; p < b.points.size(); ++p)
        addOrRemove(out, Change::Kind::Added, name + ", point " + std::to_string(p + 1), oldNumber, newNumber, static_cast<std::uint8_t>(p + 1), {});
}

void compareAdPoint(std::vector<Change>& out, const netfile::AdPointRecordValues& a, const netfile::AdPointRecordValues& b,
                    std::uint32_t oldNumber, std::uint32_t newNumber, const RecordMatching& m)
{
    Collector c(out, named("additional point", oldNumber, newNumber), oldNumber, newNumber);
    c.floats("X", a.x, b.x);
    c.floats("Y", a.y, b.y);
    c.floats("Z", a.z, b.z);
    c.floats("speed factor", a.speedFactor, b.speedFactor);
    // GenP1 of the real position names an intersection, or the additional point before it on the
    // road; it is mapped as an intersection when it names one of the old file's.
    const auto realFirst = [&](std::uint16_t v) { return std::to_string(v); };
    const std::uint16_t oldRealFirst = a.realFirst < m.oldToNew.size() ? netfile::mapIntersection(m, a.realFirst) : a.realFirst;
    c.texts("real position", realFirst(oldRealFirst) + " and " + adRef(netfile::mapAdditionalPointRef(m, a.realSecond)),
            realFirst(b.realFirst) + " and " + adRef(b.realSecond));
    c.texts("general position",
            intersectionRef(netfile::mapIntersection(m, a.generalFirst)) + " and " + intersectionRef(netfile::mapIntersection(m, a.generalSecond)),
            intersectionRef(b.generalFirst) + " and " + intersectionRef(b.generalSecond));
}

// Walks both lists in step: a removed record where the old one has no match, an added one where
// the new one has none, and the matched pairs compared.
template <typename Compare>
void walk(std::vector<Change>& out, const char* what, const std::vector<std::uint32_t>& forth, const std::vector<std::uint32_t>& back,
          Compare compare)
{
    std::size_t i = 0, j = 0;
    const std::string kind = what;
    // Whether a matched record follows: then the numbers after an addition or removal move.
    const auto lastMatched = [](const std::vector<std::uint32_t>& match) {
        for (std::size_t k = match.size(); k-- > 0;)
            if (match[k] != RecordMatching::None)
                return k;
        return std::size_t(0);
    };
    const std::size_t lastOld = lastMatched(forth), lastNew = lastMatched(back);
    while (i < forth.size() || j < back.size()) {
        if (i < forth.size() && forth[i] == RecordMatching::None) {
            const bool later = i < lastOld;
            addOrRemove(out, Change::Kind::Removed, kind + ' ' + std::to_string(i), std::uint32_t(i), std::nullopt, 0,
                        later ? "the numbers after it move down by one" : "");
            ++i;
        } else if (j < back.size() && back[j] == RecordMatching::None) {
            const bool later = j < lastNew;
            addOrRemove(out, Change::Kind::Added, kind + ' ' + std::to_string(j), std::nullopt, std::uint32_t(j), 0,
                        later ? "the numbers after it move up by one" : "");
            ++j;
        } else {
            compare(static_cast<std::uint32_t>(i), forth[i]);
            ++i;
            j = forth[i - 1] + 1;
        }
    }
}

} // namespace

std::vector<Change> diffNetworks(const netfile::NetworkRecords& older, const netfile::NetworkRecords& newer)
{
    const RecordMatching m = netfile::matchRecords(older, newer);
    std::vector<Change> out;
    {
        // The header: its format and reserved word, and a count only where it is not merely the
        // records' own number, which the additions and removals already say.
        const netfile::NetworkHeaderValues a = older.header.value_or(netfile::NetworkHeaderValues{});
        const netfile::NetworkHeaderValues b = newer.header.value_or(netfile::NetworkHeaderValues{});
        if (older.header.has_value() != newer.header.has_value())
            addOrRemove(out, older.header ? Change::Kind::Removed : Change::Kind::Added, "the network header", std::nullopt, std::nullopt, 0, {});
        else if (older.header) {
            Collector c(out, "the network header", std::nullopt, std::nullopt);
            c.numbers("format", static_cast<std::uint32_t>(a.format), static_cast<std::uint32_t>(b.format));
            const bool countsFollow = a.intersectionCount == older.intersections.size() && b.intersectionCount == newer.intersections.size();
            if (!countsFollow)
                c.numbers("intersection count", a.intersectionCount, b.intersectionCount);
            c.numbers("reserved", a.reserved, b.reserved);
        }
    }
    walk(out, "intersection", m.oldToNew, m.newToOld, [&](std::uint32_t i, std::uint32_t j) {
        compareIntersection(out, older.intersections[i], newer.intersections[j], i, j, m);
    });
    {
        const netfile::AdPointsHeaderValues a = older.adHeader.value_or(netfile::AdPointsHeaderValues{});
        const netfile::AdPointsHeaderValues b = newer.adHeader.value_or(netfile::AdPointsHeaderValues{});
        if (older.adHeader.has_value() != newer.adHeader.has_value())
            addOrRemove(out, older.adHeader ? Change::Kind::Removed : Change::Kind::Added, "the additional-points header", std::nullopt,
                        std::nullopt, 0, {});
        else if (older.adHeader) {
            Collector c(out, "the additional-points header", std::nullopt, std::nullopt);
            const bool countsFollow = a.additionalPointCount == older.adPoints.size() && b.additionalPointCount == newer.adPoints.size();
            if (!countsFollow)
                c.numbers("additional point count", a.additionalPointCount, b.additionalPointCount);
            c.numbers("reserved", a.reserved, b.reserved);
        }
    }
    walk(out, "additional point", m.adOldToNew, m.adNewToOld, [&](std::uint32_t i, std::uint32_t j) {
        compareAdPoint(out, older.adPoints[i], newer.adPoints[j], i, j, m);
    });
    if (older.unplaced != newer.unplaced) {
        Collector c(out, "bytes the reader cannot place", std::nullopt, std::nullopt);
        const auto shown = [](const std::vector<std::uint8_t>& bytes) {
            const std::size_t n = std::min<std::size_t>(bytes.size(), 16);
            return std::to_string(bytes.size()) + (bytes.size() == 1 ? " byte" : " bytes")
                + (n ? ": " + hexText(std::span(bytes).first(n)) + (bytes.size() > n ? " ..." : "") : std::string());
        };
        c.texts("", shown(older.unplaced), shown(newer.unplaced));
    }
    return out;
}

std::string changeText(const Change& change)
{
    switch (change.kind) {
    case Change::Kind::Added:
    case Change::Kind::Removed:
        return change.record + (change.kind == Change::Kind::Added ? " added" : " removed") + (change.note.empty() ? "" : " (" + change.note + ')');
    case Change::Kind::Changed: break;
    }
    return change.record + ": " + (change.field.empty() ? std::string() : change.field + ' ') + change.from + std::string(Arrow) + change.to;
}

void writeChanges(OutputBuffer& out, const std::vector<Change>& changes)
{
    for (const Change& c : changes)
        out << changeText(c) << '\n';
}

namespace {

void jsonString(OutputBuffer& out, std::string_view s)
{
    out << '"';
    for (char ch : s) {
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out << '\\' << ch;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out << std::string_view(escaped);
        } else {
            out << ch;
        }
    }
    out << '"';
}

void jsonNumber(OutputBuffer& out, const std::optional<std::uint32_t>& n)
{
    if (n)
        out << unsigned(*n);
    else
        out << "null";
}

} // namespace

void writeChangesJson(OutputBuffer& out, const std::vector<Change>& changes)
{
    out << "{\n  \"same\": " << std::string_view(changes.empty() ? "true" : "false") << ",\n  \"changes\": [";
    bool first = true;
    for (const Change& c : changes) {
        out << std::string_view(first ? "\n    { " : ",\n    { ") << "\"record\": ";
        jsonString(out, c.record);
        out << ", \"change\": \""
            << std::string_view(c.kind == Change::Kind::Added ? "added" : c.kind == Change::Kind::Removed ? "removed" : "changed")
            << "\", \"old\": ";
        jsonNumber(out, c.oldNumber);
        out << ", \"new\": ";
        jsonNumber(out, c.newNumber);
        if (c.point)
            out << ", \"point\": " << unsigned(c.point);
        if (c.kind == Change::Kind::Changed) {
            out << ", \"field\": ";
            jsonString(out, c.field);
            out << ", \"from\": ";
            if (c.numbers)
                out << c.from;
            else
                jsonString(out, c.from);
            out << ", \"to\": ";
            if (c.numbers)
                out << c.to;
            else
                jsonString(out, c.to);
        }
        out << ", \"text\": ";
        jsonString(out, changeText(c));
        out << " }";
        first = false;
    }
    out << std::string_view(first ? "]\n}\n" : "\n  ]\n}\n");
}

} // namespace zarn
