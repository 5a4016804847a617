/*
 * Compares two decoded versions of a network and writes the differences as plain lines or as JSON.
 * diffNetworks first has the records matched, then goes through the network header, the
 * intersections, the additional-points header, the additional points and the unplaced bytes, so
 * the changes come out in that order. References in the old records are translated into the new
 * file's numbers before they are compared, so a record that merely moved to another number does
 * not show up as a change wherever it is referred to. The comparing functions append to one shared
 * vector of changes. Both writers work from that vector alone and take the readable sentence from
 * changeText.
 */
#include "NetworkDiff.h"

#include "NetworkJson.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace zarn {

using netfile::RecordMatching;

namespace {

// Spelled as UTF-8 bytes, so the output does not depend on the encoding the source is compiled
// with. The space after the last escape also ends it.
constexpr std::string_view Arrow = " \xE2\x86\x92 "; // " → "

// Gives the shortest decimal text that reads back as the same float, so 104.5 stays "104.5" and
// 100 becomes "100". The special cases come first because their text must still tell apart values
// that differ only in their bits.
std::string floatText(float v)
{
    if (std::isnan(v)) {
        char bits[32];
        // Two NaNs can differ in their bits alone; without the bits both sides of such a change
        // would read the same.
        std::snprintf(bits, sizeof bits, "NaN (bits 0x%08X)", std::bit_cast<std::uint32_t>(v));
        return bits;
    }
    if (std::isinf(v))
        return v < 0 ? "-infinity" : "infinity";
    // Negative zero compares equal to 0, so only the sign bit reveals it.
    if (v == 0 && std::signbit(v))
        return "-0.0";
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, v);
    return std::string(text, r.ptr);
}

bool finite(float v) { return std::isfinite(v); }

// Two upper-case digits a byte with a space between bytes: 10 and 255 give "0A FF". No bytes give
// an empty string.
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

// A code without a name is shown as its number, so an unknown state still appears in the change.
std::string stateText(std::uint8_t code)
{
    const char* name = lineStateName(code);
    return name ? std::string(name) : std::to_string(code);
}

std::string intersectionRef(std::uint16_t number) { return number == netfile::layout::NoPoint ? "none" : std::to_string(number); }

// The new number is added only where it differs from the old one, so a record that kept its place
// has the short name.
std::string named(const char* what, std::uint32_t oldNumber, std::uint32_t newNumber)
{
    std::string text = std::string(what) + ' ' + std::to_string(oldNumber);
    if (oldNumber != newNumber)
        text += " (now " + std::to_string(newNumber) + ')';
    return text;
}

// Gathers the changes of one pair of matched records. Values are compared first; the texts (the
// record's name, the field's, the values') are made only for a difference, as most records of two
// versions are the same.
class Collector {
public:
    // The vector is held by reference and the kind as a bare pointer, so both must outlive the
    // collector; the callers pass string literals. Point 0 means that the change concerns the
    // whole record, not one of its points.
    Collector(std::vector<Change>& out, const char* kind, std::optional<std::uint32_t> oldNumber, std::optional<std::uint32_t> newNumber,
              std::uint8_t point = 0)
        : out_(out), kind_(kind), old_(oldNumber), new_(newNumber), point_(point)
    {
    }

    // Field names: a literal, or "line K" with a suffix.
    struct Field {
        // A view, not a copy: it must refer to text that lives until add() has made the string, as
        // a literal does.
        std::string_view name;
        int line = 0;
        std::string text() const
        {
            if (!line)
                return std::string(name);
            std::string text("line ");
            text += std::to_string(line);
            if (!name.empty()) {
                text += ' ';
                text += name;
            }
            return text;
        }
    };

