/*
 * Turns JSON text into the bytes of a network file by streaming it through a SAX handler instead
 * of building a tree. A stack of frames records where the parser stands; scalars are stored into
 * the record being read, and the end of an object hands that record to its encoder. Intersections
 * and additional points grow in two separate buffers, so either list may come first in the text.
 * Once the parse succeeds, finish() fills in both headers and packJson() joins the buffers. The
 * first refusal stops the parse with a message naming its place, and a root key "type" sends the
 * whole text to packGeoJson() instead.
 */
#include "PackJson.h"

#include "GeoJson.h"
#include "JsonKeys.h"
#include "NetworkJson.h"

#include "netfile/Error.h"
#include "netfile/NetworkReader.h"
#include "netfile/RecordValue.h"
#include "netfile/Records.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <optional>

namespace zarn {

namespace {

// strtof under the C locale whatever the user's locale: glibc's conversion is correctly rounded
// from the whole decimal text, and it tells underflow (kept) from overflow (refused).
float strtofC(const std::string& text, bool& overflow)
{
    // Built on the first call and kept for the life of the program, so later conversions pay
    // nothing for it.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    errno = 0;
    const float v = strtof_l(text.c_str(), nullptr, c);
    overflow = std::isinf(v);
    return v;
}

} // namespace

// Converts straight from decimal text to float, without a double in between, as rounding twice can
// end on a neighbouring float. "1e39" is refused as too large, while "1e-50" is kept and becomes
// 0.
float float32FromText(const std::string& text)
{
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed; a number followed by leftovers does not count as read here.
    if (result.ec == std::errc() && result.ptr == text.data() + text.size())
        return value;
    // Out of range either way, or a form from_chars does not take: ask the C library.
    bool overflow = false;
    value = strtofC(text, overflow);
    if (overflow)
        throw PackError("does not fit float32");
    return value;
}

// A point record as the wizard starts one: the designed constants and fill, all else zero.
const netfile::PointInteractionValues& designedPoint()
{
    // Built once. The constants are written into a zeroed slot by the encoder and decoded again,
    // so their values stay defined in one place, the encoder. The fill bytes are set after the
    // decode, which would otherwise overwrite them.
    static const netfile::PointInteractionValues point = [] {
        netfile::PointInteraction slot{};
        netfile::PointInteractionEncoder(slot).setConstants();
        netfile::PointInteractionValues v = netfile::decodePointInteraction(slot);
        v.fill.fill(netfile::layout::FillByte);
        for (auto& line : v.lines)
            line = {0, 0, netfile::layout::FillByte, 0};
        return v;
    }();
    return point;
}

namespace {

using Json = nlohmann::json;

// Where the parser stands. Top holds Root; Root holds Crosses and AdPoints; a Cross holds CrossAd
// and Points; a Point holds Lines, whose elements are Line; an AdPoint holds its Pairs. A new
// nesting level needs a case in value(), start_object() or start_array(), and in path() if it is
// an object.
enum class Ctx : std::uint8_t { Top, Root, Crosses, Cross, CrossAd, Points, Point, Lines, Line, AdPoints, AdPoint, Pair };

using json::AdPointKey;
using json::CrossKey;
using json::LineKey;
using json::PointKey;
using json::RootKey;

// The index found is cast to a key enumeration, or stored as a line state code, so the order of
// the names in the array must match those numbers. An unknown name gives -1.
template <std::size_t N>
int keyIndex(const std::array<std::string_view, N>& keys, std::string_view key)
{
    for (std::size_t i = 0; i < N; ++i)
        if (keys[i] == key)
            return static_cast<int>(i);
    return -1;
}

// The key a frame is reading, as its object's key enumeration.
template <typename Key>
constexpr bool is(int keyIdx, Key key)
{
    return keyIdx == static_cast<int>(key);
}

// The largest count a header's 16 bits hold.
constexpr std::int32_t MaxCount = std::numeric_limits<std::uint16_t>::max();

// A field that keeps the low 16 bits of the number typed, as the wizard stores it.
std::uint16_t low16(std::int32_t v) { return static_cast<std::uint16_t>(static_cast<std::uint32_t>(v)); }

// Two hexadecimal digits per byte, exactly.
template <std::size_t N>
bool hexBytes(bool isString, const std::string& text, std::array<std::uint8_t, N>& out)
{
    // For two bytes the text must have exactly four characters: "ff0a" gives 255 and 10. A prefix
    // such as "0x" gets no special treatment and fails at the "x".
    if (!isString || text.size() != 2 * N)
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        unsigned b = 0;
        const auto r = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, b, 16);
        // The pointer check catches a pair such as "1g", where from_chars succeeds after one
        // digit. Bytes already stored in out stay there, so a caller must not use it after false.
        if (r.ec != std::errc() || r.ptr != text.data() + 2 * i + 2)
            return false;
        out[i] = static_cast<std::uint8_t>(b);
    }
    return true;
}

