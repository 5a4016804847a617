#include "PackJson.h"

#include "netfile/Error.h"
#include "netfile/NetworkReader.h"
#include "netfile/Records.h"

#include <nlohmann/json.hpp>

#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <optional>

namespace zarn {

namespace {

// strtof under the C locale whatever the user's locale: glibc's conversion is correctly rounded
// from the whole decimal text, and it tells underflow (kept) from overflow (refused).
float strtofC(const std::string& text, bool& overflow)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    errno = 0;
    const float v = strtof_l(text.c_str(), nullptr, c);
    overflow = std::isinf(v);
    return v;
}

} // namespace

float float32FromText(const std::string& text)
{
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc() && result.ptr == text.data() + text.size())
        return value;
    // Out of range either way, or a form from_chars does not take: ask the C library.
    bool overflow = false;
    value = strtofC(text, overflow);
    if (overflow)
        throw PackError("does not fit float32");
    return value;
}

namespace {

using Json = nlohmann::json;

enum class Ctx : std::uint8_t { Top, Root, Crosses, Cross, CrossAd, Points, Point, Lines, Line, AdPoints, AdPoint, Pair };

// Keys of each object, in a fixed order so a bitset tracks which were seen.
constexpr std::array<std::string_view, 5> RootKeys{"format", "intersectionCount", "crosses", "additionalPointCount", "additionalPoints"};
constexpr std::array<std::string_view, 7> CrossKeys{"x", "y", "z", "trafficLight", "speedFactor", "additionalPoints", "points"};
constexpr std::array<std::string_view, 4> PointKeys{"linkedPoint", "distance", "lines", "fill"};
constexpr std::array<std::string_view, 3> LineKeys{"state", "distance", "fill"};
constexpr std::array<std::string_view, 6> AdKeys{"x", "y", "z", "speedFactor", "realPosition", "generalPosition"};

template <std::size_t N>
int keyIndex(const std::array<std::string_view, N>& keys, std::string_view key)
{
    for (std::size_t i = 0; i < N; ++i)
        if (keys[i] == key)
            return static_cast<int>(i);
    return -1;
}

struct Frame {
    Ctx ctx;
    std::string key;        // objects: the key being read
    int keyIdx = -1;
    std::size_t index = 0;  // arrays: the index of the next element
    std::bitset<8> seen;
    bool whole = false; // the path names the array itself, not its current element
};

struct Line {
    std::uint8_t state = 0;
    float distance = 0;
    std::uint8_t fill = netfile::layout::FillByte;
};

class Handler : public nlohmann::json_sax<Json> {
public:
    std::vector<std::uint8_t> main;   // network header, crosses and their points
    std::vector<std::uint8_t> extra;  // additional-points header and records
    std::string error;