    // Compares bits, not values: a NaN equals itself when its bits are the same, and 0 differs
    // from -0.0. The change counts as numeric only when both sides are finite, since JSON has no
    // way to write NaN or infinity as a number.
    void floats(Field field, float a, float b)
    {
        if (std::bit_cast<std::uint32_t>(a) != std::bit_cast<std::uint32_t>(b))
            add(field, floatText(a), floatText(b), finite(a) && finite(b));
    }
    void numbers(Field field, std::uint32_t a, std::uint32_t b)
    {
        if (a != b)
            add(field, std::to_string(a), std::to_string(b), true);
    }
    // For values whose text is not a plain number, such as a state name or "none". The change is
    // marked as not numeric even when show happens to return digits, so the JSON quotes both
    // sides.
    template <typename T, typename Show>
    void shown(Field field, const T& a, const T& b, Show show)
    {
        if (a != b)
            add(field, show(a), show(b), false);
    }
    template <std::size_t N>
    void bytes(Field field, const std::array<std::uint8_t, N>& a, const std::array<std::uint8_t, N>& b)
    {
        if (a != b)
            add(field, hexText(a), hexText(b), false);
    }
    // Appends without comparing, so a caller that uses it directly must have found the difference
    // itself. With numeric set, both texts go into the JSON unquoted and must be valid JSON
    // numbers.
    void add(Field field, std::string from, std::string to, bool numeric)
    {
        Change c;
        c.record = record();
        c.oldNumber = old_;
        c.newNumber = new_;
        c.point = point_;
        c.field = field.text();
        c.from = std::move(from);
        c.to = std::move(to);
        c.numbers = numeric;
        out_.push_back(std::move(c));
    }

private:
    std::string record() const
    {
        // The headers and the unplaced bytes have no numbers, and there the kind is the whole
        // name.
        if (!old_ || !new_)
            return kind_;
        std::string text = named(kind_, *old_, *new_);
        if (point_)
            text += ", point " + std::to_string(point_);
        return text;
    }

    std::vector<Change>& out_;
    const char* kind_;
    std::optional<std::uint32_t> old_, new_;
    std::uint8_t point_;
};

// Leaves the field and both values empty, as a whole record came or went; changeText and the JSON
// writer choose their form by the kind.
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

// A stored additional-point reference as the number it names, none for no point; the old file's
// in the new file's numbers.
std::optional<std::uint32_t> adNumber(std::uint16_t ref)
{
    if (ref == netfile::layout::NoPoint)
        return std::nullopt;
    return netfile::additionalPointNumber(ref);
}
// With old point 7 matched to new point 6, a reference to 7 comes back as 6 and equals a new
// reference to 6. The size check guards the lookup against a reference beyond the old file's
// points. A number without a match is returned as it is.
std::optional<std::uint32_t> adNumber(const RecordMatching& m, std::uint16_t ref)
{
    const auto n = adNumber(ref);
    if (n && *n < m.adOldToNew.size() && m.adOldToNew[*n] != RecordMatching::None)
        return m.adOldToNew[*n];
    return n;
}
std::string adNumberText(const std::optional<std::uint32_t>& n) { return n ? std::to_string(*n) : std::string("none"); }

// Only the old side's linked point is mapped, since the new side already uses the new numbers. The
// remaining fields hold no reference and are compared as stored.
void comparePoint(Collector& c, const netfile::PointInteractionValues& a, const netfile::PointInteractionValues& b, const RecordMatching& m)
{
    c.shown({"linked point"}, netfile::mapIntersection(m, a.linkedPoint), b.linkedPoint, intersectionRef);
    c.bytes({"fill"}, a.fill, b.fill);
    c.floats({"distance"}, a.distance, b.distance);
    c.numbers({"constant float bits"}, a.constantFloatBits, b.constantFloatBits);
    c.numbers({"constant byte"}, a.constantByte, b.constantByte);
    c.numbers({"constant fill"}, a.constantFill, b.constantFill);
    c.numbers({"constant word"}, a.constantWord, b.constantWord);
    c.numbers({"constant zero"}, a.constantZero, b.constantZero);
    c.bytes({"constant fill"}, a.constantFill2, b.constantFill2);
    for (std::size_t k = 0; k < a.lines.size(); ++k) {
        const auto& la = a.lines[k];
        const auto& lb = b.lines[k];
        // Counted from 1, because Field takes 0 to mean that there is no line.
        const int line = static_cast<int>(k + 1);
        c.shown({"", line}, la.state, lb.state, stateText);
        c.floats({"distance", line}, la.distance, lb.distance);
        c.numbers({"constant", line}, la.constant, lb.constant);
        c.numbers({"fill", line}, la.fill, lb.fill);
    }
}