// One open object or array. Objects use key, keyIdx and seen; arrays use index and whole.
struct Frame {
    Ctx ctx;
    std::string key;        // objects: the key being read
    int keyIdx = -1;
    std::size_t index = 0;  // arrays: the index of the next element
    // One bit per key of the object, by its index. test() throws beyond 8 bits, so an object with
    // more keys needs a wider set.
    std::bitset<8> seen;
    bool whole = false; // the path names the array itself, not its current element
};

// Reads the JSON into record values, one object at a time, and hands each finished record to
// the encoders (netfile::encodeRecord): nothing here writes a byte of a record itself.
class Handler : public nlohmann::json_sax<Json> {
public:
    // Both buffers must start with zeroed room for their header, which packJson() reserves and
    // finish() overwrites when the counts are known.
    std::vector<std::uint8_t> main;   // network header, crosses and their points
    std::vector<std::uint8_t> extra;  // additional-points header and records
    // The first refusal, with its path. It stays empty when the parse stopped because the text is
    // GeoJSON.
    std::string error;
    bool geoJson = false; // the root object has a "type": GeoJSON, which packGeoJson() reads

    // A null is taken in one place, the additional-point list of a cross, where it stands for no
    // point; the other fields refuse it by its kind.
    bool null() override { return value(Kind::Null, {}); }
    bool boolean(bool v) override
    {
        // Kept aside because value() takes text; it must be set before the call, which reads it
        // for the traffic light.
        boolValue_ = v;
        return value(Kind::Bool, {});
    }
    // Integers arrive as exact values (their text is not kept by the parser), so their decimal
    // text is rebuilt; every other number arrives with its text as written. The parser hands
    // over a number written with a minus sign as a signed integer and any other as an unsigned
    // one, so a signed 0 was written "-0": a float field stores negative zero for it.
    bool number_integer(number_integer_t v) override { return value(Kind::Number, v == 0 ? "-0" : std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return value(Kind::Number, std::to_string(v)); }
    bool number_float(number_float_t, const string_t& s) override { return value(Kind::Number, s); }
    bool string(string_t& s) override { return value(Kind::String, s); }
    bool binary(binary_t&) override { return fail("binary values are not JSON"); }

    // The size argument is ignored here and in start_array(), as the text does not tell the length
    // beforehand; elements are counted in Frame::index.
    bool start_object(std::size_t) override;
    bool key(string_t& k) override;
    bool end_object() override;
    bool start_array(std::size_t) override;
    bool end_array() override;

    // Returns false on each path, as parsing cannot go on after a bad token. A number such as
    // 1e400 still goes through value(), so a float field answers that it does not fit float32 and
    // an integer field that it expected an integer.
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override
    {
        // A number too large for the parser's double: judged as its field judges it, from its text.
        if (e.id == 406)
            return value(Kind::Number, token) ? fail("number out of range") : false;

        // The search is for "parse error" with a space, so the "parse_error" inside the bracketed
        // prefix does not match and the prefix is cut off.
        std::string what = e.what();
        // nlohmann's text starts with "[json.exception.parse_error.101] parse error at line 1, column 2: ".
        if (const auto colon = what.find("parse error"); colon != std::string::npos)
            what = what.substr(colon);
        error = path() + ": invalid JSON (byte " + std::to_string(position) + "): " + what;
        return false;
    }

    // Call once, after a successful parse.
    bool finish();

private:
    enum class Kind { Null, Bool, Number, String };

    bool value(Kind kind, const std::string& text);
    // Returns false so that callers can end with "return fail(...)", which also stops the parser.
    // The path is taken from the stack at this moment, so call it before popping the frame at
    // fault.
    bool fail(const std::string& message)
    {
        error = path() + ": " + message;
        return false;
    }
    std::string path() const;
    bool checkSize();

    // integer(), count() and number() set ok to false after recording the error themselves and
    // then return a number without meaning; the caller must look at ok and must not call fail()
    // again, which would replace the message.
    std::int32_t integer(Kind kind, const std::string& text, bool& ok);
    std::int32_t count(Kind kind, const std::string& text, bool& ok);
    float number(Kind kind, const std::string& text, bool& ok);

    // The Top frame at the bottom is not popped, so stack_.back() is valid in each callback and a
    // closing object or array finds a parent.
    std::vector<Frame> stack_{Frame{Ctx::Top, {}, -1, 0, {}}};
    bool boolValue_ = false;

    // The records being read. A cross's points are held until the cross ends, as its header,
    // which goes first, is complete only then.
    std::optional<std::int32_t> intersectionCount_, additionalPointCount_;
    // Records finished so far; finish() uses them as header counts where the JSON gives none.
    std::size_t crosses_ = 0, adPoints_ = 0;
    netfile::CrossHeaderValues cross_;
    std::vector<netfile::PointInteractionValues> crossPoints_;
    // True from the start of a cross until its records are in main, so that checkSize() counts its
    // header as well.
    bool crossOpen_ = false;
    netfile::PointInteractionValues point_;
    netfile::AdPointRecordValues adPoint_;
    // Filled by value() and read in end_array() after the length check, so both entries come from
    // the array just closed.
    std::array<std::int32_t, 2> pair_{};
};

// Builds a JSON Pointer from the stack, with "~" and "/" in keys escaped. An unknown key "a/b" in
// the third cross gives "/crosses/2/a~1b": the root's key, the index in the array, then the key in
// the cross.
std::string Handler::path() const
{
    std::string p;
    // Each container frame contributes the segment that leads into its current child.
    for (std::size_t i = 1; i < stack_.size(); ++i) {
        const Frame& f = stack_[i];
        const bool isObject = f.ctx == Ctx::Root || f.ctx == Ctx::Cross || f.ctx == Ctx::Point || f.ctx == Ctx::Line
            || f.ctx == Ctx::AdPoint;
        if (isObject) {
            // No key read yet, or cleared by end_object() for a missing key: the path then names
            // the object itself.
            if (f.key.empty() && f.keyIdx < 0)
                continue;
            p += '/';
            for (char c : f.key) {
                if (c == '~')
                    p += "~0";
                else if (c == '/')
                    p += "~1";
                else
                    p += c;
            }
        } else if (!f.whole) {
            p += '/' + std::to_string(f.index);
        }
    }
    return p.empty() ? std::string("/") : p;
}

// Called as records arrive rather than once at the end, so an oversized input stops early instead
// of filling memory first.
bool Handler::checkSize()
{
    // A cross being read counts with its header and the points held for it.
    const std::size_t held = crossOpen_ ? netfile::CrossHeaderSize + crossPoints_.size() * netfile::PointInteractionSize : 0;
    if (main.size() + held + extra.size() > netfile::MaxNetworkFileSize)
        return fail("the network file would be larger than any network file can be (" + std::to_string(netfile::MaxNetworkFileSize)
                    + " bytes)");
    return true;
}

std::int32_t Handler::integer(Kind kind, const std::string& text, bool& ok)
{
    ok = false;
    // "1.0" and "1e3" are refused even though their values are whole. Digits too long for 64 bits
    // arrive as written, pass this test and are refused below as out of range.
    if (kind != Kind::Number || text.find_first_of(".eE") != std::string::npos) {
        fail("expected an integer");
        return 0;
    }
    std::int32_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        fail("integer outside -2147483648..2147483647");
        return 0;
    }
    ok = true;
    return v;
}

