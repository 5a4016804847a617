/*
 * Turns a network's binary records into GeoJSON text and GeoJSON text back into records. Writing
 * decodes the records into memory, prints intersections and additional points as Points, then
 * derives the roads from their links and prints them as LineStrings. Reading parses the text event
 * by event, building and digesting one feature at a time into a compact Feature. After the parse
 * the kept features take one of two ways: those with a "kind" are rebuilt as the JSON form and
 * given to packJson, while drawn ones get links, distances and additional points worked out from
 * the geometry. Errors about features gather in one Reader and are thrown together as one
 * PackError.
 */
#include "GeoJson.h"

#include "JsonKeys.h"
#include "NetworkJson.h"
#include "PackJson.h"

#include "netfile/DrawingEdits.h"
#include "netfile/RecordValue.h"
#include "netfile/Records.h"
#include "netfile/Road.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>

namespace zarn {

namespace key = json::key;

namespace {

// The GeoJSON's own names, beside the JSON form's keys.
constexpr std::string_view Kind = "kind";
constexpr std::string_view Number = "number";
// These three values are both printed by writeGeoJson and compared in digestRecordFeature, so a
// changed spelling makes earlier dumps unreadable. The error texts spell them out separately.
constexpr std::string_view IntersectionKind = "intersection";
constexpr std::string_view AdPointKind = "additionalPoint";
constexpr std::string_view RoadKind = "road";

// ---- Writing ----

void reference(OutputBuffer& out, std::uint16_t stored)
{
    // NoPoint has to be caught before the conversion, since it stands for the absence of a point
    // and has no number to print.
    if (stored == netfile::layout::NoPoint)
        out << "null";
    else
        out << unsigned(netfile::additionalPointNumber(stored));
}

void hex(OutputBuffer& out, std::span<const std::uint8_t> bytes)
{
    // Two lower-case digits per byte, high half first: 0x3F becomes "3f".
    static constexpr char Digits[] = "0123456789abcdef";
    for (std::uint8_t b : bytes)
        out << Digits[b >> 4] << Digits[b & 15];
}

bool isFill(std::span<const std::uint8_t> bytes)
{
    // An empty span counts as fill too, because all_of holds for no elements.
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == netfile::layout::FillByte; });
}

// The height is written even when it is 0, so a dumped position has three entries.
void place(OutputBuffer& out, float x, float y, float z) { out << '[' << x << ", " << y << ", " << z << ']'; }

// Writes one of an intersection's points as a JSON object. What has an ordinary value is shortened
// (fill left out, states by name), but an unusual value is still printed, so the text does not
// hide it.
void point(OutputBuffer& out, const netfile::PointInteractionValues& v)
{
    out << "{\"" << std::string_view(key::LinkedPoint) << "\": " << unsigned(v.linkedPoint) << ", \"" << std::string_view(key::Distance)
        << "\": " << v.distance;
    // The key appears as soon as one byte differs from FillByte, and then all the bytes are
    // printed, not just the odd ones.
    if (!isFill(v.fill)) {
        out << ", \"" << std::string_view(key::Fill) << "\": \"";
        hex(out, v.fill);
        out << '"';
    }
    out << ", \"" << std::string_view(key::Lines) << "\": [";
    for (std::size_t k = 0; k < v.lines.size(); ++k) {
        const auto& line = v.lines[k];
        out << std::string_view(k ? ", " : "") << "{\"" << std::string_view(key::State) << "\": ";
        // A state without a name is printed as its plain number, so a byte outside the known
        // states still shows in the output.
        if (const char* name = lineStateName(line.state))
            out << '"' << std::string_view(name) << '"';
        else
            out << unsigned(line.state);
        out << ", \"" << std::string_view(key::Distance) << "\": " << line.distance;
        if (line.fill != netfile::layout::FillByte) {
            out << ", \"" << std::string_view(key::Fill) << "\": \"";
            // A line's fill is a single byte, wrapped as a span of one to share the hex writer.
            hex(out, std::span(&line.fill, 1));
            out << '"';
        }
        out << '}';
    }
    out << "]}";
}

} // namespace

