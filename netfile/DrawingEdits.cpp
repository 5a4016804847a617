#include "DrawingEdits.h"

#include "Decode.h"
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

namespace {

using le::u16At;

[[noreturn]] void refuse(const std::string& reason) { throw EditError(reason); }

// A network as the prescribed order places it: the header, five records per intersection, the
// additional-points header, its records. Found from the reader's counts without walking the
// records, so that a step costs the same on a large file as on a small one.
struct Network {
    std::span<const std::uint8_t> file;
    const NetworkReader& reader;
    std::uint32_t intersections = 0;
    std::uint32_t additionalPoints = 0;

    static constexpr std::size_t PerIntersection = 1 + layout::PointInteraction::LineCount;

    const RecordEntry& cross(std::uint32_t n) const { return reader.records()[1 + PerIntersection * n]; }
    const RecordEntry& point(std::uint32_t n, std::size_t k) const { return reader.records()[1 + PerIntersection * n + k]; } // k = 1..4
    const RecordEntry& adHeader() const { return reader.records()[1 + PerIntersection * intersections]; }
    const RecordEntry& adPoint(std::uint32_t m) const { return reader.records()[2 + PerIntersection * intersections + m]; }

    CrossHeaderValues crossValues(std::uint32_t n) const
    {
        return decodeCrossHeader(file.subspan(cross(n).offset).first<layout::CrossHeader::Size>());
    }
    std::uint16_t linkedPoint(std::uint32_t n, std::size_t k) const
    {
        return u16At(file, point(n, k).offset + layout::PointInteraction::LinkedPoint);
    }
    AdPointRecordValues adValues(std::uint32_t m) const
    {
        return decodeAdPointRecord(file.subspan(adPoint(m).offset).first<layout::AdPointRecord::Size>());
    }
    void checkIntersection(std::uint32_t n) const
    {
        if (n >= intersections)
            refuse("There is no intersection " + std::to_string(n) + ".");
    }
    // The ends of a road between a and b, the smaller first; refused with `oneEnd` where they are
    // the same intersection.
    std::pair<std::uint32_t, std::uint32_t> roadEnds(std::uint32_t a, std::uint32_t b, const char* oneEnd) const
    {
        checkIntersection(a);
        checkIntersection(b);
        if (a == b)
            refuse(oneEnd);
        return {std::min(a, b), std::max(a, b)};
    }
};

Network network(std::span<const std::uint8_t> file, const NetworkReader& reader)
{
    const ReaderSummary& s = reader.summary();
    if (s.bytes != file.size())
        throw std::invalid_argument("the reader did not read these bytes");
    Network n{file, reader, s.intersections, s.additionalPoints};
    const auto& records = reader.records();
    const bool placed = !s.structureBroken && s.intersectionCount == n.intersections
                        && s.additionalPointCount == n.additionalPoints
                        && records.size() == 2 + Network::PerIntersection * n.intersections + n.additionalPoints
                        && records.front().kind == RecordKind::NetworkHeader && n.adHeader().kind == RecordKind::AdPointsHeader
                        && (n.additionalPoints == 0 || records.back().kind == RecordKind::AdPointRecord);
    if (!placed)
        refuse("The file's records do not form a whole network: mend it with the repairs first.");
    return n;
}

std::uint32_t bitsOf(Extended value, const char* what)
{
    try {
        return float32Bits(value);
    } catch (const Error&) {
        refuse(std::string("The ") + what + " is beyond single precision.");
    }
}

template <std::size_t N>
std::span<const std::uint8_t> asBytes(const std::array<std::uint8_t, N>& a)
{
    return std::span<const std::uint8_t>(a);
}

PointInteraction linkRecord(std::uint32_t to, float distance, const LinkLines& lines)
{
    PointInteraction bytes{};
    PointInteractionEncoder e(bytes);
    e.setLinkedPoint(static_cast<std::int32_t>(to));
    e.setDistance(Float32Bits{std::bit_cast<std::uint32_t>(distance)});
    e.setConstants();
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
    std::stable_sort(byNumber.begin(), byNumber.end(), [&](std::size_t l, std::size_t r) { return points[l].first < points[r].first; });
    std::vector<Place> places;
    places.reserve(ordered.size() + 2);
    places.push_back(first);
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

Extended proposedSpeedFactor() { return parseFloatField("13.3", "."); }

Edit placeIntersection(std::span<const std::uint8_t> file, const NetworkReader& reader, Extended x, Extended y, Extended z,
                       Extended speedFactor)
{
    const Network net = network(file, reader);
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
    edit.insert(at, asBytes(cross));
    for (std::size_t k = 0; k < layout::PointInteraction::LineCount; ++k)
        edit.insert(at, asBytes(point));
    return edit.finish();
}

std::optional<std::uint8_t> firstEmptyPoint(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t intersection)
{
    const Network net = network(file, reader);
    net.checkIntersection(intersection);
    for (std::size_t k = 1; k <= layout::PointInteraction::LineCount; ++k)
        if (net.linkedPoint(intersection, k) == NoPoint)
            return static_cast<std::uint8_t>(k);
    return std::nullopt;
}

Edit linkIntersections(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t from, std::uint32_t to,
                       bool oneWay, const LinkLines& lines)
{
    const Network net = network(file, reader);
    net.checkIntersection(from);
    net.checkIntersection(to);
    if (from == to)
        refuse("An intersection is not linked to itself.");
    const CrossHeaderValues a = net.crossValues(from), b = net.crossValues(to);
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
    const bool there = links(from, to), back = links(to, from);
    if (there && oneWay)
        refuse("Intersection " + std::to_string(from) + " already links intersection " + std::to_string(to) + ".");
    if (there && back)
        refuse("Intersections " + std::to_string(from) + " and " + std::to_string(to) + " are already linked.");

    EditBuilder edit(file);
    const auto linkOne = [&](std::uint32_t owner, std::uint32_t target) {
        if (links(owner, target))
            return;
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
    if (edit.empty())
        refuse("Intersections " + std::to_string(a) + " and " + std::to_string(b) + " are not linked.");
    return edit.finish();
}

Edit addAdditionalPointOnLink(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t a, std::uint32_t b,
                              Extended x, Extended y, Extended speedFactor)
{
    const Network net = network(file, reader);
    std::tie(a, b) = net.roadEnds(a, b, "An additional point lies between two intersections.");
    const auto linksTo = [&](std::uint32_t owner, std::uint32_t target) -> std::optional<std::size_t> {
        for (std::size_t k = 1; k <= layout::PointInteraction::LineCount; ++k)
            if (net.linkedPoint(owner, k) == target)
                return k;
        return std::nullopt;
    };
    const std::optional<std::size_t> fromA = linksTo(a, b), fromB = linksTo(b, a);
    if (!fromA && !fromB)
        refuse("Intersections " + std::to_string(a) + " and " + std::to_string(b) + " are not linked.");
    if (net.additionalPoints >= 0xFFFF)
        refuse("A network holds at most 65535 additional points.");
    const std::uint32_t added = net.additionalPoints;
    if (additionalPointRef(static_cast<std::int32_t>(added)) == NoPoint)
        refuse("Additional point " + std::to_string(added) + " would be stored as 65535, which reads as no point.");

    // The road as it stands: its additional points, ordered along it as roadsOf() orders them.
    const CrossHeaderValues ca = net.crossValues(a), cb = net.crossValues(b);
    const Place first{ca.x, ca.y, ca.z}, second{cb.x, cb.y, cb.z};
    std::vector<std::pair<std::uint32_t, Place>> on;
    for (std::uint32_t m = 0; m < net.additionalPoints; ++m) {
        const std::uint64_t at = net.adPoint(m).offset;
        const std::uint16_t g1 = u16At(file, at + layout::AdPointRecord::GeneralFirst), g2 = u16At(file, at + layout::AdPointRecord::GeneralSecond);
        if ((g1 == a && g2 == b) || (g1 == b && g2 == a)) {
            const AdPointRecordValues v = net.adValues(m);
            on.emplace_back(m, Place{v.x, v.y, v.z});
        }
    }
    const std::vector<Place> places = placesAlong(first, second, on);

    // Where the click is, at the road's height there.
    const std::uint32_t xBits = bitsOf(x, "X"), yBits = bitsOf(y, "Y");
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
        const auto [first, second] = realOf(i);
        if (chain[i].number == added) {
            e.setRealFirst(first);
            le::storeU16<layout::AdPointRecord::RealSecond>(std::span(point), second);
            continue;
        }
        const std::uint64_t at = net.adPoint(chain[i].number).offset;
        if (u16At(file, at + layout::AdPointRecord::RealFirst) != first)
            edit.replaceU16(at + layout::AdPointRecord::RealFirst, first);
        if (u16At(file, at + layout::AdPointRecord::RealSecond) != second)
            edit.replaceU16(at + layout::AdPointRecord::RealSecond, second);
    }
    // The ends' additional-point references name the link's point nearest to them.
    const auto nearestTo = [&](std::uint32_t end, std::optional<std::size_t> k, std::uint32_t nearest) {
        if (!k)
            return;
        const std::uint64_t at = net.cross(end).offset + layout::CrossHeader::AdditionalPoints + 2 * (*k - 1);
        const std::uint16_t ref = additionalPointRef(static_cast<std::int32_t>(nearest));
        if (u16At(file, at) != ref)
            edit.replaceU16(at, ref);
    };
    nearestTo(a, fromA, chain.front().number);
    nearestTo(b, fromB, chain.back().number);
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

float heightOnRoad(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t a, std::uint32_t b, Extended x,
                   Extended y)
{
    const Network net = network(file, reader);
    net.checkIntersection(a);
    net.checkIntersection(b);
    const auto on = pointsNaming(net, a, b);
    const std::vector<Place> places = placesAlong(placeOfCross(net, std::min(a, b)), placeOfCross(net, std::max(a, b)), on);
    return std::bit_cast<float>(bitsOf(heightAt(places, double(x), double(y)), "Z"));
}

Edit splitRoad(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t a, std::uint32_t b, Extended x,
               Extended y, Extended speedFactor)
{
    const Network net = network(file, reader);
    std::tie(a, b) = net.roadEnds(a, b, "A road runs between two intersections.");
    using PI = layout::PointInteraction;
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
    const std::uint32_t c = net.intersections;

    // The road as it stands, and the spot on it nearest the click.
    const Place pa = placeOfCross(net, a), pb = placeOfCross(net, b);
    const auto on = pointsNaming(net, a, b);
    std::vector<std::uint32_t> order;
    const std::vector<Place> places = placesAlong(pa, pb, on, &order);
    const std::uint32_t xBits = bitsOf(x, "X"), yBits = bitsOf(y, "Y");
    const Place pc{std::bit_cast<float>(xBits), std::bit_cast<float>(yBits), 0};
    const RoadSpot spot = nearestOnRoad(places, pc.x, pc.y);
    const Place at{pc.x, pc.y, std::bit_cast<float>(bitsOf(heightAt(places, pc.x, pc.y), "Z"))};

    // Its additional points shared out: those before the spot on a's half, the rest on b's.
    std::vector<std::pair<std::uint32_t, Place>> halfA, halfB;
    for (std::size_t i = 0; i < order.size(); ++i)
        (i < spot.piece ? halfA : halfB).emplace_back(order[i], places[i + 1]); // places: a, then the points in order
    const auto byNumber = [](const auto& l, const auto& r) { return l.first < r.first; };
    std::sort(halfA.begin(), halfA.end(), byNumber);
    std::sort(halfB.begin(), halfB.end(), byNumber);
    // The two roads, each ordered from its smaller-numbered end: a to c, b to c.
    Road roadA{a, c, {}, !fromA.empty() || !fromB.empty(), !fromA.empty() || !fromB.empty()};
    Road roadB = roadA;
    roadB.first = b;
    const float lengthA = roadLength(placesAlong(pa, at, halfA, &roadA.additionalPoints));
    const float lengthB = roadLength(placesAlong(pb, at, halfB, &roadB.additionalPoints));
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
            edit.replaceU16(point + PI::LinkedPoint, static_cast<std::uint16_t>(c));
            std::array<std::uint8_t, 4> distance{};
            le::storeAt(distance, 0, 4, std::bit_cast<std::uint32_t>(length));
            edit.replace(point + PI::Distance, distance);
            // Its additional-point reference names its half's point nearest to it.
            const std::uint64_t ref = net.cross(owner).offset + layout::CrossHeader::AdditionalPoints + 2 * (k - 1);
            const auto nearest = adRef(chain, true);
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
    std::size_t next = 0;
    const auto linkBack = [&](const std::vector<std::size_t>& ksOfOther, std::uint32_t target, std::uint32_t lineOwner,
                              float length, std::optional<std::int32_t> nearest) {
        if (ksOfOther.empty())
            return;
        // The lines of the point that ran this way before the split.
        PointInteraction record{};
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
    edit.insert(insertAt, asBytes(cross));
    for (const PointInteraction& p : points)
        edit.insert(insertAt, asBytes(p));

    // The additional points' general and real positions on their half.
    for (const Road* road : {&roadA, &roadB})
        for (std::size_t i = 0; i < road->additionalPoints.size(); ++i) {
            const std::uint64_t record = net.adPoint(road->additionalPoints[i]).offset;
            const auto [first, second] = realPositionOnRoad(*road, i);
            using AR = layout::AdPointRecord;
            const std::pair<std::size_t, std::uint16_t> fields[]{{AR::RealFirst, first},
                                                                 {AR::RealSecond, second},
                                                                 {AR::GeneralFirst, static_cast<std::uint16_t>(road->first)},
                                                                 {AR::GeneralSecond, static_cast<std::uint16_t>(road->second)}};
            for (const auto& [field, value] : fields)
                if (u16At(file, record + field) != value)
                    edit.replaceU16(record + field, value);
        }
    return edit.finish();
}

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
    const auto take = [&](const ReportedEdit& step) {
        applyEdit(bytes, step);
        combined.splices.insert(combined.splices.end(), step.splices.begin(), step.splices.end());
        combined.report.referencesChanged += step.report.referencesChanged;
    };
    for (auto m = points.rbegin(); m != points.rend(); ++m) {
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
    ReportedEdit last = deleteIntersection(bytes, points.empty() ? reader : now, intersection);
    take(last);
    combined.report.reviewAdditionalPoints = std::move(last.report.reviewAdditionalPoints);
    combined.report.noIntersectionLeft = last.report.noIntersectionLeft;
    return combined;
}

} // namespace netfile

namespace netfile {

namespace {

// The bytes an edit leaves, read through its splices without applying them: for an edit that
// changes bytes where they stand and may add bytes at the end (a moved point, a typed field, an
// additional point appended). Reading a record costs its size times the splices, whatever the
// size of the file.
class EditedBytes {
public:
    static std::optional<EditedBytes> of(std::span<const std::uint8_t> file, const Edit& edit)
    {
        EditedBytes view;
        view.file_ = file;
        view.size_ = file.size();
        for (const Splice& s : edit.splices) {
            const std::uint64_t removedEnd = s.offset + s.removed.size();
            const bool inPlace = s.removed.size() == s.inserted.size() && removedEnd <= view.size_;
            const bool atEnd = removedEnd == view.size_ && s.inserted.size() >= s.removed.size();
            if (!inPlace && !atEnd)
                return std::nullopt;
            view.patches_.push_back({s.offset, std::span<const std::uint8_t>(s.inserted)});
            view.size_ += s.inserted.size() - s.removed.size();
            if (s.offset < file.size())
                view.changed_.emplace_back(s.offset, std::min<std::uint64_t>(removedEnd, file.size()));
        }
        return view;
    }

    std::uint64_t size() const { return size_; }
    // The ranges of the file's bytes the edit changes (some perhaps to what they were).
    const std::vector<std::pair<std::uint64_t, std::uint64_t>>& changed() const { return changed_; }

    template <std::size_t N>
    std::array<std::uint8_t, N> read(std::uint64_t offset) const
    {
        std::array<std::uint8_t, N> out{};
        for (std::size_t i = 0; i < N && offset + i < file_.size(); ++i)
            out[i] = file_[offset + i];
        for (const Patch& p : patches_) {
            const std::uint64_t from = std::max(offset, p.offset), to = std::min(offset + N, p.offset + p.bytes.size());
            for (std::uint64_t at = from; at < to; ++at)
                out[at - offset] = p.bytes[at - p.offset];
        }
        return out;
    }

private:
    struct Patch {
        std::uint64_t offset;
        std::span<const std::uint8_t> bytes;
    };
    std::span<const std::uint8_t> file_;
    std::vector<Patch> patches_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> changed_;
    std::uint64_t size_ = 0;
};

Place placeOf(const CrossHeaderValues& v) { return {v.x, v.y, v.z}; }
Place placeOf(const AdPointRecordValues& v) { return {v.x, v.y, v.z}; }
bool samePlace(Place a, Place b)
{
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) && std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y)
        && std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

// A road's ends, the smaller number first.
struct Ends {
    std::uint32_t a, b;
    bool operator==(const Ends&) const = default;
};

// The length of the road from `first` through the points (in number order) in the order given
// (which names each of them) to `second`.
float lengthInOrder(Place first, Place second, std::span<const std::pair<std::uint32_t, Place>> byNumber,
                    std::span<const std::uint32_t> order)
{
    // Found through a table by number, not a search each: a road may carry 65535 points.
    std::vector<std::size_t> index(byNumber.empty() ? 0 : std::size_t{byNumber.back().first} + 1, 0);
    for (std::size_t i = byNumber.size(); i-- > 0;)
        index[byNumber[i].first] = i;
    std::vector<Place> places;
    places.reserve(order.size() + 2);
    places.push_back(first);
    for (const std::uint32_t m : order)
        places.push_back(byNumber[index[m]].second);
    places.push_back(second);
    return roadLength(places);
}

} // namespace

bool distanceMatchesRoad(float distance, float road)
{
    // A float of some hundred metres holds a centimetre to a few micrometres: the margin keeps
    // a distance set to the road exactly 1 cm off (as rounding leaves it) within.
    return std::fabs(double(distance) - double(road)) <= DistanceMatchMetres + 1e-4;
}

ReportedEdit withDistancesFollowing(std::span<const std::uint8_t> file, const NetworkReader& reader, ReportedEdit edit,
                                    const KnownRoadOrder& known)
{
    if (edit.empty())
        return edit;
    const std::optional<EditedBytes> after = EditedBytes::of(file, edit);
    if (!after)
        return edit;
    std::optional<Network> found;
    try {
        found.emplace(network(file, reader));
    } catch (const EditError&) {
        return edit; // no whole network: no roads to follow
    }
    const Network& net = *found;
    const std::uint32_t count = net.intersections, ads = net.additionalPoints;
    using NH = layout::NetworkHeader;
    using AH = layout::AdPointsHeader;
    using AR = layout::AdPointRecord;
    const auto header = after->read<NH::Size>(0);
    const auto adHeader = after->read<AH::Size>(net.adHeader().offset);
    const std::uint32_t adsAfter = le::u16At(adHeader, AH::Count);
    // Intersections where they were, additional points perhaps appended: nothing else is followed.
    if (le::u16At(header, NH::Count) != count || adsAfter < ads || after->size() != file.size() + std::uint64_t(AR::Size) * (adsAfter - ads))
        return edit;

    const auto crossAfter = [&](std::uint32_t n) { return decodeCrossHeader(after->read<layout::CrossHeader::Size>(net.cross(n).offset)); };
    const auto adOffset = [&](std::uint32_t m) { return m < ads ? net.adPoint(m).offset : file.size() + std::uint64_t(AR::Size) * (m - ads); };
    const auto adAfter = [&](std::uint32_t m) { return decodeAdPointRecord(after->read<AR::Size>(adOffset(m))); };

    // The roads the edit reshapes: those of a moved intersection, and those an additional point
    // moved, named or appended was or is on.
    std::vector<Ends> roads;
    const auto addRoad = [&](std::uint32_t a, std::uint32_t b) {
        if (a == b || a >= count || b >= count)
            return;
        const Ends e{std::min(a, b), std::max(a, b)};
        if (std::find(roads.begin(), roads.end(), e) == roads.end())
            roads.push_back(e);
    };
    std::vector<std::uint32_t> moved, changedAds;
    for (const auto& [from, to] : after->changed())
        for (std::size_t i = recordAt(reader, from); i < reader.records().size() && reader.records()[i].offset < to; ++i) {
            const RecordEntry& r = reader.records()[i];
            if (r.kind == RecordKind::CrossHeader && !samePlace(placeOf(net.crossValues(r.number)), placeOf(crossAfter(r.number))))
                moved.push_back(r.number);
            if (r.kind == RecordKind::AdPointRecord) {
                const AdPointRecordValues b = net.adValues(r.number), a = adAfter(r.number);
                if (!samePlace(placeOf(b), placeOf(a)) || b.generalFirst != a.generalFirst || b.generalSecond != a.generalSecond) {
                    changedAds.push_back(r.number);
                    addRoad(b.generalFirst, b.generalSecond);
                    addRoad(a.generalFirst, a.generalSecond);
                }
            }
        }
    for (std::uint32_t m = ads; m < adsAfter; ++m) {
        changedAds.push_back(m);
        const AdPointRecordValues a = adAfter(m);
        addRoad(a.generalFirst, a.generalSecond);
    }
    if (!moved.empty()) {
        std::vector<bool> isMoved(count, false);
        for (const std::uint32_t n : moved)
            if (n < count)
                isMoved[n] = true;
        // A road is there where either end links the other: those linking a moved intersection
        // are found by a look at every link.
        for (std::uint32_t n = 0; n < count; ++n)
            for (std::size_t k = 1; k <= layout::PointInteraction::LineCount; ++k) {
                const std::uint16_t to = net.linkedPoint(n, k);
                if (to != NoPoint && (isMoved[n] || (to < count && isMoved[to])))
                    addRoad(n, to);
            }
    }
    if (roads.empty())
        return edit;

    // Each road's additional points before and after the edit.
    const auto roadOf = [&](std::uint16_t first, std::uint16_t second) -> std::ptrdiff_t {
        const Ends e{std::min<std::uint32_t>(first, second), std::max<std::uint32_t>(first, second)};
        const auto it = std::find(roads.begin(), roads.end(), e);
        return it == roads.end() ? -1 : it - roads.begin();
    };
    std::vector<std::vector<std::pair<std::uint32_t, Place>>> pointsBefore(roads.size()), pointsAfter(roads.size());
    for (std::uint32_t m = 0; m < ads; ++m) {
        const std::uint64_t at = net.adPoint(m).offset;
        const std::uint16_t first = u16At(file, at + AR::GeneralFirst), second = u16At(file, at + AR::GeneralSecond);
        if (first == second)
            continue;
        if (const std::ptrdiff_t r = roadOf(first, second); r >= 0) {
            const Place place = placeOf(net.adValues(m));
            pointsBefore[std::size_t(r)].emplace_back(m, place);
            if (std::find(changedAds.begin(), changedAds.end(), m) == changedAds.end())
                pointsAfter[std::size_t(r)].emplace_back(m, place);
        }
    }
    for (const std::uint32_t m : changedAds) {
        const AdPointRecordValues a = adAfter(m);
        if (a.generalFirst == a.generalSecond)
            continue;
        if (const std::ptrdiff_t r = roadOf(a.generalFirst, a.generalSecond); r >= 0)
            pointsAfter[std::size_t(r)].emplace_back(m, placeOf(a));
    }

    for (std::size_t r = 0; r < roads.size(); ++r) {
        const auto [a, b] = roads[r];
        auto& before = pointsBefore[r];
        auto& now = pointsAfter[r];
        // By number, as roadsOf() orders points at one spot.
        std::sort(before.begin(), before.end(), [](const auto& l, const auto& x) { return l.first < x.first; });
        std::sort(now.begin(), now.end(), [](const auto& l, const auto& x) { return l.first < x.first; });
        // Each order from the one known before: an edit that leaves a long road's order as it was
        // costs one pass over it, not a sort.
        const Place firstBefore = placeOf(net.crossValues(a)), secondBefore = placeOf(net.crossValues(b));
        const Place firstAfter = placeOf(crossAfter(a)), secondAfter = placeOf(crossAfter(b));
        const std::vector<std::uint32_t> orderBefore =
            orderAlongFrom(firstBefore, secondBefore, before, known ? known(a, b) : std::span<const std::uint32_t>());
        const std::vector<std::uint32_t> orderAfter = orderAlongFrom(firstAfter, secondAfter, now, orderBefore);
        const float lengthBefore = lengthInOrder(firstBefore, secondBefore, before, orderBefore);
        const float lengthAfter = lengthInOrder(firstAfter, secondAfter, now, orderAfter);
        if (!std::isfinite(lengthBefore) || !std::isfinite(lengthAfter)
            || std::bit_cast<std::uint32_t>(lengthBefore) == std::bit_cast<std::uint32_t>(lengthAfter))
            continue;
        for (const auto& [end, other] : {std::pair{a, b}, std::pair{b, a}})
            for (std::size_t k = 1; k <= layout::PointInteraction::LineCount; ++k) {
                const std::uint64_t at = net.point(end, k).offset;
                const auto was = file.subspan(at).first<layout::PointInteraction::Size>();
                const auto edited = after->read<layout::PointInteraction::Size>(at);
                using PI = layout::PointInteraction;
                // Linked before and after, its distance not typed in this edit and matching the road.
                if (u16At(was, PI::LinkedPoint) != other || u16At(edited, PI::LinkedPoint) != other)
                    continue;
                if (!std::equal(was.begin() + PI::Distance, was.begin() + PI::Distance + 4, edited.begin() + PI::Distance))
                    continue;
                const float distance = std::bit_cast<float>(static_cast<std::uint32_t>(le::loadAt(was, PI::Distance, 4)));
                if (!distanceMatchesRoad(distance, lengthBefore))
                    continue;
                Splice s;
                s.offset = at + PI::Distance;
                s.removed.assign(was.begin() + PI::Distance, was.begin() + PI::Distance + 4);
                s.inserted.resize(4);
                le::storeAt(s.inserted, 0, 4, std::bit_cast<std::uint32_t>(lengthAfter));
                if (s.inserted != s.removed) {
                    edit.splices.push_back(std::move(s));
                    ++edit.report.distancesFollowed;
                }
            }
    }
    return edit;
}

ReportedEdit deleteAdditionalPointFollowingRoad(std::span<const std::uint8_t> file, const NetworkReader& reader, std::uint32_t number)
{
    ReportedEdit edit = deleteAdditionalPoint(file, reader, number);
    const NetworkValues before = collectValues(file, reader);
    if (!before.checkable || number >= before.adPoints.size())
        return edit;
    const NetworkValues::AdPoint gone = before.adPoints[number];
    const std::uint32_t a = gone.generalFirst, b = gone.generalSecond;
    if (a == b || a >= before.intersections.size() || b >= before.intersections.size())
        return edit; // on no road
    // The additional points on its road, with and without the one deleted.
    std::vector<std::uint32_t> named;
    for (std::uint32_t m = 0; m < before.adPoints.size(); ++m) {
        const NetworkValues::AdPoint& p = before.adPoints[m];
        if ((p.generalFirst == a && p.generalSecond == b) || (p.generalFirst == b && p.generalSecond == a))
            named.push_back(m);
    }
    const Road road = roadBetween(before, a, b, named);
    std::erase(named, number);
    const float lengthBefore = roadLength(before, road);
    const float lengthAfter = roadLength(before, roadBetween(before, a, b, named));
    if (!std::isfinite(lengthAfter) || std::bit_cast<std::uint32_t>(lengthAfter) == std::bit_cast<std::uint32_t>(lengthBefore))
        return edit;
    using PI = layout::PointInteraction;
    const RoadLaneRecords lanes = laneRecordsOf(before, road);
    for (const std::optional<std::size_t> record : {lanes.forward, lanes.back}) {
        if (!record)
            continue;
        // Before the additional points: where it was, after the deletion as before it.
        const std::uint64_t at = reader.records()[*record].offset + PI::Distance;
        Splice s;
        s.offset = at;
        s.removed.assign(file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + 4));
        if (!distanceMatchesRoad(std::bit_cast<float>(le::loadAt(file, std::size_t(at), 4)), lengthBefore))
            continue;
        s.inserted.resize(4);
        le::storeAt(s.inserted, 0, 4, std::bit_cast<std::uint32_t>(lengthAfter));
        edit.splices.push_back(std::move(s));
        ++edit.report.distancesFollowed;
    }
    return edit;
}

} // namespace netfile