// A header's count: the header holds 16 bits, and a count that would be stored as another
// number (65536 as 0) would make a file that contradicts its own records.
std::int32_t Handler::count(Kind kind, const std::string& text, bool& ok)
{
    const std::int32_t v = integer(kind, text, ok);
    if (ok && (v < 0 || v > MaxCount)) {
        ok = false;
        fail("expected a count from 0 to 65535");
    }
    return v;
}

float Handler::number(Kind kind, const std::string& text, bool& ok)
{
    ok = false;
    if (kind != Kind::Number) {
        fail("expected a number");
        return 0;
    }
    try {
        const float v = float32FromText(text);
        ok = true;
        return v;
    } catch (const PackError& e) {
        // Short numbers are quoted, as in "1e39 does not fit float32"; one of 400 digits is
        // described by its length, to keep the message readable.
        fail(text.size() > 40 ? std::string(e.what()) + " (a number of " + std::to_string(text.size()) + " characters)"
                              : text + " " + e.what());
        return 0;
    }
}

// Stores one scalar into the field named by the top frame. key() has already refused unknown keys,
// so keyIdx can be cast to the enumeration of the object.
bool Handler::value(Kind kind, const std::string& text)
{
    Frame& f = stack_.back();
    bool ok = true;
    switch (f.ctx) {
    case Ctx::Top:
        return fail("expected an object");
    case Ctx::Root:
        if (is(f.keyIdx, RootKey::Format)) {
            const std::int32_t v = integer(kind, text, ok);
            // The number is checked but not stored, as finish() writes the same constant into the
            // header.
            if (ok && v != netfile::layout::NetworkFormat)
                return fail("expected " + std::to_string(netfile::layout::NetworkFormat));
        } else if (is(f.keyIdx, RootKey::IntersectionCount)) {
            intersectionCount_ = count(kind, text, ok);
        } else if (is(f.keyIdx, RootKey::AdditionalPointCount)) {
            additionalPointCount_ = count(kind, text, ok);
        } else {
            return fail("expected an array");
        }
        break;
    case Ctx::Cross:
        switch (static_cast<CrossKey>(f.keyIdx)) {
        case CrossKey::X: cross_.x = number(kind, text, ok); break;
        case CrossKey::Y: cross_.y = number(kind, text, ok); break;
        case CrossKey::Z: cross_.z = number(kind, text, ok); break;
        case CrossKey::TrafficLight:
            if (kind != Kind::Bool)
                return fail("expected true or false");
            cross_.trafficLight = boolValue_ ? 1 : 0;
            break;
        case CrossKey::SpeedFactor: cross_.speedFactor = number(kind, text, ok); break;
        default: return fail("expected an array");
        }
        break;
    case Ctx::CrossAd:
        // Tested before the write, because a fifth entry would land outside the array.
        if (f.index >= 4)
            return fail("expected 4 entries");
        cross_.additionalPoints[f.index] = kind == Kind::Null ? netfile::layout::NoPoint : netfile::additionalPointRef(integer(kind, text, ok));
        break;
    case Ctx::Point:
        switch (static_cast<PointKey>(f.keyIdx)) {
        case PointKey::LinkedPoint: point_.linkedPoint = low16(integer(kind, text, ok)); break;
        case PointKey::Distance: point_.distance = number(kind, text, ok); break;
        case PointKey::Fill:
            if (!hexBytes(kind == Kind::String, text, point_.fill))
                return fail("expected 4 hexadecimal digits");
            break;
        default: return fail("expected an array");
        }
        break;
    case Ctx::Line: {
        // The parent frame is the Lines array, whose index moves on only when this object ends, so
        // it is the number of the line being read. start_object() has refused a fifth line, which
        // keeps it within 0..3. The values go directly into point_, leaving end_object() nothing
        // to copy.
        netfile::LineEntryValues& line = point_.lines[stack_[stack_.size() - 2].index];
        switch (static_cast<LineKey>(f.keyIdx)) {
        case LineKey::State:
            if (kind == Kind::String) {
                const int code = keyIndex(LineStateNames, text);
                if (code < 0)
                    return fail(R"(expected one of "Not active", "Train", "Active", "Parking")");
                line.state = static_cast<std::uint8_t>(code);
            } else {
                // A number may be given in place of a name, so a state byte without a name, such
                // as 7, can be written too.
                const std::int32_t v = integer(kind, text, ok);
                if (ok && (v < 0 || v > 255))
                    return fail(R"(expected one of "Not active", "Train", "Active", "Parking" or a number 0 to 255)");
                line.state = static_cast<std::uint8_t>(v);
            }
            break;
        case LineKey::Distance: line.distance = number(kind, text, ok); break;
        case LineKey::Fill: {
            std::array<std::uint8_t, 1> fill{};
            if (!hexBytes(kind == Kind::String, text, fill))
                return fail("expected 2 hexadecimal digits");
            line.fill = fill[0];
            break;
        }
        }
        break;
    }
    case Ctx::AdPoint:
        switch (static_cast<AdPointKey>(f.keyIdx)) {
        case AdPointKey::X: adPoint_.x = number(kind, text, ok); break;
        case AdPointKey::Y: adPoint_.y = number(kind, text, ok); break;
        case AdPointKey::Z: adPoint_.z = number(kind, text, ok); break;
        case AdPointKey::SpeedFactor: adPoint_.speedFactor = number(kind, text, ok); break;
        default: return fail("expected an array of 2 integers");
        }
        break;
    case Ctx::Pair:
        if (f.index >= 2)
            return fail("expected 2 entries");
        pair_[f.index] = integer(kind, text, ok);
        break;
    case Ctx::Crosses:
    case Ctx::Points:
    case Ctx::Lines:
    case Ctx::AdPoints:
        return fail("expected an object");
    }
    // The message is already recorded by integer(), count() or number().
    if (!ok)
        return false;
    // Arrays of scalars advance here, after the entry is stored; arrays of objects advance in
    // end_object(). Until then the index names the current element in error paths.
    if (!stack_.empty() && (f.ctx == Ctx::CrossAd || f.ctx == Ctx::Pair))
        ++f.index;
    return true;
}