// Reports the fields of the intersection itself first, then its points. Points are paired by their
// position in the record, not by the intersection they link, so points that swapped places show as
// changed fields in both.
void compareIntersection(std::vector<Change>& out, const netfile::NetworkRecords::Intersection& a, const netfile::NetworkRecords::Intersection& b,
                         std::uint32_t oldNumber, std::uint32_t newNumber, const RecordMatching& m)
{
    // Most records of two versions are the same.
    if (netfile::sameAfterRenumbering(a, b, m))
        return;
    Collector c(out, "intersection", oldNumber, newNumber);
    c.floats({"X"}, a.cross.x, b.cross.x);
    c.floats({"Y"}, a.cross.y, b.cross.y);
    c.floats({"Z"}, a.cross.z, b.cross.z);
    // Values other than 0 and 1 are shown as their number, so they are not mistaken for on or off.
    c.shown({"traffic light"}, a.cross.trafficLight, b.cross.trafficLight,
            [](std::uint8_t v) { return v == 0 ? std::string("off") : v == 1 ? std::string("on") : std::to_string(v); });
    c.bytes({"fill"}, a.cross.fill, b.cross.fill);
    c.floats({"speed factor"}, a.cross.speedFactor, b.cross.speedFactor);
    static constexpr std::array<std::string_view, 4> AdFields{"additional point 1", "additional point 2", "additional point 3", "additional point 4"};
    for (std::size_t k = 0; k < a.cross.additionalPoints.size(); ++k)
        c.shown({AdFields[k]}, adNumber(m, a.cross.additionalPoints[k]), adNumber(b.cross.additionalPoints[k]), adNumberText);
    // Only positions that both records have can be compared. With 4 old and 8 new points, 1 to 4
    // are compared and 5 to 8 are reported as added.
    const std::size_t common = std::min(a.pointCount(), b.pointCount());
    for (std::size_t p = 0; p < common; ++p) {
        Collector pc(out, "intersection", oldNumber, newNumber, static_cast<std::uint8_t>(p + 1));
        comparePoint(pc, a.point(p), b.point(p), m);
    }
    // Where the old record is the longer one, every position past the common part is below its
    // count and so counts as removed; otherwise the surplus belongs to the new record and counts
    // as added.
    for (std::size_t p = common; p < std::max(a.pointCount(), b.pointCount()); ++p)
        addOrRemove(out, p < a.pointCount() ? Change::Kind::Removed : Change::Kind::Added,
                    named("intersection", oldNumber, newNumber) + ", point " + std::to_string(p + 1), oldNumber, newNumber,
                    static_cast<std::uint8_t>(p + 1), {});
}

// The caller decides whether the records are the same, because that test needs the raw record
// bytes, which are not passed here.
void compareAdPoint(std::vector<Change>& out, const netfile::AdPointRecordValues& a, const netfile::AdPointRecordValues& b,
                    std::uint32_t oldNumber, std::uint32_t newNumber, const RecordMatching& m, bool same)
{
    if (same)
        return;
    Collector c(out, "additional point", oldNumber, newNumber);
    c.floats({"X"}, a.x, b.x);
    c.floats({"Y"}, a.y, b.y);
    c.floats({"Z"}, a.z, b.z);
    c.floats({"speed factor"}, a.speedFactor, b.speedFactor);
    // GenP1 of the real position names an intersection, or the additional point before it on the
    // road; it is mapped as an intersection when it names one of the old file's.
    const std::uint16_t oldRealFirst = a.realFirst < m.oldToNew.size() ? netfile::mapIntersection(m, a.realFirst) : a.realFirst;
    const auto oldRealSecond = adNumber(m, a.realSecond), newRealSecond = adNumber(b.realSecond);
    // The two references make up one position, so they are reported together in one change even
    // when only one of them differs.
    if (oldRealFirst != b.realFirst || oldRealSecond != newRealSecond)
        c.add({"real position"}, std::to_string(oldRealFirst) + " and " + adNumberText(oldRealSecond),
              std::to_string(b.realFirst) + " and " + adNumberText(newRealSecond), false);
    // Both of these are mapped as intersections, unlike the real position, whose second reference
    // names an additional point.
    const std::uint16_t g1 = netfile::mapIntersection(m, a.generalFirst), g2 = netfile::mapIntersection(m, a.generalSecond);
    if (g1 != b.generalFirst || g2 != b.generalSecond)
        c.add({"general position"}, intersectionRef(g1) + " and " + intersectionRef(g2),
              intersectionRef(b.generalFirst) + " and " + intersectionRef(b.generalSecond), false);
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
        // 0 also stands for no match at all. The callers ask whether a position lies before the
        // result, and no position lies before 0, so no note is made in either case.
        return std::size_t(0);
    };
    // The note depends on these: with old matches {0, none, 1}, the last match is at 2, so the
    // removal of 1 says that later numbers move. A record removed after the last match gets no
    // such note.
    const std::size_t lastOld = lastMatched(forth), lastNew = lastMatched(back);
    while (i < forth.size() || j < back.size()) {
        // Removals go before additions at the same place, so a record that was replaced is listed
        // as removed and then as added.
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
            if (i >= forth.size())
                break; // the matching keeps the order: no new record is matched to an old one passed
            // Reached only when old record i has a match and no unmatched new record waits before
            // it. With old matches {0, 2} and new matches {0, none, 1}, the calls are (0, 0), then
            // new record 1 is added, then (1, 2).
            compare(static_cast<std::uint32_t>(i), forth[i]);
            ++i;
            // i has already moved on, so i - 1 is the pair just compared; the new side resumes
            // right after its partner.
            j = forth[i - 1] + 1;
        }
    }
}

} // namespace

