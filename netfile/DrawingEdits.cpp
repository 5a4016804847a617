/*
 * Builds the edits behind drawing on a network: placing, linking, splitting and deleting
 * intersections, and putting an additional point on a road. Each function first gets a Network
 * from network(), which refuses files whose records do not add up, then works out all values from
 * the unedited bytes and hands replacements and inserts to an EditBuilder. The file itself is not
 * written to; the caller receives splices. Roads are rebuilt by collecting the additional points
 * that name both ends and ordering them along the line. Deleting an intersection with its
 * additional points is the exception, as it chains several edits over a working copy.
 */
#include "DrawingEdits.h"

#include "Decode.h"
#include "DrawingParts.h"
#include "EditBuilder.h"
#include "LittleEndian.h"
#include "NetworkEdits.h"
#include "Road.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <cmath>
#include <numeric>
#include <string>
#include <tuple>

namespace netfile {

namespace drawingparts {

// Gives the other functions a view in which a record's offset follows from its number. That holds
// if the counts in the two headers agree with the records found, so anything else is refused here,
// before an edit is computed.
Network network(std::span<const std::uint8_t> file, const NetworkReader& reader)
{
    const ReaderSummary& s = reader.summary();
    // A reader that was fed other bytes is a mistake of the caller, not a fault of the file, hence
    // a different exception from the refusal below.
    if (s.bytes != file.size())
        throw std::invalid_argument("the reader did not read these bytes");
    Network n{file, reader, s.intersections, s.additionalPoints};
    const auto& records = reader.records();
    // The record total is tested before any record is looked at: && stops there, so front() and
    // adHeader() are reached with at least the two headers present. A network with no
    // intersections and no additional points has exactly 2 records.
    const bool placed = !s.structureBroken && s.intersectionCount == n.intersections
                        && s.additionalPointCount == n.additionalPoints
                        && records.size() == 2 + Network::PerIntersection * n.intersections + n.additionalPoints
                        && records.front().kind == RecordKind::NetworkHeader && n.adHeader().kind == RecordKind::AdPointsHeader
                        && (n.additionalPoints == 0 || records.back().kind == RecordKind::AdPointRecord);
    if (!placed)
        refuse("The file's records do not form a whole network: mend it with the repairs first.");
    return n;
}

} // namespace drawingparts

using namespace drawingparts;

namespace {

using le::u16At;


// Rounds to single precision and turns an overflow into a refusal that names the field. `what`
// completes the sentence, as in "The speed factor is beyond single precision."
std::uint32_t bitsOf(Extended value, const char* what)
{
    try {
        return float32Bits(value);
    } catch (const Error&) {
        // This path returns no value, so the function depends on refuse() throwing.
        refuse(std::string("The ") + what + " is beyond single precision.");
    }
}

// Drops the size from the type so that records of different lengths go through the same builder
// calls. The span refers to the array, which must outlive its use.
template <std::size_t N>
std::span<const std::uint8_t> asBytes(const std::array<std::uint8_t, N>& a)
{
    return std::span<const std::uint8_t>(a);
}

// Builds a complete point record from zeroed bytes, so nothing of the empty record it replaces is
// carried over.
PointInteraction linkRecord(std::uint32_t to, float distance, const LinkLines& lines)
{
    PointInteraction bytes{};
    PointInteractionEncoder e(bytes);
    e.setLinkedPoint(static_cast<std::int32_t>(to));
    e.setDistance(Float32Bits{std::bit_cast<std::uint32_t>(distance)});
    e.setConstants();
    // The line number is a template argument of the encoder, so it comes in as a type, not as a
    // run-time value. Lines count from 1 and the settings from 0: K = 1 takes lines[0].
    forEachOfFour([&](auto k) {
        constexpr int K = decltype(k)::value;
        e.template setLineState<K>(lines[K - 1].state);
        e.template setLineDistance<K>(Float32Bits{std::bit_cast<std::uint32_t>(lines[K - 1].distance)});
    });
    return bytes;
}

// A road from `first` through `points`, ordered along it as orderAlong() orders them, to `second`.
// Each point is found by its number through an index sorted once: a search of the list for each
// would cost seconds on a road carrying all 65535 additional points. Of a number listed twice, the
// first is taken.
std::vector<Place> placesAlong(Place first, Place second, std::span<const std::pair<std::uint32_t, Place>> points,
                               std::vector<std::uint32_t>* order = nullptr)
{
    const std::vector<std::uint32_t> ordered = orderAlong(first, second, points);
    std::vector<std::size_t> byNumber(points.size());
    std::iota(byNumber.begin(), byNumber.end(), std::size_t(0));
    // Sorts indexes, not points, and stably, so that lower_bound lands on the earliest entry of a
    // repeated number. Points numbered 7, 3, 7 give the indexes 1, 0, 2, and a search for 7 finds
    // index 0.
    std::stable_sort(byNumber.begin(), byNumber.end(), [&](std::size_t l, std::size_t r) { return points[l].first < points[r].first; });
    std::vector<Place> places;
    places.reserve(ordered.size() + 2);
    places.push_back(first);
    // The numbers come from the same list, so the search finds each of them and the result can be
    // dereferenced. The point ordered[i] ends up at places[i + 1], after the first end; splitRoad
    // relies on that shift.
    for (const std::uint32_t m : ordered)
        places.push_back(points[*std::lower_bound(byNumber.begin(), byNumber.end(), m,
                                                  [&](std::size_t i, std::uint32_t n) { return points[i].first < n; })]
                             .second);
    places.push_back(second);
    if (order)
        *order = ordered;
    return places;
}

} // namespace

// A network without intersections is its header with a count of 0, directly followed by the
// additional-points header.
std::vector<std::uint8_t> emptyNetwork()
{
    std::vector<std::uint8_t> bytes(layout::NetworkHeader::Size);
    NetworkHeader header{};
    encodeNetworkHeader(header, 0);
    std::copy(header.begin(), header.end(), bytes.begin());
    const AdPointsHeader ad = emptyAdPointsHeader();
    bytes.insert(bytes.end(), ad.begin(), ad.end());
    return bytes;
}

LinkLines proposedLinkLines()
{
    return {LineSetting{LineState::Active, 4}, LineSetting{LineState::Active, 4}, LineSetting{LineState::NotActive, 4},
            LineSetting{LineState::NotActive, 4}};
}

// Taken through the field parser instead of a literal, so the value is the one the parser gives
// for this text.
Extended proposedSpeedFactor() { return parseFloatField("13.3", "."); }

// Adds an intersection without links behind the last one. Its number is the old count, so existing
// numbers and the links that use them stay valid.
Edit placeIntersection(std::span<const std::uint8_t> file, const NetworkReader& reader, Extended x, Extended y, Extended z,
                       Extended speedFactor)
{
    const Network net = network(file, reader);
    // The count is stored in 16 bits: one more than 65535 would wrap to 0.
    if (net.intersections >= 0xFFFF)
        refuse("A network holds at most 65535 intersections.");
    CrossHeader cross = startCrossHeader();
    CrossHeaderEncoder e(cross);
    e.setX(Float32Bits{bitsOf(x, "X")});
    e.setY(Float32Bits{bitsOf(y, "Y")});
    e.setZ(Float32Bits{bitsOf(z, "Z")});
    e.setSpeedFactor(Float32Bits{bitsOf(speedFactor, "speed factor")});
    const PointInteraction point = emptyPointRecord();

    EditBuilder edit(file);
    edit.replaceU16(layout::NetworkHeader::Count, static_cast<std::uint16_t>(net.intersections + 1));
    // After the last intersection: where the additional-points header stands.
    const std::uint64_t at = net.adHeader().offset;
    // Header and points are inserted at one and the same offset, so their order in the file is the
    // order of these calls. The header has to come first.
    edit.insert(at, asBytes(cross));
    for (std::size_t k = 0; k < layout::PointInteraction::LineCount; ++k)
        edit.insert(at, asBytes(point));
    return edit.finish();
}

// Returns the point's number counted from 1, as net.point() and net.linkedPoint() take it, or
// nothing when each point is in use.
std::optional<std::uint8_t> firstEmptyPoint(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t intersection)
{
    const Network net = network(file, reader);
    net.checkIntersection(intersection);
    for (std::size_t k = 1; k <= layout::PointInteraction::LineCount; ++k)
        if (net.linkedPoint(intersection, k) == NoPoint)
            return static_cast<std::uint8_t>(k);
    return std::nullopt;
}

// Links two intersections by overwriting an empty point record at one or both ends, so the file
// keeps its length. The distance is the straight line between them; from (0, 0, 0) to (3, 4, 0) it
// is 5.
Edit linkIntersections(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t from, std::uint32_t to,
                       bool oneWay, const LinkLines& lines)
{
    const Network net = network(file, reader);
    net.checkIntersection(from);
    net.checkIntersection(to);
    if (from == to)
        refuse("An intersection is not linked to itself.");
    const CrossHeaderValues a = net.crossValues(from), b = net.crossValues(to);
    // Widened before subtracting, so the differences and squares are not limited to single
    // precision. Rounding to a float happens once, in bitsOf, which also refuses a distance too
    // large to store.
    const Extended dx = Extended(b.x) - a.x, dy = Extended(b.y) - a.y, dz = Extended(b.z) - a.z;
    const float distance = std::bit_cast<float>(bitsOf(std::sqrt(dx * dx + dy * dy + dz * dz), "distance"));

    // A second link of one direction would only make a double-link warning: a direction already
    // linked is left as it is, and a link asked for that is all there already is refused.
    const auto links = [&](std::uint32_t owner, std::uint32_t target) {
        for (std::size_t k = 1; k <= layout::PointInteraction::LineCount; ++k)
            if (net.linkedPoint(owner, k) == target)
                return true;
        return false;
    };
    // If 3 links 7 but 7 does not link 3, a one-way request from 3 is refused, while a two-way
    // request goes on and writes just the missing record at 7.
    const bool there = links(from, to), back = links(to, from);
    if (there && oneWay)
        refuse("Intersection " + std::to_string(from) + " already links intersection " + std::to_string(to) + ".");
    if (there && back)
        refuse("Intersections " + std::to_string(from) + " and " + std::to_string(to) + " are already linked.");

    EditBuilder edit(file);
    const auto linkOne = [&](std::uint32_t owner, std::uint32_t target) {
        if (links(owner, target))
            return;
        // Looks at the unedited file, not at the edit being built. Both calls can do so because
        // they have different owners and so cannot pick the same record.
        const std::optional<std::uint8_t> k = firstEmptyPoint(file, reader, owner);
        if (!k)
            refuse("Intersection " + std::to_string(owner) + " has no empty point left.");
        edit.replace(net.point(owner, *k).offset, asBytes(linkRecord(target, distance, lines)));
    };
    linkOne(from, to);
    if (!oneWay)
        linkOne(to, from);
    return edit.finish();
}

// Empties every point by which either intersection links the other, double links included.
// Additional points naming the two are left as they are.
Edit deleteLink(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t a, std::uint32_t b)
{
    const Network net = network(file, reader);
    net.checkIntersection(a);
    net.checkIntersection(b);
    const PointInteraction empty = emptyPointRecord();
    EditBuilder edit(file);
    for (const auto& [owner, target] : {std::pair{a, b}, std::pair{b, a}})
        for (std::size_t k = 1; k <= layout::PointInteraction::LineCount; ++k)
            if (net.linkedPoint(owner, k) == target)
                edit.replace(net.point(owner, k).offset, asBytes(empty));
    // Nothing replaced means that no point linked the two, so the builder itself answers the
    // question.
    if (edit.empty())
        refuse("Intersections " + std::to_string(a) + " and " + std::to_string(b) + " are not linked.");
    return edit.finish();
}

// Puts a new additional point on the road between a and b. The points already there may get new
// neighbours, so their real positions and the ends' references are brought up to date in the same
// edit.
Edit addAdditionalPointOnLink(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t a, std::uint32_t b,
                              Extended x, Extended y, Extended speedFactor)
{
    const Network net = network(file, reader);
    // Both ends are reassigned: everything below uses the order roadEnds returns, not the one the
    // caller gave.
    std::tie(a, b) = net.roadEnds(a, b, "An additional point lies between two intersections.");
    const auto linksTo = [&](std::uint32_t owner, std::uint32_t target) -> std::optional<std::size_t> {
        for (std::size_t k = 1; k <= layout::PointInteraction::LineCount; ++k)
            if (net.linkedPoint(owner, k) == target)
                return k;
        return std::nullopt;
    };
    // A link in one direction is enough to make a road; the end without one has no reference to
    // update later.
    const std::optional<std::size_t> fromA = linksTo(a, b), fromB = linksTo(b, a);
    if (!fromA && !fromB)
        refuse("Intersections " + std::to_string(a) + " and " + std::to_string(b) + " are not linked.");
    if (net.additionalPoints >= 0xFFFF)
        refuse("A network holds at most 65535 additional points.");
    const std::uint32_t added = net.additionalPoints;
    // A reference is the number plus 0x8000 in 16 bits. Number 32767 gives 32767 + 32768 = 65535,
    // the value that marks an unused reference.
    if (additionalPointRef(static_cast<std::int32_t>(added)) == NoPoint)
        refuse("Additional point " + std::to_string(added) + " would be stored as 65535, which reads as no point.");

    // The road as it stands: its additional points, ordered along it as roadsOf() orders them.
    const CrossHeaderValues ca = net.crossValues(a), cb = net.crossValues(b);
    const Place first{ca.x, ca.y, ca.z}, second{cb.x, cb.y, cb.z};
    std::vector<std::pair<std::uint32_t, Place>> on;
    for (std::uint32_t m = 0; m < net.additionalPoints; ++m) {
        const std::uint64_t at = net.adPoint(m).offset;
        const std::uint16_t g1 = u16At(file, at + layout::AdPointRecord::GeneralFirst), g2 = u16At(file, at + layout::AdPointRecord::GeneralSecond);
        // Records may name the two ends either way round.
        if ((g1 == a && g2 == b) || (g1 == b && g2 == a)) {
            const AdPointRecordValues v = net.adValues(m);
            on.emplace_back(m, Place{v.x, v.y, v.z});
        }
    }
    const std::vector<Place> places = placesAlong(first, second, on);

    // Where the click is, at the road's height there.
    const std::uint32_t xBits = bitsOf(x, "X"), yBits = bitsOf(y, "Y");
    // The height is looked up at the rounded coordinates, which are the ones stored, so that it
    // belongs to the spot where the point will stand.
    const float px = std::bit_cast<float>(xBits), py = std::bit_cast<float>(yBits);
    const float pz = std::bit_cast<float>(bitsOf(heightAt(places, px, py), "Z"));

    AdPointRecord point{};
    AdPointRecordEncoder e(point);
    e.setX(Float32Bits{xBits});
    e.setY(Float32Bits{yBits});
    e.setZ(Float32Bits{std::bit_cast<std::uint32_t>(pz)});
    e.setSpeedFactor(Float32Bits{bitsOf(speedFactor, "speed factor")});
    e.setGeneralFirst(static_cast<std::int32_t>(a));
    e.setGeneralSecond(static_cast<std::int32_t>(b));

    // The new point in its place along the road.
    on.emplace_back(added, Place{px, py, pz});
    struct OnLink {
        std::uint32_t number;
    };
    std::vector<OnLink> chain;
    for (const std::uint32_t m : orderAlong(first, second, on))
        chain.push_back({m});

    // Each point's real position from its neighbours on the road.
    Road road{a, b, {}, fromA.has_value(), fromB.has_value()};
    for (const OnLink& l : chain)
        road.additionalPoints.push_back(l.number);
    const auto realOf = [&](std::size_t i) { return realPositionOnRoad(road, i); };

    EditBuilder edit(file);
    edit.replaceU16(net.adHeader().offset + layout::AdPointsHeader::Count, static_cast<std::uint16_t>(added + 1));
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // These hide the two places of the same names above: here they are the real position's two
        // stored values.
        const auto [first, second] = realOf(i);
        // The new point has no record in the file yet, so its values go into the local one, which
        // is inserted at the end.
        if (chain[i].number == added) {
            e.setRealFirst(first);
            // The value is already in stored form, as it is for the existing records below, so it
            // is written without the encoder.
            le::storeU16<layout::AdPointRecord::RealSecond>(std::span(point), second);
            continue;
        }
        const std::uint64_t at = net.adPoint(chain[i].number).offset;
        // Unchanged fields are skipped, which keeps the edit to the bytes that differ.
        if (u16At(file, at + layout::AdPointRecord::RealFirst) != first)
            edit.replaceU16(at + layout::AdPointRecord::RealFirst, first);
        if (u16At(file, at + layout::AdPointRecord::RealSecond) != second)
            edit.replaceU16(at + layout::AdPointRecord::RealSecond, second);
    }
    // The ends' additional-point references name the link's point nearest to them.
    const auto nearestTo = [&](std::uint32_t end, std::optional<std::size_t> k, std::uint32_t nearest) {
        if (!k)
            return;
        // References take 2 bytes each and points count from 1, so the one for point 3 lies 4
        // bytes into the array.
        const std::uint64_t at = net.cross(end).offset + layout::CrossHeader::AdditionalPoints + 2 * (*k - 1);
        const std::uint16_t ref = additionalPointRef(static_cast<std::int32_t>(nearest));
        if (u16At(file, at) != ref)
            edit.replaceU16(at, ref);
    };
    // The chain holds at least the new point, so front() and back() exist. It runs from a to b,
    // which makes its first point a's nearest and its last b's.
    nearestTo(a, fromA, chain.front().number);
    nearestTo(b, fromB, chain.back().number);
    // Additional points come last in the file, so appending gives the new one the old count as its
    // number and leaves the others' numbers alone.
    edit.insert(file.size(), asBytes(point));
    return edit.finish();
}