// Needs the same bytes the reader was fed, since the record offsets index into them. It works in
// three steps: decode the records, copy what the roads depend on into NetworkValues, then print.
// The roads come last because they can be derived only once all intersections and additional
// points are known.
void writeGeoJson(OutputBuffer& out, const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes)
{
    // The records by number, and the values the roads are drawn from.
    struct Cross {
        netfile::CrossHeaderValues header;
        std::vector<netfile::PointInteractionValues> points;
    };
    std::vector<Cross> crosses;
    std::vector<netfile::AdPointRecordValues> adPoints;
    netfile::NetworkHeaderValues header;
    netfile::AdPointsHeaderValues adHeader;
    // The order of the records matters: a point is attached to the intersection header decoded
    // last, so a header has to precede its points.
    for (const netfile::RecordEntry& r : reader.records()) {
        const netfile::RecordValue value = netfile::decodeRecord(r.kind, bytes.subspan(r.offset, r.size));
        if (const auto* h = std::get_if<netfile::NetworkHeaderValues>(&value))
            header = *h;
        else if (const auto* c = std::get_if<netfile::CrossHeaderValues>(&value))
            crosses.push_back({*c, {}});
        else if (const auto* p = std::get_if<netfile::PointInteractionValues>(&value))
            crosses.back().points.push_back(*p);
        else if (const auto* a = std::get_if<netfile::AdPointsHeaderValues>(&value))
            adHeader = *a;
        else if (const auto* ad = std::get_if<netfile::AdPointRecordValues>(&value))
            adPoints.push_back(*ad);
    }
    // A reduced copy of the network, holding the positions, links and general positions that
    // roadsOf and roadPlaces work from. packDrawnForm fills the same type, so both directions
    // derive roads by the same code.
    netfile::NetworkValues values;
    values.intersections.resize(crosses.size());
    for (std::size_t n = 0; n < crosses.size(); ++n) {
        auto& i = values.intersections[n];
        i.x = crosses[n].header.x;
        i.y = crosses[n].header.y;
        i.z = crosses[n].header.z;
        // The second bound keeps the copy within the slots of linked. Points past it take no part
        // in the roads, but are still printed among the intersection's properties.
        for (std::size_t p = 0; p < crosses[n].points.size() && p < i.linked.size(); ++p)
            i.linked[p] = crosses[n].points[p].linkedPoint;
    }
    values.adPoints.resize(adPoints.size());
    for (std::size_t m = 0; m < adPoints.size(); ++m)
        values.adPoints[m] = {adPoints[m].x, adPoints[m].y, adPoints[m].z, netfile::NetworkValues::None, adPoints[m].generalFirst,
                              adPoints[m].generalSecond};

    // The two counts are those stored in the headers, not the number of features printed, so a
    // count that disagrees with the records stays visible in the dump.
    out << "{\"type\": \"FeatureCollection\", \"" << std::string_view(key::Format) << "\": " << header.format << ", \""
        << std::string_view(key::IntersectionCount) << "\": " << unsigned(header.intersectionCount) << ", \""
        << std::string_view(key::AdditionalPointCount) << "\": " << unsigned(adHeader.additionalPointCount) << ",\n\"features\": [";
    bool first = true;
    // Opens a feature up to the value of "coordinates". The caller must write that value, close
    // the geometry with one brace, and then write the properties and the closing braces. The
    // separator goes before a feature, so no comma is left after the last one.
    const auto feature = [&](std::string_view geometry) {
        out << std::string_view(first ? "\n" : ",\n") << "{\"type\": \"Feature\", \"geometry\": {\"type\": \"" << geometry
            << "\", \"coordinates\": ";
        first = false;
    };
    // "number" is the position among the decoded intersections, counted from 0. packRecordForm
    // later sorts by it, so features may be reordered in the text without changing the network.
    for (std::size_t n = 0; n < crosses.size(); ++n) {
        const auto& c = crosses[n].header;
        feature("Point");
        place(out, c.x, c.y, c.z);
        out << "}, \"properties\": {\"" << Kind << "\": \"" << IntersectionKind << "\", \"" << Number << "\": " << n << ", \""
            << std::string_view(key::TrafficLight) << "\": " << std::string_view(c.trafficLight ? "true" : "false") << ", \""
            << std::string_view(key::SpeedFactor) << "\": " << c.speedFactor << ", \"" << std::string_view(key::AdditionalPoints) << "\": [";
        for (std::size_t k = 0; k < c.additionalPoints.size(); ++k) {
            if (k)
                out << ", ";
            reference(out, c.additionalPoints[k]);
        }
        out << "], \"" << std::string_view(key::Points) << "\": [";
        for (std::size_t p = 0; p < crosses[n].points.size(); ++p) {
            if (p)
                out << ", ";
            point(out, crosses[n].points[p]);
        }
        out << "]}}";
    }
    // Additional points are numbered from 0 on their own, apart from the intersections.
    for (std::size_t m = 0; m < adPoints.size(); ++m) {
        const auto& a = adPoints[m];
        feature("Point");
        place(out, a.x, a.y, a.z);
        out << "}, \"properties\": {\"" << Kind << "\": \"" << AdPointKind << "\", \"" << Number << "\": " << m << ", \""
            << std::string_view(key::SpeedFactor) << "\": " << a.speedFactor << ", \"" << std::string_view(key::RealPosition) << "\": ["
            << unsigned(a.realFirst) << ", " << unsigned(netfile::additionalPointNumber(a.realSecond)) << "], \""
            << std::string_view(key::GeneralPosition) << "\": [" << unsigned(a.generalFirst) << ", " << unsigned(a.generalSecond) << "]}}";
    }
    // Roads are drawn for display: digestRecordFeature skips them on the way back, so moving a
    // road's line in a dump changes nothing. The points it is derived from have to be edited
    // instead.
    for (const netfile::Road& road : netfile::roadsOf(values)) {
        const std::vector<netfile::Place> places = netfile::roadPlaces(values, road);
        feature("LineString");
        out << '[';
        for (std::size_t k = 0; k < places.size(); ++k) {
            if (k)
                out << ", ";
            place(out, places[k].x, places[k].y, places[k].z);
        }
        out << "]}, \"properties\": {\"" << Kind << "\": \"" << RoadKind << "\", \"from\": " << road.first << ", \"to\": " << road.second
            << ", \"" << std::string_view(key::AdditionalPoints) << "\": [";
        for (std::size_t k = 0; k < road.additionalPoints.size(); ++k)
            out << std::string_view(k ? ", " : "") << road.additionalPoints[k];
        // Measured over the same places that were just printed as the line.
        out << "], \"length\": " << netfile::roadLength(places) << "}}";
    }
    out << "\n]}\n";
}

namespace {

// ---- Reading ----

using Json = nlohmann::json;

// A number as written, kept as its text: the fields are float32, converted straight from the
// decimal text as the JSON form converts them, never through a double. The text rides in a
// binary value, which JSON text never produces.
Json numberText(const std::string& text) { return Json::binary(Json::binary_t::container_type(text.begin(), text.end())); }
// In documents built here a binary value means a number. nlohmann's own is_number() is false for
// them, so number tests have to go through this function.
bool isNumber(const Json& j) { return j.is_binary(); }
// Requires isNumber(j): get_binary throws for a value of another type.
std::string textOf(const Json& j) { return std::string(j.get_binary().begin(), j.get_binary().end()); }

// Builds the document, numbers as their text; a key given twice is refused.
class DomBuilder : public nlohmann::json_sax<Json> {
public:
    Json root;
    std::string error;

