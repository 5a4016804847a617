#pragma once

#include "ConsistencyParts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace netfile::consistency {

// Where the intersections stand, for finding those within SamePlaceMetres of one another: a grid
// of cells ten times that size, where a place's neighbours are in its own cell unless it lies near
// a face, and in at most two cells along each axis. The grid is set off by an odd share of a cell,
// so that places at round metres or decimetres, as map makers type them, lie inside their cells.
// The cells are an open-addressed table; each cell's intersections are chained in number order,
// so that the lowest-numbered one near a place is the first near one met (a pile of intersections
// at one place costs one look each). Kept across edits: an intersection moves from cell to cell.
class PlaceGrid {
public:
    static constexpr std::uint32_t None = NetworkValues::None;
    static constexpr double Near = consistency::SamePlaceMetres;

    // Every intersection that stands somewhere (in the file, at a finite place).
    void build(const std::vector<NetworkValues::Intersection>& crosses)
    {
        table_.clear();
        used_ = 0;
        sizeOnLargePages(table_, std::bit_ceil(std::max<std::size_t>(16, 2 * crosses.size())));
        assignOnLargePages(next_, crosses.size(), None);
        assignOnLargePages(afterAnother_, crosses.size(), std::uint8_t{0});
        // From the last, each put first in its chain: the chains end in number order. The table
        // is far larger than the processor's cache, and places in file order lie in cells all
        // over it: each slot is fetched a few intersections ahead of its use.
        constexpr std::size_t Ahead = 16;
        std::array<std::uint32_t, Ahead> hashes{}; // intersection i's at i % Ahead; 0: it does not stand
        const auto fetch = [&](std::size_t i) {
            const std::uint32_t h = stands(crosses[i]) ? hash(keyOf(at(crosses[i]))) : 0;
            hashes[i % Ahead] = h;
            if (h != 0)
                __builtin_prefetch(&table_[firstSlot(h)]);
        };
        const std::size_t count = crosses.size();
        for (std::size_t k = 0; k < std::min(Ahead, count); ++k)
            fetch(count - 1 - k);
        for (std::size_t i = count; i-- > 0;) {
            const std::uint32_t h = hashes[i % Ahead];
            if (i >= Ahead)
                fetch(i - Ahead);
            if (h == 0)
                continue;
            Slot& slot = claimHash(h);
            if (slot.head != None)
                afterAnother_[slot.head] = 1;
            next_[i] = slot.head;
            slot.head = static_cast<std::uint32_t>(i);
        }
    }

    // earlierNear() of intersection n at its own place p, asked after build() and before any
    // insert() or remove(): one that was first in its cell, well inside it, has none, and that
    // takes no look into the table.
    std::uint32_t earlierNearBuilt(std::uint32_t n, const Vec& p, const std::vector<NetworkValues::Intersection>& crosses) const
    {
        Key own;
        if (n < afterAnother_.size() && !afterAnother_[n] && inside(p, own))
            return None;
        return earlierNear(n, p, crosses);
    }

    void resize(std::size_t count)
    {
        afterAnother_.clear();
        next_.resize(count, None);
    }

    static bool stands(const NetworkValues::Intersection& c) { return c.record != None && at(c).finite(); }

    void insert(std::uint32_t n, const Vec& p)
    {
        afterAnother_.clear();
        if (2 * (used_ + 1) > table_.size())
            grow();
        std::uint32_t* link = &claim(keyOf(p)).head;
        while (*link != None && *link < n)
            link = &next_[*link];
        next_[n] = *link;
        *link = n;
    }

    void remove(std::uint32_t n, const Vec& p)
    {
        afterAnother_.clear();
        const std::size_t slot = find(keyOf(p));
        if (slot == NotFound)
            return;
        for (std::uint32_t* link = &table_[slot].head; *link != None; link = &next_[*link])
            if (*link == n) {
                *link = next_[n];
                next_[n] = None;
                return;
            }
    }

    // The lowest-numbered intersection before n within Near of p, or None.
    std::uint32_t earlierNear(std::uint32_t n, const Vec& p, const std::vector<NetworkValues::Intersection>& crosses) const
    {
        // Nearly every place lies well inside its cell, where the cells around it are its own
        // alone: its chain is the one to look along, found with one look-up.
        Key own;
        if (inside(p, own)) {
            const std::size_t slot = find(own);
            for (std::uint32_t j = slot == NotFound ? None : table_[slot].head; j != None && j < n; j = next_[j])
                if ((p - at(crosses[j])).length() <= Near)
                    return j;
            return None;
        }
        std::uint32_t found = None;
        forEachCellAround(p, [&](std::uint32_t head) {
            for (std::uint32_t j = head; j != None && j < std::min(n, found); j = next_[j])
                if ((p - at(crosses[j])).length() <= Near) {
                    found = j;
                    break;
                }
        });
        return found;
    }

