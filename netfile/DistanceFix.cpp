/*
 * Turns findings about a distance that disagrees with its road into one edit that writes the
 * road's length instead. distanceFix decides whether a finding has such a fix and with what value;
 * the other two hand those values to setDistances, fixAllDistances after running the checks
 * itself.
 */
#include "ConsistencyCheckList.h"
#include "ConsistencyPayload.h"

#include "NetworkEdits.h"

#include <cmath>
#include <limits>

// The distance fix: a point's distance set to the length of its road.
namespace netfile {

std::optional<float> distanceFix(const Finding& finding)
{
    if (consistency::AllChecks::fixOf(finding.kind) != consistency::CheckFix::DistanceToRoad)
        return std::nullopt;
    const float road = distanceOf(finding).road;
    // Written as a negated >= so that a NaN length is refused too; an infinite one passes that
    // comparison and is stopped by isfinite.
    if (!(road >= consistency::SamePlaceMetres) || !std::isfinite(road))
        return std::nullopt;
    return road;
}

Edit fixDistances(std::span<const std::uint8_t> file, const NetworkReader& reader, std::span<const Finding> findings)
{
    std::vector<DistanceChange> changes;
    for (const Finding& f : findings)
        if (const auto fix = distanceFix(f))
            changes.push_back({f.record, *fix});
    return setDistances(file, reader, changes);
}

DistanceFixes fixAllDistances(std::span<const std::uint8_t> file, const NetworkReader& reader)
{
    CheckSet distances = CheckSet::none();
    for (const FindingKind kind : ConsistencyKinds)
        if (consistency::AllChecks::fixOf(kind) == consistency::CheckFix::DistanceToRoad)
            distances.add(kind);
    // Every one of them, however many: no listing limit.
    ConsistencyReport report = consistency::Checks(collectValues(file, reader)).report(distances, std::numeric_limits<std::size_t>::max());
    // fixDistances applies the same test, so the findings reported as fixed are those handed to
    // the edit.
    std::erase_if(report.findings, [](const Finding& f) { return !distanceFix(f); });
    DistanceFixes fixes;
    fixes.edit = fixDistances(file, reader, report.findings);
    fixes.fixed = std::move(report.findings);
    return fixes;
}

} // namespace netfile
