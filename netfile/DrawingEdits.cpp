#include "DrawingEdits.h"

#include "Decode.h"
#include "EditBuilder.h"
#include "LittleEndian.h"
#include "NetworkEdits.h"
#include "Road.h"

#include <algorithm>
#include <cmath>
#include <string>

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

    EditBuilder edit(file);
    const auto linkOne = [&](std::uint32_t owner, std::uint32_t target) {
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
    net.checkIntersection(a);
    net.checkIntersection(b);
    if (a == b)
        refuse("An additional point lies between two intersections.");
    if (a > b)
        std::swap(a, b);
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

    // The nearest spot on the straight line between the two, short of its ends.
    const CrossHeaderValues ca = net.crossValues(a), cb = net.crossValues(b);
    const Extended dx = Extended(cb.x) - ca.x, dy = Extended(cb.y) - ca.y;
    const Extended length2 = dx * dx + dy * dy;
    Extended t = length2 > 0 ? ((x - ca.x) * dx + (y - ca.y) * dy) / length2 : 0.5L;
    t = std::clamp(t, Extended(0), Extended(1));
    const auto along = [&](float from, float to) { return Extended(from) + t * (Extended(to) - from); };

    AdPointRecord point{};
    AdPointRecordEncoder e(point);
    e.setX(Float32Bits{bitsOf(along(ca.x, cb.x), "X")});
    e.setY(Float32Bits{bitsOf(along(ca.y, cb.y), "Y")});
    e.setZ(Float32Bits{bitsOf(along(ca.z, cb.z), "Z")});
    e.setSpeedFactor(Float32Bits{bitsOf(speedFactor, "speed factor")});
    e.setGeneralFirst(static_cast<std::int32_t>(a));
    e.setGeneralSecond(static_cast<std::int32_t>(b));

    // The link's additional points, ordered from a to b by where they lie along it.
    struct OnLink {
        Extended t;
        std::uint32_t number;
    };
    std::vector<OnLink> chain;
    for (std::uint32_t m = 0; m < net.additionalPoints; ++m) {
        const AdPointRecordValues v = net.adValues(m);
        if (!((v.generalFirst == a && v.generalSecond == b) || (v.generalFirst == b && v.generalSecond == a)))
            continue;
        const Extended tm = length2 > 0 ? ((Extended(v.x) - ca.x) * dx + (Extended(v.y) - ca.y) * dy) / length2 : 0;
        chain.push_back({tm, m});
    }
    chain.push_back({t, added});
    std::stable_sort(chain.begin(), chain.end(), [](const OnLink& l, const OnLink& r) { return l.t < r.t; });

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