    // Every intersection after n in the cells around p: those whose nearest earlier one p may be.
    template <typename F>
    void forEachAfter(std::uint32_t n, const Vec& p, F&& f) const
    {
        forEachCellAround(p, [&](std::uint32_t head) {
            for (std::uint32_t j = head; j != None; j = next_[j])
                if (j > n)
                    f(j);
        });
    }

private:
    static constexpr double PerMetre = 1 / (10 * Near);
    static constexpr double Offset = 0.37; // of a cell
    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);
    struct Key {
        std::int64_t x, y, z;
    };
    // A cell by its hash alone (0: a slot no cell has taken). Two cells of one hash share a
    // chain, which costs a look at more places and finds the same: every place is measured.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t head = None;
    };

    static std::int64_t cell(double v)
    {
        constexpr double Limit = 1e15; // far beyond any map; keeps the cell number exact
        // The floor of the clamped value, which is the clamped floor (the limits are whole): the
        // conversion truncates towards zero, one less below it. A call of floor() costs more
        // than the rest of a look-up on processors without a rounding instruction.
        const double u = std::clamp(v * PerMetre + Offset, -Limit, Limit);
        const auto truncated = static_cast<std::int64_t>(u);
        return truncated - (static_cast<double>(truncated) > u ? 1 : 0);
    }
    static Key keyOf(const Vec& p) { return {cell(p.x), cell(p.y), cell(p.z)}; }
    // Whether p lies farther than Near inside every face of its cell (whose key is set): then
    // forEachCellAround() visits that cell alone. Told from the place's position in its cell,
    // with a margin far above the rounding of the cell numbers of p's coordinates plus and minus
    // Near (places beyond 2^30 cells from the origin are left to forEachCellAround()).
    static bool inside(const Vec& p, Key& key)
    {
        constexpr double Reach = Near * PerMetre; // a tenth of a cell
        constexpr double Margin = 1e-4;
        constexpr double Far = 1 << 30;
        bool in = true;
        const auto axis = [&](double v, std::int64_t& k) {
            const double u = v * PerMetre + Offset;
            if (!in || !(std::fabs(u) < Far)) {
                in = false;
                return;
            }
            k = cell(v);
            const double at = u - static_cast<double>(k);
            in = at > Reach + Margin && at < 1 - Reach - Margin;
        };
        axis(p.x, key.x);
        axis(p.y, key.y);
        axis(p.z, key.z);
        return in;
    }
    static std::uint32_t hash(const Key& k)
    {
        std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
        h = (h ^ (h >> 29) ^ static_cast<std::uint64_t>(k.y)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 32) ^ static_cast<std::uint64_t>(k.z)) * 0x94D049BB133111EBull;
        h ^= h >> 31;
        return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(h >> 32));
    }
    // The cell's slot, or the empty slot where it would be.
    std::size_t firstSlot(std::uint32_t h) const { return (h * std::size_t(0x9E3779B1u)) & (table_.size() - 1); }
    std::size_t probe(std::uint32_t h) const
    {
        const std::size_t mask = table_.size() - 1;
        std::size_t slot = firstSlot(h);
        while (table_[slot].hash != 0 && table_[slot].hash != h)
            slot = (slot + 1) & mask;
        return slot;
    }
    std::size_t find(const Key& k) const
    {
        const std::size_t slot = probe(hash(k));
        return table_[slot].hash != 0 ? slot : NotFound;
    }
    Slot& claim(const Key& k) { return claimHash(hash(k)); }
    Slot& claimHash(std::uint32_t h)
    {
        Slot& slot = table_[probe(h)];
        if (slot.hash == 0) {
            slot.hash = h;
            ++used_;
        }
        return slot;
    }
    // Cells left empty by moves are dropped; twice the room where they are still many.
    void grow()
    {
        const auto live = static_cast<std::size_t>(std::count_if(table_.begin(), table_.end(), [](const Slot& s) { return s.head != None; }));
        std::vector<Slot> old = std::move(table_);
        table_.clear();
        used_ = 0;
        sizeOnLargePages(table_, 4 * live < old.size() ? old.size() : 2 * old.size());
        for (const Slot& s : old)
            if (s.hash != 0 && s.head != None)
                claimHash(s.hash).head = s.head;
    }
    template <typename F>
    void forEachCellAround(const Vec& p, F&& f) const
    {
        const std::int64_t xs[2] = {cell(p.x - Near), cell(p.x + Near)};
        const std::int64_t ys[2] = {cell(p.y - Near), cell(p.y + Near)};
        const std::int64_t zs[2] = {cell(p.z - Near), cell(p.z + Near)};
        // A second cell along an axis only where the place lies near its face.
        const int na = xs[1] == xs[0] ? 1 : 2, nb = ys[1] == ys[0] ? 1 : 2, nc = zs[1] == zs[0] ? 1 : 2;
        for (int a = 0; a < na; ++a)
            for (int b = 0; b < nb; ++b)
                for (int c = 0; c < nc; ++c) {
                    const std::size_t slot = find({xs[a], ys[b], zs[c]});
                    if (slot != NotFound)
                        f(table_[slot].head);
                }
    }

    std::vector<Slot> table_;
    std::size_t used_ = 0;
    std::vector<std::uint32_t> next_; // by intersection number: the next in its cell's chain
    // By intersection number, from build() to the first insert() or remove(): 1 where an earlier
    // one stands in the same cell.
    std::vector<std::uint8_t> afterAnother_;
};

} // namespace netfile::consistency
