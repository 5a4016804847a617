#pragma once

#include "Edit.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace netfile {

// Collects the changes of one edit as offsets into the bytes it was made from, then turns them
// into as few splices as keep the edit small: changes closer together than a few dozen bytes
// share one splice, so renumbering every record of a large file costs one copy of the changed
// stretch, not one allocation per reference.
class EditBuilder {
public:
    explicit EditBuilder(std::span<const std::uint8_t> file) : file_(file) {}

    // Changes must not overlap; at one offset an insertion comes before a change that removes.
    void replace(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    void replaceU16(std::uint64_t offset, std::uint16_t value);
    void insert(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    void remove(std::uint64_t offset, std::uint64_t length);

    bool empty() const { return ops_.empty(); }
    Edit finish();

private:
    struct Op {
        std::uint64_t offset;
        std::uint64_t removed;
        std::size_t dataStart;
        std::size_t dataLength;
    };
    void add(std::uint64_t offset, std::uint64_t removed, std::span<const std::uint8_t> bytes);

    std::span<const std::uint8_t> file_;
    std::vector<Op> ops_;
    std::vector<std::uint8_t> data_; // the bytes every op inserts, one after the other
};

} // namespace netfile