// Opens a frame for the object and resets the record it will fill, so nothing carries over from
// the previous one.
bool Handler::start_object(std::size_t)
{
    Frame& f = stack_.back();
    Ctx next;
    switch (f.ctx) {
    case Ctx::Top: next = Ctx::Root; break;
    case Ctx::Crosses:
        next = Ctx::Cross;
        cross_ = {};
        // No JSON key changes these bytes, so the cross is encoded with this fill.
        cross_.fill.fill(netfile::layout::FillByte);
        cross_.additionalPoints.fill(netfile::layout::NoPoint);
        crossPoints_.clear();
        // Set before the check, so that the new cross's header is counted.
        crossOpen_ = true;
        if (!checkSize())
            return false;
        break;
    case Ctx::Points:
        next = Ctx::Point;
        // Starting from the designed record gives an omitted "fill", of the point or of its lines,
        // its default.
        point_ = designedPoint();
        break;
    case Ctx::Lines:
        if (f.index >= 4)
            return fail("expected 4 lines");
        next = Ctx::Line;
        break;
    case Ctx::AdPoints:
        next = Ctx::AdPoint;
        adPoint_ = {};
        break;
    default:
        // The contexts left for the second message are the arrays of plain numbers, CrossAd and
        // Pair.
        return fail(f.ctx == Ctx::Line || f.ctx == Ctx::Point || f.ctx == Ctx::Cross || f.ctx == Ctx::Root || f.ctx == Ctx::AdPoint
                        ? "expected a value, not an object"
                        : "expected a number, not an object");
    }
    // The push can move the frames in memory, so f must not be used after it.
    stack_.push_back(Frame{next, {}, -1, 0, {}});
    return true;
}