    bool null() override { return value(Kind::Null, {}); }
    bool boolean(bool v) override
    {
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

    bool start_object(std::size_t) override;
    bool key(string_t& k) override;
    bool end_object() override;
    bool start_array(std::size_t) override;
    bool end_array() override;

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override
    {
        // A number too large for the parser's double: judged as its field judges it, from its text.
        if (e.id == 406)
            return value(Kind::Number, token) ? fail("number out of range") : false;

        std::string what = e.what();
        // nlohmann's text starts with "[json.exception.parse_error.101] parse error at line 1, column 2: ".
        if (const auto colon = what.find("parse error"); colon != std::string::npos)
            what = what.substr(colon);
        error = path() + ": invalid JSON (byte " + std::to_string(position) + "): " + what;
        return false;
    }

    void finish();

private:
    enum class Kind { Null, Bool, Number, String };

    bool value(Kind kind, const std::string& text);
    bool fail(const std::string& message)
    {
        error = path() + ": " + message;
        return false;
    }
    std::string path() const;
    bool checkSize();

    std::int32_t integer(Kind kind, const std::string& text, bool& ok);
    float number(Kind kind, const std::string& text, bool& ok);

    std::vector<Frame> stack_{Frame{Ctx::Top, {}, -1, 0, {}}};
    bool boolValue_ = false;

    // The record being read.
    std::optional<std::int32_t> intersectionCount_, additionalPointCount_;
    std::size_t crosses_ = 0, adPoints_ = 0;
    std::size_t crossAt_ = 0; // where the open cross's header goes in main
    std::array<float, 4> crossFloats_{};
    bool trafficLight_ = false;
    std::array<std::optional<std::int32_t>, 4> crossAd_{};
    std::int32_t linkedPoint_ = 0;
    float pointDistance_ = 0;
    std::array<std::uint8_t, 2> pointFill_{};
    std::array<Line, 4> lines_{};
    std::array<float, 4> adFloats_{};
    std::array<std::int32_t, 2> real_{}, general_{};
    std::array<std::int32_t, 2> pair_{};
};

std::string Handler::path() const
{
    std::string p;
    // Each container frame contributes the segment that leads into its current child.
    for (std::size_t i = 1; i < stack_.size(); ++i) {
        const Frame& f = stack_[i];
        const bool isObject = f.ctx == Ctx::Root || f.ctx == Ctx::Cross || f.ctx == Ctx::Point || f.ctx == Ctx::Line
            || f.ctx == Ctx::AdPoint;
        if (isObject) {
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

bool Handler::checkSize()
{
    if (main.size() + extra.size() > netfile::MaxNetworkFileSize)
        return fail("the network file would be larger than any network file can be (" + std::to_string(netfile::MaxNetworkFileSize)
                    + " bytes)");
    return true;
}

std::int32_t Handler::integer(Kind kind, const std::string& text, bool& ok)
{
    ok = false;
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
        fail(text.size() > 40 ? std::string(e.what()) + " (a number of " + std::to_string(text.size()) + " characters)"
                              : text + " " + e.what());
        return 0;
    }
}

bool Handler::value(Kind kind, const std::string& text)
{
    Frame& f = stack_.back();
    bool ok = true;
    switch (f.ctx) {
    case Ctx::Top:
        return fail("expected an object");
    case Ctx::Root:
        switch (f.keyIdx) {
        case 0: { // format
            const std::int32_t v = integer(kind, text, ok);
            if (ok && v != 2)
                return fail("expected 2");
            break;
        }
        case 1: intersectionCount_ = integer(kind, text, ok); break;
        case 3: additionalPointCount_ = integer(kind, text, ok); break;
        default: return fail("expected an array");
        }
        break;
    case Ctx::Cross:
        switch (f.keyIdx) {
        case 0: case 1: case 2: crossFloats_[std::size_t(f.keyIdx)] = number(kind, text, ok); break;
        case 3:
            if (kind != Kind::Bool)
                return fail("expected true or false");
            trafficLight_ = boolValue_;
            break;
        case 4: crossFloats_[3] = number(kind, text, ok); break;
        default: return fail("expected an array");
        }
        break;
    case Ctx::CrossAd:
        if (f.index >= 4)
            return fail("expected 4 entries");
        if (kind == Kind::Null)
            crossAd_[f.index] = std::nullopt;
        else
            crossAd_[f.index] = integer(kind, text, ok);
        break;
    case Ctx::Point:
        switch (f.keyIdx) {
        case 0: linkedPoint_ = integer(kind, text, ok); break;
        case 1: pointDistance_ = number(kind, text, ok); break;
        case 3: {
            if (kind != Kind::String || text.size() != 4)
                return fail("expected 4 hexadecimal digits");
            for (std::size_t i = 0; i < 2; ++i) {
                unsigned b = 0;
                const auto r = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, b, 16);
                if (r.ec != std::errc() || r.ptr != text.data() + 2 * i + 2)
                    return fail("expected 4 hexadecimal digits");
                pointFill_[i] = static_cast<std::uint8_t>(b);
            }
            break;
        }
        default: return fail("expected an array");
        }
        break;
    case Ctx::Line: {
        Line& line = lines_[stack_[stack_.size() - 2].index];
        switch (f.keyIdx) {
        case 0:
            if (kind == Kind::String) {
                static constexpr std::array<std::string_view, 4> Names{"Not active", "Train", "Active", "Parking"};
                const int code = keyIndex(Names, text);
                if (code < 0)
                    return fail(R"(expected one of "Not active", "Train", "Active", "Parking")");
                line.state = static_cast<std::uint8_t>(code);
            } else {
                const std::int32_t v = integer(kind, text, ok);
                if (ok && (v < 0 || v > 255))
                    return fail(R"(expected one of "Not active", "Train", "Active", "Parking" or a number 0 to 255)");
                line.state = static_cast<std::uint8_t>(v);
            }
            break;
        case 1: line.distance = number(kind, text, ok); break;
        case 2: {
            unsigned b = 0;
            if (kind != Kind::String || text.size() != 2
                || std::from_chars(text.data(), text.data() + 2, b, 16).ptr != text.data() + 2)
                return fail("expected 2 hexadecimal digits");
            line.fill = static_cast<std::uint8_t>(b);
            break;
        }
        default: return fail("expected an object");
        }
        break;
    }
    case Ctx::AdPoint:
        if (f.keyIdx <= 3)
            adFloats_[std::size_t(f.keyIdx)] = number(kind, text, ok);
        else
            return fail("expected an array of 2 integers");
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
    if (!ok)
        return false;
    if (!stack_.empty() && (f.ctx == Ctx::CrossAd || f.ctx == Ctx::Pair))
        ++f.index;
    return true;
}

bool Handler::start_object(std::size_t)
{
    Frame& f = stack_.back();
    Ctx next;
    switch (f.ctx) {
    case Ctx::Top: next = Ctx::Root; break;
    case Ctx::Crosses:
        next = Ctx::Cross;
        crossAt_ = main.size();
        main.resize(main.size() + netfile::CrossHeaderSize);
        trafficLight_ = false;
        crossAd_ = {};
        if (!checkSize())
            return false;
        break;
    case Ctx::Points:
        next = Ctx::Point;
        pointFill_ = {netfile::layout::FillByte, netfile::layout::FillByte};
        break;
    case Ctx::Lines:
        if (f.index >= 4)
            return fail("expected 4 lines");
        next = Ctx::Line;
        lines_[f.index] = Line{};
        break;
    case Ctx::AdPoints: next = Ctx::AdPoint; break;
    default:
        return fail(f.ctx == Ctx::Line || f.ctx == Ctx::Point || f.ctx == Ctx::Cross || f.ctx == Ctx::Root || f.ctx == Ctx::AdPoint
                        ? "expected a value, not an object"
                        : "expected a number, not an object");
    }
    stack_.push_back(Frame{next, {}, -1, 0, {}});
    return true;
}

bool Handler::key(string_t& k)
{
    Frame& f = stack_.back();
    f.key = k;
    int idx = -1;
    switch (f.ctx) {
    case Ctx::Root: idx = keyIndex(RootKeys, k); break;
    case Ctx::Cross: idx = keyIndex(CrossKeys, k); break;
    case Ctx::Point: idx = keyIndex(PointKeys, k); break;
    case Ctx::Line: idx = keyIndex(LineKeys, k); break;
    case Ctx::AdPoint: idx = keyIndex(AdKeys, k); break;
    default: break;
    }
    f.keyIdx = idx;
    if (idx < 0)
        return fail("unknown key");
    if (f.seen.test(std::size_t(idx)))
        return fail("key given twice");
    f.seen.set(std::size_t(idx));
    return true;
}

bool Handler::end_object()
{
    Frame f = stack_.back();
    const auto require = [&](auto const& keys, std::initializer_list<int> required) {
        for (int i : required)
            if (!f.seen.test(std::size_t(i))) {
                stack_.back().key.clear();
                stack_.back().keyIdx = -1;
                return fail("missing \"" + std::string(keys[std::size_t(i)]) + "\"");
            }
        return true;
    };
    try {
        switch (f.ctx) {
        case Ctx::Root:
            if (!require(RootKeys, {0}))
                return false;
            break;
        case Ctx::Cross: {
            if (!require(CrossKeys, {0, 1, 2, 3, 4, 5, 6}))
                return false;
            netfile::CrossHeader slot{};
            netfile::CrossHeaderEncoder e(slot);
            e.setX(crossFloats_[0]);
            e.setY(crossFloats_[1]);
            e.setZ(crossFloats_[2]);
            e.setTrafficLight(trafficLight_);
            e.setSpeedFactor(crossFloats_[3]);
            netfile::forEachOfFour([&](auto k) { e.setAdditionalPoint<k>(crossAd_[k - 1]); });
            std::copy(slot.begin(), slot.end(), main.begin() + static_cast<std::ptrdiff_t>(crossAt_));
            ++crosses_;
            break;
        }
        case Ctx::Point: {
            if (!require(PointKeys, {0, 1, 2}))
                return false;
            netfile::PointInteraction slot{};
            netfile::PointInteractionEncoder e(slot);
            e.setLinkedPoint(linkedPoint_);
            e.setDistance(pointDistance_);
            e.setConstants();
            netfile::forEachOfFour([&](auto k) {
                const Line& line = lines_[k - 1];
                e.setLineState<k>(line.state <= 3 ? std::optional(static_cast<netfile::LineState>(line.state)) : std::nullopt);
                e.setLineDistance<k>(line.distance);
            });
            // What the encoders do not write: a state byte beyond the four codes, fill bytes
            // other than 0xCC (kept from files that carry them, so those files round-trip).
            namespace L = netfile::layout;
            for (std::size_t k = 0; k < 4; ++k) {
                const std::size_t at = L::PointInteraction::Lines + k * L::LineEntry::Size;
                slot[at + L::LineEntry::State] = lines_[k].state;
                slot[at + L::LineEntry::Fill] = lines_[k].fill;
            }
            std::copy(pointFill_.begin(), pointFill_.end(), slot.begin() + L::PointInteraction::Fill);
            main.insert(main.end(), slot.begin(), slot.end());
            if (!checkSize())
                return false;
            break;
        }
        case Ctx::Line:
            if (!require(LineKeys, {0, 1}))
                return false;
            break;
        case Ctx::AdPoint: {
            if (!require(AdKeys, {0, 1, 2, 3, 4, 5}))
                return false;
            netfile::AdPointRecord slot{};
            netfile::AdPointRecordEncoder e(slot);
            e.setX(adFloats_[0]);
            e.setY(adFloats_[1]);
            e.setZ(adFloats_[2]);
            e.setSpeedFactor(adFloats_[3]);
            e.setRealFirst(real_[0]);
            e.setRealSecond(real_[1]);
            e.setGeneralFirst(general_[0]);
            e.setGeneralSecond(general_[1]);
            extra.insert(extra.end(), slot.begin(), slot.end());
            ++adPoints_;
            if (!checkSize())
                return false;
            break;
        }
        default: break;
        }
    } catch (const netfile::Error& e) {
        return fail(e.what()); // cannot happen for finite float32 values; kept for safety of the encoders' contract
    }
    stack_.pop_back();
    Frame& parent = stack_.back();
    if (parent.ctx != Ctx::Top)
        ++parent.index;
    return true;
}

bool Handler::start_array(std::size_t)
{
    Frame& f = stack_.back();
    Ctx next;
    if (f.ctx == Ctx::Root && f.keyIdx == 2)
        next = Ctx::Crosses;
    else if (f.ctx == Ctx::Root && f.keyIdx == 4)
        next = Ctx::AdPoints;
    else if (f.ctx == Ctx::Cross && f.keyIdx == 5)
        next = Ctx::CrossAd;
    else if (f.ctx == Ctx::Cross && f.keyIdx == 6)
        next = Ctx::Points;
    else if (f.ctx == Ctx::Point && f.keyIdx == 2)
        next = Ctx::Lines;
    else if (f.ctx == Ctx::AdPoint && (f.keyIdx == 4 || f.keyIdx == 5))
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
    f.whole = true;
    if (f.ctx == Ctx::CrossAd && f.index != 4)
        return fail("expected 4 entries");
    if (f.ctx == Ctx::Pair && f.index != 2)
        return fail("expected 2 entries");
    if (f.ctx == Ctx::Lines && f.index != 4)
        return fail("expected 4 lines");
    const Ctx ctx = f.ctx;
    stack_.pop_back();
    Frame& parent = stack_.back();
    if (ctx == Ctx::Pair) {
        if (parent.keyIdx == 4)
            real_ = pair_;
        else
            general_ = pair_;
    }
    return true;
}

void Handler::finish()
{
    netfile::NetworkHeader header{};
    netfile::encodeNetworkHeader(header, intersectionCount_.value_or(static_cast<std::int32_t>(crosses_)));
    std::copy(header.begin(), header.end(), main.begin());
    netfile::AdPointsHeader adHeader{};
    netfile::encodeAdPointsHeader(adHeader, additionalPointCount_.value_or(static_cast<std::int32_t>(adPoints_)));
    std::copy(adHeader.begin(), adHeader.end(), extra.begin());
}

} // namespace

std::vector<std::uint8_t> packJson(std::string_view text)
{
    if (text.size() > MaxJsonSize)
        throw PackError("/: larger than " + std::to_string(MaxJsonSize) + " bytes; refused");
    Handler handler;
    handler.main.resize(netfile::NetworkHeaderSize);
    handler.extra.resize(netfile::AdPointsHeaderSize);
    if (!Json::sax_parse(text.begin(), text.end(), &handler, Json::input_format_t::json, true, false))
        throw PackError(handler.error.empty() ? std::string("/: invalid JSON") : handler.error);
    handler.finish();
    handler.main.insert(handler.main.end(), handler.extra.begin(), handler.extra.end());
    return std::move(handler.main);
}

} // namespace zarn