namespace {

// The additional points whose general position names a and b (in either order), in number order,
// with their places.
std::vector<std::pair<std::uint32_t, Place>> pointsNaming(const Network& net, std::uint32_t a, std::uint32_t b)
{
    std::vector<std::pair<std::uint32_t, Place>> on;
    for (std::uint32_t m = 0; m < net.additionalPoints; ++m) {
        const std::uint64_t at = net.adPoint(m).offset;
        const std::uint16_t g1 = u16At(net.file, at + layout::AdPointRecord::GeneralFirst);
        const std::uint16_t g2 = u16At(net.file, at + layout::AdPointRecord::GeneralSecond);
        if ((g1 == a && g2 == b) || (g1 == b && g2 == a)) {
            const AdPointRecordValues v = net.adValues(m);
            on.emplace_back(m, Place{v.x, v.y, v.z});
        }
    }
    return on;
}

Place placeOfCross(const Network& net, std::uint32_t n)
{
    const CrossHeaderValues v = net.crossValues(n);
    return {v.x, v.y, v.z};
}

} // namespace

// Does not ask for a link between the two: if no additional point names both, the height is taken
// on the straight line from one to the other.
float heightOnRoad(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t a, std::uint32_t b, Extended x,
                   Extended y)
{
    const Network net = network(file, reader);
    net.checkIntersection(a);
    net.checkIntersection(b);
    const auto on = pointsNaming(net, a, b);
    // Starting at the smaller number gives the same road whichever way round the caller names its
    // ends.
    const std::vector<Place> places = placesAlong(placeOfCross(net, std::min(a, b)), placeOfCross(net, std::max(a, b)), on);
    return std::bit_cast<float>(bitsOf(heightAt(places, double(x), double(y)), "Z"));
}