bool Handler::key(string_t& k)
{
    Frame& f = stack_.back();
    // Stored before the lookup, so that the path of an "unknown key" error includes the key.
    f.key = k;
    int idx = -1;
    switch (f.ctx) {
    case Ctx::Root: idx = keyIndex(json::RootKeys, k); break;
    case Ctx::Cross: idx = keyIndex(json::CrossKeys, k); break;
    case Ctx::Point: idx = keyIndex(json::PointKeys, k); break;
    case Ctx::Line: idx = keyIndex(json::LineKeys, k); break;
    case Ctx::AdPoint: idx = keyIndex(json::AdPointKeys, k); break;
    default: break;
    }
    f.keyIdx = idx;
    // Stops the parse without an error text; packJson() tests the flag first and hands over the
    // text from its beginning, whatever was read until now.
    if (idx < 0 && f.ctx == Ctx::Root && k == "type") {
        geoJson = true;
        return false;
    }
    if (idx < 0)
        return fail("unknown key");
    if (f.seen.test(std::size_t(idx)))
        return fail("key given twice");
    f.seen.set(std::size_t(idx));
    return true;
}

// Checks that the required keys were given, encodes or stores the finished record, then returns to
// the parent frame.
bool Handler::end_object()
{
    const Frame& f = stack_.back();
    // Every key of the object is required but those left out of `optional`.
    const auto require = [&](const auto& keys, std::initializer_list<std::size_t> optional) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (!f.seen.test(i) && std::find(optional.begin(), optional.end(), i) == optional.end()) {
                // With the last key cleared, the path names the object that lacks the key instead
                // of the key read last.
                stack_.back().key.clear();
                stack_.back().keyIdx = -1;
                return fail("missing \"" + std::string(keys[i]) + "\"");
            }
        return true;
    };
    const auto key = [](auto k) { return static_cast<std::size_t>(k); };
    switch (f.ctx) {
    case Ctx::Root:
        // The counts and the lists may be left out: a missing list adds no records, and a missing
        // count is taken from the list.
        if (!require(json::RootKeys, {key(RootKey::IntersectionCount), key(RootKey::Crosses), key(RootKey::AdditionalPointCount),
                                      key(RootKey::AdditionalPoints)}))
            return false;
        break;
    case Ctx::Cross:
        if (!require(json::CrossKeys, {}))
            return false;
        // The header must go before the points, which is why they were held back.
        netfile::encodeRecord(cross_, main);
        for (const auto& point : crossPoints_)
            netfile::encodeRecord(point, main);
        // These bytes are now part of main; without both resets the next checkSize() would count
        // them twice.
        crossPoints_.clear();
        crossOpen_ = false;
        ++crosses_;
        break;
    case Ctx::Point:
        if (!require(json::PointKeys, {key(PointKey::Fill)}))
            return false;
        crossPoints_.push_back(point_);
        if (!checkSize())
            return false;
        break;
    case Ctx::Line:
        if (!require(json::LineKeys, {key(LineKey::Fill)}))
            return false;
        break;
    case Ctx::AdPoint:
        if (!require(json::AdPointKeys, {}))
            return false;
        netfile::encodeRecord(adPoint_, extra);
        ++adPoints_;
        if (!checkSize())
            return false;
        break;
    default: break;
    }
    stack_.pop_back();
    Frame& parent = stack_.back();
    // Objects other than the root are elements of an array, so the parent's index moves to the
    // next element.
    if (parent.ctx != Ctx::Top)
        ++parent.index;
    return true;
}

