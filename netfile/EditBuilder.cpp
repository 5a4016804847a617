/*
 * Gathers changes given as offsets into one unchanged file and turns them into splices. Replacing,
 * inserting and removing all end in one bounds-checked append, which keeps the new bytes back to
 * back in a shared buffer. finish() sorts the changes, joins near ones and moves each splice's
 * offset by the size changes before it, because splices apply one after another. The file is held
 * only as a view, so its bytes must stay alive and unchanged until finish() has run.
 */
#include "EditBuilder.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace netfile {

namespace {
// Changes this close together share a splice: copying the few unchanged bytes between them is
// cheaper than a splice of its own, with its two buffers.
constexpr std::uint64_t JoinDistance = 64;
} // namespace

void EditBuilder::add(std::uint64_t offset, std::uint64_t removed, std::span<const std::uint8_t> bytes)
{
    // Comparing with the space left, instead of adding the two numbers, keeps a huge length from
    // wrapping round: in a 100-byte file, offset 90 allows at most 10 removed bytes.
    if (offset > file_.size() || removed > file_.size() - offset)
        throw std::out_of_range("edit reaches past the end of the file");
    // The start is taken before the bytes are appended below. It is an index because data_ may
    // move as it grows.
    ops_.push_back({offset, removed, data_.size(), bytes.size()});
    data_.insert(data_.end(), bytes.begin(), bytes.end());
}

void EditBuilder::replace(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    add(offset, bytes.size(), bytes);
}

void EditBuilder::replaceU16(std::uint64_t offset, std::uint16_t value)
{
    const std::uint8_t bytes[2]{static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    replace(offset, bytes);
}

void EditBuilder::insert(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    if (!bytes.empty())
        add(offset, 0, bytes);
}

void EditBuilder::remove(std::uint64_t offset, std::uint64_t length)
{
    if (length > 0)
        add(offset, length, {});
}

Edit EditBuilder::finish()
{
    // At one offset the insertion must come first: after a removal of 4 bytes at 10, an insertion
    // at 10 would lie before the end, 14, and be refused as overlapping.
    const auto before = [](const Op& a, const Op& b) {
        return a.offset < b.offset || (a.offset == b.offset && a.removed == 0 && b.removed != 0);
    };
    // A stable sort keeps several insertions at one offset in the order they were added.
    if (!std::is_sorted(ops_.begin(), ops_.end(), before))
        std::stable_sort(ops_.begin(), ops_.end(), before);

    Edit edit;
    std::int64_t shift = 0; // size change of the splices before, which apply first
    std::size_t i = 0;
    while (i < ops_.size()) {
        // One splice for a run of changes with small gaps between them.
        std::size_t j = i;
        std::uint64_t end = ops_[i].offset + ops_[i].removed;
        std::size_t insertedSize = ops_[i].dataLength;
        while (j + 1 < ops_.size() && ops_[j + 1].offset <= end + JoinDistance) {
            ++j;
            // Checking inside a run is enough, as a change outside it starts beyond end +
            // JoinDistance.
            if (ops_[j].offset < end)
                throw std::logic_error("overlapping changes in one edit");
            insertedSize += (ops_[j].offset - end) + ops_[j].dataLength;
            end = ops_[j].offset + ops_[j].removed;
        }
        const std::uint64_t start = ops_[i].offset;
        Splice splice;
        // After an insertion of 3 bytes at 10, a change made for offset 200 applies at 203.
        splice.offset = static_cast<std::uint64_t>(static_cast<std::int64_t>(start) + shift);
        splice.removed.assign(file_.begin() + static_cast<std::ptrdiff_t>(start), file_.begin() + static_cast<std::ptrdiff_t>(end));
        splice.inserted.reserve(insertedSize);
        std::uint64_t cursor = start;
        for (std::size_t k = i; k <= j; ++k) {
            const Op& op = ops_[k];
            splice.inserted.insert(splice.inserted.end(), file_.begin() + static_cast<std::ptrdiff_t>(cursor),
                                   file_.begin() + static_cast<std::ptrdiff_t>(op.offset));
            splice.inserted.insert(splice.inserted.end(), data_.begin() + static_cast<std::ptrdiff_t>(op.dataStart),
                                   data_.begin() + static_cast<std::ptrdiff_t>(op.dataStart + op.dataLength));
            cursor = op.offset + op.removed;
        }
        assert(cursor == end && splice.inserted.size() == insertedSize);
        shift += static_cast<std::int64_t>(splice.inserted.size()) - static_cast<std::int64_t>(splice.removed.size());
        // A change that puts back the bytes it replaces changes nothing.
        if (splice.removed != splice.inserted)
            edit.splices.push_back(std::move(splice));
        i = j + 1;
    }
    ops_.clear();
    data_.clear();
    return edit;
}

} // namespace netfile