// Replaces the road between a and b by two roads that meet in a new intersection c at the click.
// The ends' points are turned to c, c links back in the directions that existed, and the
// additional points are shared out between the halves.
Edit splitRoad(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t a, std::uint32_t b, Extended x,
               Extended y, Extended speedFactor)
{
    const Network net = network(file, reader);
    std::tie(a, b) = net.roadEnds(a, b, "A road runs between two intersections.");
    using PI = layout::PointInteraction;
    // Collects all points, not just the first: a double link left out would still lead to the far
    // end after the split.
    const auto pointsLinking = [&](std::uint32_t owner, std::uint32_t target) {
        std::vector<std::size_t> ks;
        for (std::size_t k = 1; k <= PI::LineCount; ++k)
            if (net.linkedPoint(owner, k) == target)
                ks.push_back(k);
        return ks;
    };
    const std::vector<std::size_t> fromA = pointsLinking(a, b), fromB = pointsLinking(b, a);
    if (fromA.empty() && fromB.empty())
        refuse("Intersections " + std::to_string(a) + " and " + std::to_string(b) + " are not linked.");
    if (net.intersections >= 0xFFFF)
        refuse("A network holds at most 65535 intersections.");
    // The next free number, at most 65534 after the check above, so a link to c cannot read as no
    // point.
    const std::uint32_t c = net.intersections;

    // The road as it stands, and the spot on it nearest the click.
    const Place pa = placeOfCross(net, a), pb = placeOfCross(net, b);
    const auto on = pointsNaming(net, a, b);
    std::vector<std::uint32_t> order;
    const std::vector<Place> places = placesAlong(pa, pb, on, &order);
    const std::uint32_t xBits = bitsOf(x, "X"), yBits = bitsOf(y, "Y");
    const Place pc{std::bit_cast<float>(xBits), std::bit_cast<float>(yBits), 0};
    // The spot decides which piece of the road is cut. The intersection stands at the click
    // itself, at the road's height there, so both lengths are measured through the click.
    const RoadSpot spot = nearestOnRoad(places, pc.x, pc.y);
    const Place at{pc.x, pc.y, std::bit_cast<float>(bitsOf(heightAt(places, pc.x, pc.y), "Z"))};

    // Its additional points shared out: those before the spot on a's half, the rest on b's.
    std::vector<std::pair<std::uint32_t, Place>> halfA, halfB;
    // On a road a, p, q, b cut in piece 1, between p and q, p has index 0 and goes to a's half,
    // while q has index 1 and goes to b's.
    for (std::size_t i = 0; i < order.size(); ++i)
        (i < spot.piece ? halfA : halfB).emplace_back(order[i], places[i + 1]); // places: a, then the points in order
    const auto byNumber = [](const auto& l, const auto& r) { return l.first < r.first; };
    // Back in number order, as pointsNaming lists them, because the sharing out followed the road.
    std::sort(halfA.begin(), halfA.end(), byNumber);
    std::sort(halfB.begin(), halfB.end(), byNumber);
    // The two roads, each ordered from its smaller-numbered end: a to c, b to c.
    Road roadA{a, c, {}, !fromA.empty() || !fromB.empty(), !fromA.empty() || !fromB.empty()};
    // Copied while the list of additional points is still empty, so b's road takes over the far
    // end c but none of a's points.
    Road roadB = roadA;
    roadB.first = b;
    const float lengthA = roadLength(placesAlong(pa, at, halfA, &roadA.additionalPoints));
    const float lengthB = roadLength(placesAlong(pb, at, halfB, &roadB.additionalPoints));
    // Both chains run from the old end towards c: the front is the point nearest the old end, the
    // back the one nearest c. A half without points gives nothing.
    const auto adRef = [](const std::vector<std::uint32_t>& chain, bool front) -> std::optional<std::int32_t> {
        if (chain.empty())
            return std::nullopt;
        return static_cast<std::int32_t>(front ? chain.front() : chain.back());
    };

    EditBuilder edit(file);
    edit.replaceU16(layout::NetworkHeader::Count, static_cast<std::uint16_t>(c + 1));
    // The ends' points linking each other link c instead, at their half's length.
    const auto relink = [&](std::uint32_t owner, const std::vector<std::size_t>& ks, float length, const std::vector<std::uint32_t>& chain) {
        for (const std::size_t k : ks) {
            const std::uint64_t point = net.point(owner, k).offset;
            // Just the link and the distance are replaced, so the point keeps its line settings.
            edit.replaceU16(point + PI::LinkedPoint, static_cast<std::uint16_t>(c));
            std::array<std::uint8_t, 4> distance{};
            le::storeAt(distance, 0, 4, std::bit_cast<std::uint32_t>(length));
            edit.replace(point + PI::Distance, distance);
            // Its additional-point reference names its half's point nearest to it.
            const std::uint64_t ref = net.cross(owner).offset + layout::CrossHeader::AdditionalPoints + 2 * (k - 1);
            const auto nearest = adRef(chain, true);
            // A half left without additional points gets NoPoint, which clears a reference to a
            // point now on the other half.
            const std::uint16_t value = nearest ? additionalPointRef(*nearest) : NoPoint;
            if (u16At(file, ref) != value)
                edit.replaceU16(ref, value);
        }
    };
    relink(a, fromA, lengthA, roadA.additionalPoints);
    relink(b, fromB, lengthB, roadB.additionalPoints);

    // The new intersection, linking back each end that linked the other, with that point's lines.
    CrossHeader cross = startCrossHeader();
    CrossHeaderEncoder ce(cross);
    ce.setX(Float32Bits{xBits});
    ce.setY(Float32Bits{yBits});
    ce.setZ(Float32Bits{std::bit_cast<std::uint32_t>(at.z)});
    ce.setSpeedFactor(Float32Bits{bitsOf(speedFactor, "speed factor")});
    std::array<PointInteraction, PI::LineCount> points{emptyPointRecord(), emptyPointRecord(), emptyPointRecord(), emptyPointRecord()};
    // Counts the points of c in use, from 0. It selects both the point record and its reference in
    // the header, so the two stay matched.
    std::size_t next = 0;
    const auto linkBack = [&](const std::vector<std::size_t>& ksOfOther, std::uint32_t target, std::uint32_t lineOwner,
                              float length, std::optional<std::int32_t> nearest) {
        // A one-way road stays one-way: if only a links b, c gets a link to b and none to a.
        if (ksOfOther.empty())
            return;
        // The lines of the point that ran this way before the split.
        PointInteraction record{};
        // Copies the old record whole for its lines, then overwrites the link and distance that
        // still describe the unsplit road.
        const auto source = file.subspan(net.point(lineOwner, ksOfOther.front()).offset).first<PI::Size>();
        std::copy(source.begin(), source.end(), record.begin());
        PointInteractionEncoder pe(record);
        pe.setLinkedPoint(static_cast<std::int32_t>(target));
        pe.setDistance(Float32Bits{std::bit_cast<std::uint32_t>(length)});
        points[next] = record;
        const PointRef ref = nearest ? additionalPointRef(*nearest) : NoPoint;
        le::storeAt(std::span(cross), layout::CrossHeader::AdditionalPoints + 2 * next, 2, ref);
        ++next;
    };
    // c to a runs as b to a ran; c to b as a to b.
    linkBack(fromB, a, b, lengthA, adRef(roadA.additionalPoints, false));
    linkBack(fromA, b, a, lengthB, adRef(roadB.additionalPoints, false));
    const std::uint64_t insertAt = net.adHeader().offset;
    // As in placeIntersection, the header goes in before its points at the same offset.
    edit.insert(insertAt, asBytes(cross));
    for (const PointInteraction& p : points)
        edit.insert(insertAt, asBytes(p));

    // The additional points' general and real positions on their half.
    for (const Road* road : {&roadA, &roadB})
        for (std::size_t i = 0; i < road->additionalPoints.size(); ++i) {
            // Still an offset in the unedited file, although the inserts above lie before it;
            // shifting it by their size would hit the wrong bytes.
            const std::uint64_t record = net.adPoint(road->additionalPoints[i]).offset;
            const auto [first, second] = realPositionOnRoad(*road, i);
            using AR = layout::AdPointRecord;
            const std::pair<std::size_t, std::uint16_t> fields[]{{AR::RealFirst, first},
                                                                 {AR::RealSecond, second},
                                                                 {AR::GeneralFirst, static_cast<std::uint16_t>(road->first)},
                                                                 {AR::GeneralSecond, static_cast<std::uint16_t>(road->second)}};
            // All values are in stored form and can be compared with the file directly; a field
            // that already holds its value adds nothing to the edit.
            for (const auto& [field, value] : fields)
                if (u16At(file, record + field) != value)
                    edit.replaceU16(record + field, value);
        }
    return edit.finish();
}