// An array is accepted only where the frame and its current key call for one; the remaining
// branches choose the message by what was expected there.
bool Handler::start_array(std::size_t)
{
    Frame& f = stack_.back();
    Ctx next;
    if (f.ctx == Ctx::Root && is(f.keyIdx, RootKey::Crosses))
        next = Ctx::Crosses;
    else if (f.ctx == Ctx::Root && is(f.keyIdx, RootKey::AdditionalPoints))
        next = Ctx::AdPoints;
    else if (f.ctx == Ctx::Cross && is(f.keyIdx, CrossKey::AdditionalPoints))
        next = Ctx::CrossAd;
    else if (f.ctx == Ctx::Cross && is(f.keyIdx, CrossKey::Points))
        next = Ctx::Points;
    else if (f.ctx == Ctx::Point && is(f.keyIdx, PointKey::Lines))
        next = Ctx::Lines;
    else if (f.ctx == Ctx::AdPoint && (is(f.keyIdx, AdPointKey::RealPosition) || is(f.keyIdx, AdPointKey::GeneralPosition)))
        next = Ctx::Pair;
    else if (f.ctx == Ctx::Top || f.ctx == Ctx::Crosses || f.ctx == Ctx::Points || f.ctx == Ctx::Lines || f.ctx == Ctx::AdPoints)
        return fail("expected an object");
    else if (f.ctx == Ctx::CrossAd || f.ctx == Ctx::Pair)
        return fail("expected an integer");
    else
        return fail("expected a value, not an array");
    stack_.push_back(Frame{next, {}, -1, 0, {}});
    return true;
}