std::vector<Change> diffNetworks(const netfile::NetworkRecords& older, const netfile::NetworkRecords& newer)
{
    // Made once and shared by all comparisons below, so that the pairing of records and the
    // translation of references agree.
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
            c.numbers({"format"}, static_cast<std::uint32_t>(a.format), static_cast<std::uint32_t>(b.format));
            // With 12 counted and 12 present in the old file and 13 and 13 in the new one, the
            // added intersection says it all. If the new header counts 14 with 13 present, both
            // counts are shown.
            const bool countsFollow = a.intersectionCount == older.intersections.size() && b.intersectionCount == newer.intersections.size();
            if (!countsFollow)
                c.numbers({"intersection count"}, a.intersectionCount, b.intersectionCount);
            c.numbers({"reserved"}, a.reserved, b.reserved);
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
            // The same rule as for the intersections: the counts are compared only if at least one
            // file's header disagrees with its own records.
            const bool countsFollow = a.additionalPointCount == older.adPoints.size() && b.additionalPointCount == newer.adPoints.size();
            if (!countsFollow)
                c.numbers({"additional point count"}, a.additionalPointCount, b.additionalPointCount);
            c.numbers({"reserved"}, a.reserved, b.reserved);
        }
    }
    walk(out, "additional point", m.adOldToNew, m.adNewToOld, [&](std::uint32_t i, std::uint32_t j) {
        // The raw bytes are looked up with the same index as the decoded record, so the two lists
        // must run in parallel. The flag passed on says whether the old real position starts at an
        // intersection, by the same range test that compareAdPoint uses.
        compareAdPoint(out, older.adPoints[i], newer.adPoints[j], i, j, m, 
                       netfile::sameAfterRenumbering(older.adPointBytes[i], newer.adPointBytes[j], older.adPoints[i].realFirst < m.oldToNew.size(), m));
    });
    if (older.unplaced != newer.unplaced) {
        Collector c(out, "bytes the reader cannot place", std::nullopt, std::nullopt);
        // Shows the length and at most the first 16 bytes: 20 bytes give "20 bytes: ", 16 pairs of
        // digits and " ...", while an empty list gives just "0 bytes".
        const auto shown = [](const std::vector<std::uint8_t>& bytes) {
            const std::size_t n = std::min<std::size_t>(bytes.size(), 16);
            return std::to_string(bytes.size()) + (bytes.size() == 1 ? " byte" : " bytes")
                + (n ? ": " + hexText(std::span(bytes).first(n)) + (bytes.size() > n ? " ..." : "") : std::string());
        };
        // Has no field name, so changeText puts the values right after the record's name.
        c.add({}, shown(older.unplaced), shown(newer.unplaced), false);
    }
    return out;
}

// Builds the one sentence that both outputs share. A removal with a note reads "additional point 7
// removed (the numbers after it move down by one)".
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

// Escapes what JSON demands: quotes, backslashes and control characters. Bytes of 0x80 and above
// pass unchanged, which keeps the UTF-8 arrow whole.
void jsonString(OutputBuffer& out, std::string_view s)
{
    out << '"';
    for (char ch : s) {
        // Where char is signed, the bytes of the arrow are negative and would pass for control
        // characters without this cast.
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

// An absent number is written as null, so "old" and "new" are present in each change.
void jsonNumber(OutputBuffer& out, const std::optional<std::uint32_t>& n)
{
    if (n)
        out << unsigned(*n);
    else
        out << "null";
}

} // namespace

// No changes give "same": true and an empty list. A comma is written before each change but the
// first, so none trails after the last.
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
            // Numeric texts are written bare so that they parse as numbers; add() was told that
            // both sides qualify. Other texts need quotes and escaping.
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
        // Carries the note as well, which has no key of its own.
        out << ", \"text\": ";
        jsonString(out, changeText(c));
        out << " }";
        first = false;
    }
    out << std::string_view(first ? "]\n}\n" : "\n  ]\n}\n");
}

} // namespace zarn
