/*
 * Chains single deletions into one edit over a working copy of the file's bytes. Each deletion is
 * planned from a new NetworkReader, applied to the copy, and has its splices appended to the
 * combined edit, so the offsets of a later splice count from the state the earlier ones produced.
 * Link pairs are looked up first, before the deletions that shift numbers.
 */
#include "ManyEdits.h"

#include "DrawingEdits.h"
#include "NetworkEdits.h"

#include <algorithm>
#include <functional>

namespace netfile {

ReportedEdit deleteMany(std::span<const std::uint8_t> file, std::vector<std::uint32_t> intersections,
                        std::vector<std::pair<std::uint32_t, std::uint32_t>> links, std::vector<std::uint32_t> additionalPoints)
{
    // Highest first, each once: what is deleted later keeps its number.
    const auto descending = [](std::vector<std::uint32_t>& numbers) {
        // Deleting 7 and then 3 works as named; with 3 first, the old 7 would already have become
        // 6.
        std::sort(numbers.begin(), numbers.end(), std::greater<>());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    };
    descending(intersections);
    descending(additionalPoints);
    std::sort(links.begin(), links.end());
    links.erase(std::unique(links.begin(), links.end()), links.end());

    std::vector<std::uint8_t> bytes(file.begin(), file.end());
    ReportedEdit whole;
    // Each part is made for the bytes the ones before it left, read anew.
    const auto then = [&](const auto& make) {
        // Earlier parts have moved and rewritten bytes, so offsets from an older reader would
        // point at the wrong places.
        NetworkReader reader;
        reader.feed(bytes);
        ReportedEdit part = make(reader);
        // Applied before the loop below moves the splices out of the part.
        applyEdit(bytes, part);
        for (Splice& s : part.splices)
            whole.splices.push_back(std::move(s));
        whole.report.referencesChanged += part.report.referencesChanged;
        whole.report.distancesFollowed += part.report.distancesFollowed;
        whole.report.reviewAdditionalPoints.insert(whole.report.reviewAdditionalPoints.end(), part.report.reviewAdditionalPoints.begin(),
                                                   part.report.reviewAdditionalPoints.end());
        // Overwritten, not added up: intersections are deleted last, so the last part's answer
        // holds for the finished file.
        whole.report.noIntersectionLeft = part.report.noIntersectionLeft;
    };
    for (const auto& [a, b] : links)
        then([&](const NetworkReader& reader) { return ReportedEdit(deleteLink(bytes, reader, a, b)); });
    for (const std::uint32_t n : additionalPoints)
        then([&](const NetworkReader& reader) { return deleteAdditionalPointFollowingRoad(bytes, reader, n); });
    for (const std::uint32_t n : intersections)
        then([&](const NetworkReader& reader) { return deleteIntersection(bytes, reader, n); });
    // Points to review are numbered as after the whole edit: the intersections' parts renumber none.
    auto& review = whole.report.reviewAdditionalPoints;
    std::sort(review.begin(), review.end());
    review.erase(std::unique(review.begin(), review.end()), review.end());
    return whole;
}

} // namespace netfile