bool Handler::end_array()
{
    Frame& f = stack_.back();
    // From here an error is about the length, so the path names the array and not an element past
    // its end.
    f.whole = true;
    // Only too few entries can be caught here, as a fifth was refused when it arrived.
    if (f.ctx == Ctx::CrossAd && f.index != 4)
        return fail("expected 4 entries");
    if (f.ctx == Ctx::Pair && f.index != 2)
        return fail("expected 2 entries");
    if (f.ctx == Ctx::Lines && f.index != 4)
        return fail("expected 4 lines");
    // Copied because the pop destroys the frame f refers to.
    const Ctx ctx = f.ctx;
    stack_.pop_back();
    Frame& parent = stack_.back();
    if (ctx == Ctx::Pair) {
        // realPosition is [GenP1, AddP2]: the second an additional point's number.
        if (is(parent.keyIdx, AdPointKey::RealPosition)) {
            adPoint_.realFirst = low16(pair_[0]);
            adPoint_.realSecond = netfile::additionalPointRef(pair_[1]);
        } else {
            // Both numbers here keep their low 16 bits: 65537 is stored as 1 and -1 as 65535.
            adPoint_.generalFirst = low16(pair_[0]);
            adPoint_.generalSecond = low16(pair_[1]);
        }
    }
    return true;
}

bool Handler::finish()
{
    // A header count of 0 while records follow is what the wizard refuses: the file would say it
    // has none of what it holds. An array too long for the header's 16 bits likewise.
    const auto countFits = [&](const std::optional<std::int32_t>& given, std::size_t listed, const char* countKey,
                               const char* listKey, const char* one, const char* many) {
        if (given && *given == 0 && listed > 0) {
            error = std::string("/") + countKey + ": 0 with " + std::to_string(listed) + ' ' + (listed == 1 ? one : many)
                + " listed; the wizard refuses that count too";
            return false;
        }
        // Without this test 65536 entries would be stored as a count of 0 by the cast below.
        if (!given && listed > std::size_t(MaxCount)) {
            error = std::string("/") + listKey + ": " + std::to_string(listed) + " entries, more than the header can count (65535)";
            return false;
        }
        return true;
    };
    if (!countFits(intersectionCount_, crosses_, "intersectionCount", "crosses", "cross", "crosses")
        || !countFits(additionalPointCount_, adPoints_, "additionalPointCount", "additionalPoints", "additional point", "additional points"))
        return false;
    std::vector<std::uint8_t> header;
    // A given count wins over the number of records: 5 with three crosses listed writes 5. Only 0
    // with records present is refused above.
    netfile::encodeRecord(netfile::NetworkHeaderValues{netfile::layout::NetworkFormat, static_cast<std::uint16_t>(intersectionCount_.value_or(static_cast<std::int32_t>(crosses_))), 0},
                          header);
    // Overwrites the reserved room in place, so the records behind it do not move. The room must
    // be as long as the encoded header, since std::copy does not grow the vector.
    std::copy(header.begin(), header.end(), main.begin());
    header.clear();
    netfile::encodeRecord(
        netfile::AdPointsHeaderValues{static_cast<std::uint16_t>(additionalPointCount_.value_or(static_cast<std::int32_t>(adPoints_))), 0}, header);
    std::copy(header.begin(), header.end(), extra.begin());
    return true;
}

} // namespace

std::vector<std::uint8_t> packJson(std::string_view text)
{
    // Tested before parsing, so that an oversized text costs no work.
    if (text.size() > MaxJsonSize)
        throw PackError("/: larger than " + std::to_string(MaxJsonSize) + " bytes; refused");
    Handler handler;
    handler.main.resize(netfile::NetworkHeaderSize);
    handler.extra.resize(netfile::AdPointsHeaderSize);
    // The last two arguments make the parser refuse text after the closing brace, and comments.
    if (!Json::sax_parse(text.begin(), text.end(), &handler, Json::input_format_t::json, true, false)) {
        if (handler.geoJson)
            return packGeoJson(text);
        throw PackError(handler.error.empty() ? std::string("/: invalid JSON") : handler.error);
    }
    if (!handler.finish())
        throw PackError(handler.error);
    // The additional-points header and records follow directly after the last cross.
    handler.main.insert(handler.main.end(), handler.extra.begin(), handler.extra.end());
    // The move is needed: a member of a local object is copied by a plain return.
    return std::move(handler.main);
}

} // namespace zarn