    bool null() override { return add(nullptr); }
    bool boolean(bool v) override { return add(v); }
    // The parser reports an integer here when it has a minus sign, so a zero can only have been
    // written as -0. std::to_string would give "0" and lose the sign, which a float32 can hold.
    bool number_integer(number_integer_t v) override { return add(numberText(v == 0 ? "-0" : std::to_string(v))); }
    bool number_unsigned(number_unsigned_t v) override { return add(numberText(std::to_string(v))); }
    // Takes the parser's source text and ignores the double, so 1.50 stays "1.50". Integers too
    // large for 64 bits arrive here as well and keep their digits.
    bool number_float(number_float_t, const string_t& s) override { return add(numberText(s)); }
    bool string(string_t& s) override { return add(s); }
    // Refused because a real binary value would be taken for a number's text.
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& k) override
    {
        // The open object is on top of the stack. nlohmann would otherwise let the second value
        // silently replace the first.
        if (stack_.back()->contains(k)) {
            error = "the key \"" + k + "\" is given twice in one object";
            return false;
        }
        // Held until the value that follows is placed. One key is enough even with nesting: an
        // inner object's keys arrive after the outer value has been given its slot.
        key_ = k;
        return true;
    }
    bool end_object() override
    {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override
    {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override
    {
        // nlohmann's text: "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ...".
        std::string what = e.what();
        if (const auto at = what.find("at line"); at != std::string::npos)
            what = what.substr(at);
        error = "invalid JSON " + what;
        return false;
    }

private:
    // Stores a value where the parse stands (as the root, at the end of the open array, or under
    // the pending key) and returns its address. The addresses on the stack stay valid because a
    // container gains a new element only while it is itself on top, when no child of it is open.
    Json* place(Json&& v)
    {
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        Json& slot = top[key_];
        slot = std::move(v);
        return &slot;
    }
    bool add(Json&& v)
    {
        place(std::move(v));
        return true;
    }
    bool open(Json&& v)
    {
        // The container is stored empty first and then filled in place through the pointer, so
        // closing it needs no more than a pop.
        stack_.push_back(place(std::move(v)));
        return true;
    }

    // The open containers, outermost first; empty before the root value and again once it is
    // closed. It points into root, so the builder must not be moved while something is open.
    std::vector<Json*> stack_;
    std::string key_;
};

// Reads a FeatureCollection one feature at a time: each element of the root's "features" is built
// as a document of its own, handed to `digest` and let go, so that memory follows what is kept of
// the features rather than a document of the whole file. The root's other members are kept.
class FeatureStream : public nlohmann::json_sax<Json> {
public:
    explicit FeatureStream(std::function<void(const Json&, std::size_t)> digest) : digest_(std::move(digest)) {}

    const Json& root() const { return root_.root; }
    // A syntax error comes first. Otherwise the parse stopped in a builder, and if a feature is
    // still open it is that one: after a failure feature_ is not reset, so its message can still
    // be read here.
    const std::string& error() const { return error_.empty() ? (feature_ ? feature_->error : root_.error) : error_; }

    bool null() override { return scalar([](DomBuilder& b) { return b.null(); }); }
    bool boolean(bool v) override { return scalar([&](DomBuilder& b) { return b.boolean(v); }); }
    bool number_integer(number_integer_t v) override { return scalar([&](DomBuilder& b) { return b.number_integer(v); }); }
    bool number_unsigned(number_unsigned_t v) override { return scalar([&](DomBuilder& b) { return b.number_unsigned(v); }); }
    bool number_float(number_float_t v, const string_t& t) override { return scalar([&](DomBuilder& b) { return b.number_float(v, t); }); }
    bool string(string_t& v) override { return scalar([&](DomBuilder& b) { return b.string(v); }); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t n) override { return open([&](DomBuilder& b) { return b.start_object(n); }); }
    bool start_array(std::size_t n) override
    {
        // Only an array directly under the root's "features" key switches to reading by feature.
        // For {"features": [{...}]} depth_ is 1 inside the root, 2 inside the array and 3 inside a
        // feature.
        if (depth_ == 1 && featuresNext_) {
            inFeatures_ = true;
            ++depth_;
            // The root receives the array too, but it stays empty, since its elements go to
            // builders of their own. packGeoJson relies on it being there to tell that "features"
            // was an array.
            return root_.start_array(n);
        }
        return open([&](DomBuilder& b) { return b.start_array(n); });
    }
    bool end_object() override { return close([](DomBuilder& b) { return b.end_object(); }); }
    bool end_array() override
    {
        // Depth 2 means the "features" array itself is closing; arrays inside a feature, such as
        // its coordinates, close at depth 3 or more.
        if (depth_ == 2 && inFeatures_) {
            inFeatures_ = false;
            --depth_;
            return root_.end_array();
        }
        return close([](DomBuilder& b) { return b.end_array(); });
    }
    bool key(string_t& k) override
    {
        // Set anew at each key of the root, so the flag is cleared by the next member. A
        // "features" key deeper down, for example in a feature's properties, has no effect.
        if (depth_ == 1)
            featuresNext_ = k == "features";
        return builder().key(k);
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override
    {
        // A throwaway builder, used just to shorten the library's message in the same way.
        DomBuilder b;
        b.parse_error(position, token, e);
        error_ = b.error;
        return false;
    }

private:
    // Picks the receiver of an event from the current depth, which is why open raises depth_
    // before sending its event and close lowers it afterwards.
    DomBuilder& builder() { return inFeatures_ && depth_ >= 3 ? *feature_ : root_; }
    // A value directly in "features" is a feature of its own, whatever it is.
    bool startsFeature() const { return depth_ == 2 && inFeatures_; }

    template <typename Event>
    bool scalar(Event event)
    {
        if (!startsFeature())
            return event(builder());
        // A bare value such as 5 or null in "features" is handed over like a feature, so that
        // Reader::feature refuses it by its index instead of it vanishing.
        DomBuilder one;
        event(one);
        digest_(one.root, index_++);
        return true;
    }
    template <typename Event>
    bool open(Event event)
    {
        // The builder must exist before the event is sent, because with the raised depth builder()
        // already returns it.
        if (startsFeature())
            feature_ = std::make_unique<DomBuilder>();
        ++depth_;
        return event(builder());
    }
    template <typename Event>
    bool close(Event event)
    {
        // Sent while depth_ still counts the closing container, so the event reaches the builder
        // that holds it.
        const bool ok = event(builder());
        --depth_;
        // After the decrement this is true just when the feature itself has closed, not something
        // nested in it. The document is freed right after the digest, so digest_ must not keep
        // pointers into it.
        if (ok && startsFeature() && feature_) {
            digest_(feature_->root, index_++);
            feature_.reset();
        }
        return ok;
    }

    std::function<void(const Json&, std::size_t)> digest_;
    DomBuilder root_;
    std::unique_ptr<DomBuilder> feature_;
    std::string error_;
    // The number of containers now open, over the root and the features alike.
    int depth_ = 0;
    bool featuresNext_ = false, inFeatures_ = false;
    // Counts all elements of "features" from 0, refused ones included, so the index in a message
    // matches the position in the text.
    std::size_t index_ = 0;
};

// Writes a document back as JSON text, numbers as they were written.
void writeText(std::string& out, const Json& j)
{
    // Must be tested first: dump would write a number's binary value as an object of bytes instead
    // of its digits.
    if (isNumber(j)) {
        out += textOf(j);
    } else if (j.is_object()) {
        out += '{';
        bool first = true;
        // nlohmann's default object sorts its keys, so members come out in key order and not in
        // the order of the input.
        for (const auto& [k, v] : j.items()) {
            if (!first)
                out += ", ";
            // Through dump, so that quotes and control characters in a key are escaped.
            out += Json(k).dump();
            out += ": ";
            writeText(out, v);
            first = false;
        }
        out += '}';
    } else if (j.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (i)
                out += ", ";
            writeText(out, j[i]);
        }
        out += ']';
    } else {
        // With the replace handler, invalid UTF-8 in a string is substituted instead of making
        // dump throw.
        out += j.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

std::string typeName(const Json& j)
{
    // Asked before the switch, where a number's binary type would fall to "a value".
    if (isNumber(j))
        return "a number";
    switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "true or false";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "a value";
    }
}

// One feature of the collection as read: where it is, and what it says.
struct Feature {
    // Position in "features", used in messages; it is not the intersection's number.
    std::size_t index = 0;
    std::string geometry; // "Point", "LineString", ...
    // Runs parallel to hasZ: hasZ[part][k] tells whether lines[part][k] was written with a height.
    // Both must grow together.
    std::vector<std::vector<netfile::Place>> lines; // a Point: one line of one place
    std::vector<std::vector<bool>> hasZ;
    // Only while the feature's document is read (each is read, digested and let go in turn):
    const Json* properties = nullptr;                // an object, or nullptr
    // Points into the feature's document like properties, and is set back to nullptr before the
    // Feature is stored.
    const Json* coordinates = nullptr;               // as written
    // What is kept of it. A feature of the form dump writes: its kind, number and record as the
    // JSON form's object, every number as written. A drawn one: its two optional properties.
    bool hasKind = false;
    std::string kind;
    // Valid only when kind is an intersection or an additional point and no error was reported.
    std::uint32_t number = 0;
    std::string record;
    bool trafficLight = false;
    // Empty when the feature gives none; packDrawnForm then takes the proposed factor.
    std::optional<float> speedFactor;
};

// Checks the features and collects what is wrong with them. Its methods report into errors and
// return nullopt or false instead of throwing, so one run can list the faults of many features. A
// caller that gets such a result must not use the feature, and need not report it again.
class Reader {
public:
    std::vector<std::string> errors;

    std::string name(const Feature& f) const { return "feature " + std::to_string(f.index) + " (" + f.geometry + ")"; }
    void fail(const Feature& f, const std::string& message) { errors.push_back(name(f) + ": " + message); }

    // A coordinate as float32; nullopt (and an error) past its range or not a number.
    std::optional<float> coordinate(const Feature& f, const Json& j, const char* axis)
    {
        if (!isNumber(j)) {
            fail(f, std::string("coordinate ") + axis + " is " + typeName(j) + ", expected a number");
            return std::nullopt;
        }
        try {
            return float32FromText(textOf(j));
        } catch (const PackError& e) {
            const std::string text = textOf(j);
            // Long numbers are cut to 40 characters to keep the message readable; the exception's
            // text follows as the rest of the sentence.
            fail(f, std::string("coordinate ") + axis + " " + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + ' ' + e.what());
            return std::nullopt;
        }
    }

    // A position [x, y] or [x, y, z]; false (with an error) otherwise.
    bool position(const Feature& f, const Json& j, netfile::Place& out, bool& hasZ)
    {
        if (!j.is_array() || j.size() < 2) {
            fail(f, "a position is " + typeName(j) + (j.is_array() ? " of " + std::to_string(j.size()) + " entries" : std::string())
                        + ", expected [x, y] or [x, y, z]");
            return false;
        }
        // Both are converted before either is judged, so a position with two bad coordinates gives
        // two errors.
        const auto x = coordinate(f, j[0], "x"), y = coordinate(f, j[1], "y");
        std::optional<float> z = 0.0f;
        // A missing height reads as 0, and hasZ lets packDrawnForm tell it from a written 0.
        // Entries after the third are ignored.
        hasZ = j.size() >= 3;
        if (hasZ)
            z = coordinate(f, j[2], "z");
        if (!x || !y || !z)
            return false;
        out = {*x, *y, *z};
        return true;
    }

    // Checks a feature from the outside in and stops at the first structural fault. The result
    // holds pointers into j, so it must be digested while j is alive.
    std::optional<Feature> feature(const Json& j, std::size_t index)
    {
        Feature f;
        f.index = index;
        f.geometry = "no geometry";
        // contains has to come before the const operator[], which must not be used with a missing
        // key.
        if (!j.is_object() || !j.contains("type") || j["type"] != "Feature") {
            fail(f, "expected an object with \"type\": \"Feature\"");
            return std::nullopt;
        }
        if (j.contains("properties")) {
            const Json& p = j["properties"];
            if (p.is_object())
                f.properties = &p;
            else if (!p.is_null()) {
                fail(f, "\"properties\" is " + typeName(p) + ", expected an object or null");
                return std::nullopt;
            }
        }
        if (!j.contains("geometry") || !j["geometry"].is_object() || !j["geometry"].contains("type") || !j["geometry"]["type"].is_string()) {
            fail(f, "expected a \"geometry\" with a \"type\"");
            return std::nullopt;
        }
        const Json& g = j["geometry"];
        // Taken over before the coordinates are checked, so that later messages name the geometry
        // instead of "no geometry".
        f.geometry = g["type"].get<std::string>();
        if (!g.contains("coordinates")) {
            fail(f, "its geometry has no \"coordinates\"");
            return std::nullopt;
        }
        const Json& c = g["coordinates"];
        f.coordinates = &c;
        // Appends one line with its height flags, kept in step. A refused position ends it with
        // the line half filled, which is harmless because the whole feature is then dropped.
        const auto line = [&](const Json& positions) {
            if (!positions.is_array() || positions.size() < 2) {
                fail(f, "a line of " + (positions.is_array() ? std::to_string(positions.size()) + " positions" : typeName(positions))
                            + ", expected 2 or more positions");
                return false;
            }
            f.lines.emplace_back();
            f.hasZ.emplace_back();
            for (const Json& p : positions) {
                netfile::Place at;
                bool z = false;
                if (!position(f, p, at, z))
                    return false;
                f.lines.back().push_back(at);
                f.hasZ.back().push_back(z);
            }
            return true;
        };
        if (f.geometry == "Point") {
            netfile::Place at;
            bool z = false;
            if (!position(f, c, at, z))
                return std::nullopt;
            // Stored as one line of one place, so the later code can read a Point's position as
            // lines[0][0].
            f.lines.push_back({at});
            f.hasZ.push_back({z});
        } else if (f.geometry == "LineString") {
            if (!line(c))
                return std::nullopt;
        } else if (f.geometry == "MultiLineString") {
            if (!c.is_array()) {
                fail(f, "its coordinates are " + typeName(c) + ", expected an array of lines");
                return std::nullopt;
            }
            // The parts are kept apart, and packDrawnForm makes a road of each. An empty array of
            // parts passes and adds no road.
            for (const Json& part : c)
                if (!line(part))
                    return std::nullopt;
        } else {
            fail(f, "a " + f.geometry + " is neither a point nor a line");
            return std::nullopt;
        }
        return f;
    }

    const Json* property(const Feature& f, std::string_view name) const
    {
        // Without properties, or without the key, the answer is nullptr. A key with the value null
        // gives a pointer to that null, so callers that treat null as absent must test for it.
        if (!f.properties)
            return nullptr;
        const auto it = f.properties->find(std::string(name));
        return it == f.properties->end() ? nullptr : &*it;
    }
};

// ---- The form dump --geojson writes: the properties hold the records ----

// Names the JSON form's path of a refusal by the feature it came from:
// "/crosses/3/points/1/lines/2/state: ..." becomes "feature 5 (Point), intersection 3: points/1/lines/2/state: ...".
std::string featurePath(const std::string& message, const std::vector<const Feature*>& crosses, const std::vector<const Feature*>& adPoints,
                        const Reader& reader)
{
    // Tries both list prefixes. If neither fits, or the number does not lead to a feature, the
    // message is returned unchanged.
    for (const auto& [prefix, list, what] : {std::tuple{std::string("/crosses/"), &crosses, "intersection "},
                                             std::tuple{std::string("/additionalPoints/"), &adPoints, "additional point "}}) {
        if (message.rfind(prefix, 0) != 0)
            continue;
        std::size_t end = prefix.size();
        while (end < message.size() && std::isdigit(static_cast<unsigned char>(message[end])))
            ++end;
        const std::string digits = message.substr(prefix.size(), end - prefix.size());
        // At most six digits keeps stoul in range; a longer number could not be one of the records
        // anyway, since those end at 65534.
        if (digits.empty() || digits.size() > 6)
            break;
        const std::size_t n = std::stoul(digits);
        if (n >= list->size())
            break;
        std::string rest = message.substr(end);
        if (rest.rfind('/', 0) == 0)
            rest = rest.substr(1);
        // The list position serves as the number because inOrder has made sure that the numbers
        // run from 0 without a gap.
        return reader.name(*(*list)[n]) + ", " + what + digits + ": property " + rest;
    }
    return message;
}

// Keeps what the form dump writes holds of a feature: its kind, its number and its record as the
// JSON form's object text (x, y, z from the coordinates, then every other property), numbers as
// written.
void digestRecordFeature(Feature& f, Reader& reader)
{
    // Set before the checks, so that a feature whose kind is refused still counts as having one.
    f.hasKind = true;
    // Not tested for nullptr: the caller must have found the property already.
    const Json* kind = reader.property(f, Kind);
    if (!kind->is_string()) {
        reader.fail(f, "property \"kind\" is " + typeName(*kind) + ", expected a string");
        return;
    }
    f.kind = kind->get<std::string>();
    if (f.kind == RoadKind)
        return; // drawn from the points: the file holds nothing of it
    if (f.kind != IntersectionKind && f.kind != AdPointKind) {
        reader.fail(f, "property \"kind\" is \"" + f.kind + "\", expected \"intersection\", \"additionalPoint\" or \"road\"");
        return;
    }
    if (f.geometry != "Point") {
        reader.fail(f, "an " + f.kind + " must be a Point");
        return;
    }
    const Json* number = reader.property(f, Number);
    const std::string text = number && isNumber(*number) ? textOf(*number) : std::string();
    // The order of the tests protects stoul, which sees at most five plain digits. So "65534"
    // passes, while "65535", "-1", "7.0" and "1e3" are refused.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos || std::stoul(text) > 65534) {
        reader.fail(f, "property \"number\" is " + (number ? (isNumber(*number) ? text : typeName(*number)) : std::string("missing"))
                           + ", expected a whole number from 0 to 65534");
        return;
    }
    f.number = static_cast<std::uint32_t>(std::stoul(text));
    const Json& at = *f.coordinates;
    // The indexes and textOf rely on Reader::position having accepted these coordinates. The texts
    // are copied as written, so "12.340" is not rounded or shortened here. A missing height
    // becomes 0.
    f.record = "{\"x\": " + textOf(at[0]) + ", \"y\": " + textOf(at[1]) + ", \"z\": " + (at.size() >= 3 ? textOf(at[2]) : "0");
    for (const auto& [k, v] : f.properties->items()) {
        // These two belong to the GeoJSON alone; the record's place in its list expresses them in
        // the JSON form.
        if (k == Kind || k == Number)
            continue;
        f.record += ", " + Json(k).dump() + ": ";
        writeText(f.record, v);
    }
    f.record += '}';
}

// Sorts the features into the two lists by number, rebuilds the JSON form as text and lets
// packJson make the bytes. All numbering errors are gathered before any text is built.
std::vector<std::uint8_t> packRecordForm(const Json& collection, const std::vector<Feature>& features, Reader& reader)
{
    // Ordered by number, so the features may stand in any order in the file.
    std::map<std::uint64_t, const Feature*> crossMap, adMap;
    for (const Feature& f : features) {
        if (!f.hasKind) {
            reader.fail(f, "no property \"kind\", which every feature needs once one has it (the form zarn dump --geojson "
                           "writes); a network traced from scratch has none");
            continue;
        }
        if (f.kind != IntersectionKind && f.kind != AdPointKind)
            continue;
        auto& list = f.kind == IntersectionKind ? crossMap : adMap;
        // emplace leaves the first holder of a number in place, so the message can name the
        // earlier feature.
        if (const auto [at, added] = list.emplace(f.number, &f); !added)
            reader.fail(f, "the same " + f.kind + " number " + std::to_string(f.number) + " as feature " + std::to_string(at->second->index));
    }
    const auto inOrder = [&](const std::map<std::uint64_t, const Feature*>& list, const char* what) {
        std::vector<const Feature*> order;
        for (const auto& [n, f] : list) {
            // With the numbers 0, 1, 3 the list holds two entries when 3 comes up, so 3 is
            // reported as following no 2. It stops there, since the later numbers would be
            // reported for the same gap.
            if (n != order.size()) {
                reader.fail(*f, std::string(what) + " " + std::to_string(n) + " follows no " + what + " " + std::to_string(order.size())
                                    + "; the numbers count from 0 without a gap");
                break;
            }
            order.push_back(f);
        }
        return order;
    };
    const std::vector<const Feature*> crosses = inOrder(crossMap, "intersection"), adPoints = inOrder(adMap, "additional point");
    if (!reader.errors.empty())
        return {};

    // The JSON form of the same records, every number as written, packed as that form is packed.
    std::string text = "{";
    // Taken from the collection when present; a count it does not give is left out of the text and
    // not worked out here.
    for (const char* name : {key::Format, key::IntersectionCount, key::AdditionalPointCount})
        if (collection.contains(name)) {
            text += Json(name).dump() + ": ";
            writeText(text, collection[name]);
            text += ", ";
        }
    if (!collection.contains(key::Format))
        text += "\"format\": " + std::to_string(netfile::layout::NetworkFormat) + ", ";
    const auto records = [&](const char* listKey, const std::vector<const Feature*>& list) {
        text += Json(listKey).dump() + ": [";
        for (std::size_t n = 0; n < list.size(); ++n) {
            text += n ? ",\n" : "\n";
            text += list[n]->record;
        }
        text += "]";
    };
    records(key::Crosses, crosses);
    text += ",\n";
    records(key::AdditionalPoints, adPoints);
    text += "}\n";
    try {
        // packJson reports faults by their path in the rebuilt text, which the user has not seen,
        // so the path is translated back to the feature.
        return packJson(text);
    } catch (const PackError& e) {
        throw PackError(featurePath(e.what(), crosses, adPoints, reader));
    }
}

// ---- Points and lines drawn in a GIS program ----

bool samePlace(const netfile::Place& a, const netfile::Place& b)
{
    // Compared on the ground only, heights play no part. The float32 values are widened first, so
    // the small difference is not rounded again.
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return dx * dx + dy * dy <= 0.01 * 0.01;
}

// An optional property of the designed kind, else the designed value; a wrong type is an error.
template <typename T>
T optionalProperty(Reader& reader, const Feature& f, std::string_view name, T designed)
{
    const Json* p = reader.property(f, name);
    // An explicit null counts as not given, as GIS programs often write empty attributes that way.
    if (!p || p->is_null())
        return designed;
    // T is bool or float here. In both branches a wrong type is reported and the designed value
    // returned, so reading goes on to find further errors.
    if constexpr (std::is_same_v<T, bool>) {
        if (p->is_boolean())
            return p->get<bool>();
        reader.fail(f, "property \"" + std::string(name) + "\" is " + typeName(*p) + ", expected true or false");
    } else {
        if (isNumber(*p)) {
            try {
                return float32FromText(textOf(*p));
            } catch (const PackError& e) {
                reader.fail(f, "property \"" + std::string(name) + "\" " + textOf(*p).substr(0, 40) + ' ' + e.what());
                return designed;
            }
        }
        reader.fail(f, "property \"" + std::string(name) + "\" is " + typeName(*p) + ", expected a number");
    }
    return designed;
}

// With `placesRead` false (a feature's geometry was refused), nothing is judged: where the lines
// end is not judged against points that are missing.
std::vector<std::uint8_t> packDrawnForm(const std::vector<Feature>& features, Reader& reader, bool placesRead)
{
    // From here the network is built in stages: intersections from the Points, roads from the
    // lines, links from the roads, then the records. Each stage uses numbers fixed by the one
    // before, and errors are checked before the steps that depend on them.
    const float speedFactor = static_cast<float>(netfile::proposedSpeedFactor());
    const netfile::LinkLines lines = netfile::proposedLinkLines();

    // Every Point an intersection, in the order of the features.
    struct Intersection {
        const Feature* feature;
        netfile::Place at;
        bool trafficLight;
        float speedFactor;
    };
    std::vector<Intersection> crosses;
    // An intersection's number is its place among the Points, not the feature's index: a line, a
    // Point and a Point give features 1 and 2 the numbers 0 and 1.
    for (const Feature& f : features)
        if (f.geometry == "Point")
            crosses.push_back({&f, f.lines[0][0], f.trafficLight, f.speedFactor.value_or(speedFactor)});
    if (!placesRead)
        return {};
    // The count is stored in 16 bits, and the casts of intersection numbers further down depend on
    // this limit.
    if (crosses.size() > 65535)
        throw PackError("/features: " + std::to_string(crosses.size()) + " points, more intersections than a network holds (65535)");

    // Where the points stand, to find the one a line ends on (within 1 cm on the ground).
    std::multimap<std::pair<std::int64_t, std::int64_t>, std::uint32_t> cells;
    const auto cellOf = [](const netfile::Place& p) {
        // floor rather than truncation, so that cells are equally wide on both sides of zero:
        // -0.004 falls in cell -1 and 0.004 in cell 0.
        return std::pair{static_cast<std::int64_t>(std::floor(double(p.x) / 0.01)), static_cast<std::int64_t>(std::floor(double(p.y) / 0.01))};
    };
    for (std::uint32_t n = 0; n < crosses.size(); ++n)
        cells.emplace(cellOf(crosses[n].at), n);
    const auto pointAt = [&](const Feature& f, const netfile::Place& p, const char* end) -> std::optional<std::uint32_t> {
        std::vector<std::uint32_t> found;
        const auto [cx, cy] = cellOf(p);
        // The cells are as wide as the tolerance, so a point within 1 cm lies in the same cell or
        // a direct neighbour, and nine cells are enough. samePlace then decides on the real
        // distance.
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto [from, to] = cells.equal_range({cx + dx, cy + dy});
                for (auto it = from; it != to; ++it)
                    if (samePlace(p, crosses[it->second].at))
                        found.push_back(it->second);
            }
        // The cells are visited by position, so sorting makes the message name the lowest numbered
        // points whatever their layout.
        std::sort(found.begin(), found.end());
        char where[96];
        // Nine significant digits tell any two float32 values apart.
        std::snprintf(where, sizeof where, "[%.9g, %.9g]", double(p.x), double(p.y));
        if (found.empty()) {
            reader.fail(f, std::string("its ") + end + " end, at " + where + ", is on no point (each end of a line must lie on a point, within 1 cm)");
            return std::nullopt;
        }
        // Two Points close together can both be within reach of one end. Picking one would be a
        // guess at the road, so the line is refused.
        if (found.size() > 1) {
            reader.fail(f, std::string("its ") + end + " end, at " + where + ", is on two points: features " + std::to_string(crosses[found[0]].feature->index)
                               + " and " + std::to_string(crosses[found[1]].feature->index));
            return std::nullopt;
        }
        return found.front();
    };

    // Every line a road: its ends the points it ends on, its inner vertices additional points.
    netfile::NetworkValues values;
    for (const Intersection& c : crosses) {
        netfile::NetworkValues::Intersection i;
        i.x = c.at.x;
        i.y = c.at.y;
        i.z = c.at.z;
        values.intersections.push_back(i);
    }
    // Keyed with the smaller number first, so a line drawn from 7 to 2 is the same road (2, 7) as
    // one drawn from 2 to 7.
    std::map<std::pair<std::uint32_t, std::uint32_t>, const Feature*> roadOf;
    std::vector<std::vector<const Feature*>> roadsAt(crosses.size());
    for (const Feature& f : features) {
        for (std::size_t part = 0; part < f.lines.size() && f.geometry != "Point"; ++part) {
            const auto& line = f.lines[part];
            // Both ends are looked up before either result is used, so a line loose at both ends
            // gets two messages.
            const auto a = pointAt(f, line.front(), "first"), b = pointAt(f, line.back(), "last");
            if (!a || !b)
                continue;
            if (*a == *b) {
                reader.fail(f, "both ends are on the point of feature " + std::to_string(crosses[*a].feature->index)
                                   + "; a road joins two intersections");
                continue;
            }
            const auto pair = std::minmax(*a, *b);
            if (const auto [at, added] = roadOf.emplace(pair, &f); !added) {
                reader.fail(f, "a second line between the points of features " + std::to_string(crosses[*a].feature->index) + " and "
                                   + std::to_string(crosses[*b].feature->index) + " (the first is feature " + std::to_string(at->second->index) + ")");
                continue;
            }
            roadsAt[*a].push_back(&f);
            roadsAt[*b].push_back(&f);
            // The inner vertices; one without a height takes it from the ends, in proportion
            // to the way along the line.
            double total = 0;
            // along[k] is the ground distance from the line's first position to vertex k; total
            // ends as the whole length.
            std::vector<double> along{0};
            for (std::size_t k = 1; k < line.size(); ++k) {
                total += std::hypot(double(line[k].x) - line[k - 1].x, double(line[k].y) - line[k - 1].y);
                along.push_back(total);
            }
            // The heights follow the direction the line was drawn in, as along does, and not the
            // sorted pair.
            const float za = values.intersections[*a].z, zb = values.intersections[*b].z;
            // The first and last positions are the intersections themselves; a line of two
            // positions adds nothing.
            for (std::size_t k = 1; k + 1 < line.size(); ++k) {
                netfile::NetworkValues::AdPoint ad;
                ad.x = line[k].x;
                ad.y = line[k].y;
                // With ends at heights 10 and 20 and a vertex 30 along a line of 120, the height
                // is 10 + 0.25 * 10 = 12.5. The fixed 0.5 avoids a division by zero when all
                // positions coincide on the ground.
                ad.z = f.hasZ[part][k] ? line[k].z : static_cast<float>(za + (total > 0 ? along[k] / total : 0.5) * (double(zb) - za));
                ad.generalFirst = static_cast<std::uint16_t>(pair.first);
                ad.generalSecond = static_cast<std::uint16_t>(pair.second);
                values.adPoints.push_back(ad);
            }
        }
    }
    // Has to be settled before the linking, which fills the four slots of linked without a bound
    // of its own.
    for (std::uint32_t n = 0; n < crosses.size(); ++n)
        if (roadsAt[n].size() > 4) {
            std::string list;
            for (const Feature* f : roadsAt[n])
                list += (list.empty() ? "" : ", ") + std::to_string(f->index);
            reader.fail(*crosses[n].feature, std::to_string(roadsAt[n].size()) + " lines end on this point (features " + list
                                                 + "); an intersection has four points, so at most four roads");
        }
    if (values.adPoints.size() > 65535)
        reader.errors.push_back("/features: " + std::to_string(values.adPoints.size()) + " inner vertices, more additional points than a network holds (65535)");
    // Past this point the lines are known to be good: distinct ends, one road per pair and at most
    // four roads per intersection.
    if (!reader.errors.empty())
        return {};

    // The links, both ways, each intersection's points taking its roads in the order of their other ends.
    std::vector<std::uint8_t> used(crosses.size(), 0);
    // The order follows from the map's sorted pairs. With the roads (0, 2), (1, 2) and (2, 3),
    // intersection 2 is linked to 0, 1 and 3 in its slots 0, 1 and 2.
    for (const auto& [pair, f] : roadOf) {
        (void)f;
        values.intersections[pair.first].linked[used[pair.first]++] = static_cast<std::uint16_t>(pair.second);
        values.intersections[pair.second].linked[used[pair.second]++] = static_cast<std::uint16_t>(pair.first);
    }
    const std::vector<netfile::Road> roads = netfile::roadsOf(values);

    // The records, through the record encoders.
    std::vector<netfile::CrossHeaderValues> headers(crosses.size());
    std::vector<std::array<netfile::PointInteractionValues, 4>> points(crosses.size());
    for (std::uint32_t n = 0; n < crosses.size(); ++n) {
        auto& h = headers[n];
        h.x = crosses[n].at.x;
        h.y = crosses[n].at.y;
        h.z = crosses[n].at.z;
        h.trafficLight = crosses[n].trafficLight ? 1 : 0;
        h.fill.fill(netfile::layout::FillByte);
        h.speedFactor = crosses[n].speedFactor;
        // Starts out without references; the roads below fill in the slots they use.
        h.additionalPoints.fill(netfile::layout::NoPoint);
        for (auto& p : points[n]) {
            // All four points begin as designed and unlinked, and a slot that gets no road stays
            // that way.
            p = designedPoint();
            p.linkedPoint = netfile::layout::NoPoint;
        }
    }
    std::vector<netfile::AdPointRecordValues> adRecords(values.adPoints.size());
    // Turns an additional point's number into its stored form. On a clash with NoPoint it still
    // returns a value, and the check before the encoding keeps it from being written.
    const auto adRef = [&](std::uint32_t m, const Feature& f) {
        const netfile::PointRef ref = netfile::additionalPointRef(static_cast<std::int32_t>(m));
        if (ref == netfile::layout::NoPoint)
            reader.fail(f, "additional point " + std::to_string(m) + " would be stored as 65535, which reads as no point");
        return ref;
    };
    for (const netfile::Road& road : roads) {
        // at() needs the pair in the order of roadOf's keys, the smaller number first, and throws
        // for a road that came from no line.
        const Feature& f = *roadOf.at({road.first, road.second});
        const float length = netfile::roadLength(netfile::roadPlaces(values, road));
        // A road is stored at both ends, once for each direction, with the same length.
        for (const auto& [from, to] : {std::pair{road.first, road.second}, std::pair{road.second, road.first}}) {
            const auto& linked = values.intersections[from].linked;
            // Finds the slot given out in the linking step. It occurs once, because a second road
            // between the same two intersections was refused, and the same k indexes the point and
            // its additional point.
            const std::size_t k = static_cast<std::size_t>(std::find(linked.begin(), linked.end(), to) - linked.begin());
            auto& p = points[from][k];
            p.linkedPoint = static_cast<std::uint16_t>(to);
            p.distance = length;
            for (std::size_t l = 0; l < 4; ++l) {
                p.lines[l].state = static_cast<std::uint8_t>(lines[l].state);
                p.lines[l].distance = lines[l].distance;
            }
            // The end's additional point for this point: the road's one nearest to it.
            if (!road.additionalPoints.empty())
                headers[from].additionalPoints[k] = adRef(from == road.first ? road.additionalPoints.front() : road.additionalPoints.back(), f);
        }
        // The records are filled through the number m, so they keep the order of values.adPoints
        // although the roads are visited in another one.
        for (std::size_t i = 0; i < road.additionalPoints.size(); ++i) {
            const std::uint32_t m = road.additionalPoints[i];
            auto& r = adRecords[m];
            r.x = values.adPoints[m].x;
            r.y = values.adPoints[m].y;
            r.z = values.adPoints[m].z;
            r.speedFactor = speedFactor;
            const auto [first, second] = netfile::realPositionOnRoad(road, i);
            r.realFirst = first;
            r.realSecond = second;
            if (second != netfile::layout::NoPoint)
                adRef(netfile::additionalPointNumber(second), f);
            r.generalFirst = static_cast<std::uint16_t>(road.first);
            r.generalSecond = static_cast<std::uint16_t>(road.second);
        }
    }
    // Nothing is encoded while an error stands, such as a reference that would read as no point.
    if (!reader.errors.empty())
        return {};
    std::vector<std::uint8_t> bytes;
    netfile::encodeRecord(netfile::NetworkHeaderValues{netfile::layout::NetworkFormat, static_cast<std::uint16_t>(crosses.size()), 0}, bytes);
    // A header is followed directly by its four points, the order writeGeoJson depends on when it
    // attaches points to the last header.
    for (std::size_t n = 0; n < crosses.size(); ++n) {
        netfile::encodeRecord(headers[n], bytes);
        for (const auto& p : points[n])
            netfile::encodeRecord(p, bytes);
    }
    netfile::encodeRecord(netfile::AdPointsHeaderValues{static_cast<std::uint16_t>(adRecords.size()), 0}, bytes);
    for (const auto& r : adRecords)
        netfile::encodeRecord(r, bytes);
    return bytes;
}

// One message per line without a trailing newline.
std::string joined(const std::vector<std::string>& errors)
{
    std::string text;
    for (const std::string& e : errors)
        text += (text.empty() ? "" : "\n") + e;
    return text;
}

} // namespace

