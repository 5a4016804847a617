#include "Edit.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <stdexcept>

namespace netfile {

namespace {

// Replaces `from` by `to` at offset, in place when the sizes agree.
void splice(std::vector<std::uint8_t>& bytes, std::uint64_t offset, const std::vector<std::uint8_t>& from,
            const std::vector<std::uint8_t>& to)
{
    if (offset > bytes.size() || from.size() > bytes.size() - offset)
        throw std::out_of_range("edit applied to bytes it was not made for");
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    assert(std::equal(from.begin(), from.end(), at) && "edit applied to bytes it was not made for");
    const std::size_t common = std::min(from.size(), to.size());
    std::copy_n(to.begin(), common, at);
    if (to.size() > from.size())
        bytes.insert(at + static_cast<std::ptrdiff_t>(common), to.begin() + static_cast<std::ptrdiff_t>(common), to.end());
    else if (from.size() > to.size())
        bytes.erase(at + static_cast<std::ptrdiff_t>(common), at + static_cast<std::ptrdiff_t>(from.size()));
}

} // namespace

void applyEdit(std::vector<std::uint8_t>& bytes, const Edit& edit)
{
    for (const Splice& s : edit.splices)
        splice(bytes, s.offset, s.removed, s.inserted);
}

void revertEdit(std::vector<std::uint8_t>& bytes, const Edit& edit)
{
    for (auto s = edit.splices.rbegin(); s != edit.splices.rend(); ++s)
        splice(bytes, s->offset, s->inserted, s->removed);
}

Edit Edit::inverse() const
{
    Edit back;
    back.splices.reserve(splices.size());
    for (auto s = splices.rbegin(); s != splices.rend(); ++s)
        back.splices.push_back({s->offset, s->inserted, s->removed});
    return back;
}

ChangedRange changedRange(const Edit& edit) { return changedRangeFrom(edit, 0).value_or(ChangedRange{}); }

std::optional<ChangedRange> changedRangeFrom(const Edit& edit, std::uint64_t ignoreBefore)
{
    // The covered range grows splice by splice: [from, endNew) in the bytes as they are now,
    // [from, endOld) in the bytes before the edit. Outside it nothing moved but the tail, which
    // shifted by the sizes changed so far.
    bool any = false;
    std::uint64_t from = 0, endOld = 0, endNew = 0;
    const auto add = [&](std::uint64_t offset, std::uint64_t removed, std::uint64_t inserted) {
        if (removed == inserted && offset + removed <= ignoreBefore)
            return;
        if (!any) {
            any = true;
            from = offset;
            endOld = offset + removed;
            endNew = offset + inserted;
            return;
        }
        if (offset < from) // before the covered range nothing has moved
            from = offset;
        const std::uint64_t end = offset + removed;
        if (end > endNew) {
            endOld += end - endNew;
            endNew = end;
        }
        endNew = endNew + inserted - removed;
    };
    for (const Splice& s : edit.splices)
        add(s.offset, s.removed.size(), s.inserted.size());
    if (!any)
        return std::nullopt;
    return ChangedRange{from, endOld - from, endNew - from};
}

} // namespace netfile