// Lists the points in ascending order, which the deletion below relies on when it walks the list
// backwards.
std::vector<std::uint32_t> additionalPointsOnLinksOf(std::span<const std::uint8_t> file, const NetworkReader& reader,
                                                     std::uint32_t intersection)
{
    const Network net = network(file, reader);
    net.checkIntersection(intersection);
    std::vector<std::uint32_t> on;
    for (std::uint32_t m = 0; m < net.additionalPoints; ++m) {
        const AdPointRecordValues v = net.adValues(m);
        if (v.generalFirst == intersection || v.generalSecond == intersection)
            on.push_back(m);
    }
    return on;
}

ReportedEdit deleteIntersectionAndItsAdditionalPoints(std::span<const std::uint8_t> file, const NetworkReader& reader,
                                              std::uint32_t intersection)
{
    const std::vector<std::uint32_t> points = additionalPointsOnLinksOf(file, reader, intersection);
    // Each step is made for the bytes the one before left, the highest number first so that the
    // numbers still to delete stay as they are; the splices of all of them, in order, are the one
    // edit, which reverts in reverse order.
    std::vector<std::uint8_t> bytes(file.begin(), file.end());
    ReportedEdit combined;
    // Keeps the working copy and the combined splices in step: each splice is recorded against the
    // bytes it was applied to. Of the reports, only the reference counts are added up here.
    const auto take = [&](const ReportedEdit& step) {
        applyEdit(bytes, step);
        combined.splices.insert(combined.splices.end(), step.splices.begin(), step.splices.end());
        combined.report.referencesChanged += step.report.referencesChanged;
    };
    for (auto m = points.rbegin(); m != points.rend(); ++m) {
        // For the first deletion the copy still equals the file, so the caller's reader fits.
        // Afterwards the records have moved, and each step needs a reader fed with the current
        // bytes.
        if (m == points.rbegin()) {
            take(deleteAdditionalPoint(bytes, reader, *m));
            continue;
        }
        NetworkReader now;
        now.feed(bytes);
        take(deleteAdditionalPoint(bytes, now, *m));
    }
    NetworkReader now;
    if (!points.empty())
        now.feed(bytes);
    // Without additional points nothing was fed to `now`, so the caller's reader is used. The
    // intersection's number still holds, since additional points are numbered separately.
    ReportedEdit last = deleteIntersection(bytes, points.empty() ? reader : now, intersection);
    take(last);
    // These two come from the last step alone, as it is the one that removes the intersection.
    combined.report.reviewAdditionalPoints = std::move(last.report.reviewAdditionalPoints);
    combined.report.noIntersectionLeft = last.report.noIntersectionLeft;
    return combined;
}

} // namespace netfile