// Parses the whole text first and packs afterwards, because whether the collection is a dump or a
// drawing is known only at its end. A syntax error or a repeated key is thrown ahead of errors
// found in the features.
std::vector<std::uint8_t> packGeoJson(std::string_view text)
{
    Reader reader;
    std::vector<Feature> features;
    bool recordForm = false, placesRead = true;
    const auto digest = [&](const Json& document, std::size_t index) {
        const std::size_t errors = reader.errors.size();
        auto f = reader.feature(document, index);
        // Measured right after the geometry is read, so that later errors about properties do not
        // count as missing places.
        placesRead &= reader.errors.size() == errors;
        if (!f)
            return;
        // One feature with a "kind", even a null one, makes the whole collection the dumped form;
        // packRecordForm then reports the features that have none.
        if (reader.property(*f, Kind)) {
            recordForm = true;
            digestRecordFeature(*f, reader);
        } else if (f->geometry == "Point") {
            f->trafficLight = optionalProperty(reader, *f, key::TrafficLight, false);
            // Tested here so that speedFactor stays empty when none is given. The 0 is a filler
            // that comes back only along with an error.
            if (const Json* p = reader.property(*f, key::SpeedFactor); p && !p->is_null())
                f->speedFactor = optionalProperty(reader, *f, key::SpeedFactor, 0.0f);
        }
        // The document is freed once this function returns, so the pointers must not outlive it.
        f->properties = f->coordinates = nullptr;
        features.push_back(std::move(*f));
    };
    FeatureStream stream(digest);
    // The flags demand that nothing follows the document and that comments are refused. Errors in
    // features do not stop the parse, since digest has no way to return failure.
    if (!Json::sax_parse(text.begin(), text.end(), &stream, Json::input_format_t::json, true, false))
        throw PackError(stream.error().empty() ? std::string("invalid JSON") : stream.error());
    const Json& root = stream.root();
    // contains is false for a root that is not an object, so an array or a bare number ends here
    // too.
    if (!root.contains("type") || root["type"] != "FeatureCollection")
        throw PackError("/type: expected \"FeatureCollection\" (a GeoJSON network is a collection of points and lines)");
    if (!root.contains("features") || !root["features"].is_array())
        throw PackError("/features: expected an array of features");
    // In a drawn network, errors about properties alone do not stop here: the places are complete,
    // so packDrawnForm can add its own findings to the same list. Missing geometry would make it
    // report line ends that are really in order.
    if (!reader.errors.empty() && (recordForm || !placesRead))
        throw PackError(joined(reader.errors));
    std::vector<std::uint8_t> bytes = recordForm ? packRecordForm(root, features, reader) : packDrawnForm(features, reader, placesRead);
    // The packers return empty bytes after reporting errors, so this test must come before the
    // result is used.
    if (!reader.errors.empty())
        throw PackError(joined(reader.errors));
    return bytes;
}

} // namespace zarn
