#include "Alignment.h"

#include "Decode.h"
#include "Layout.h"
#include "LittleEndian.h"
#include "NetworkEdits.h"
#include "Recognition.h"
#include "Records.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace netfile {

namespace {

using PI = layout::PointInteraction;
constexpr std::size_t HeaderSize = layout::NetworkHeader::Size;
constexpr std::size_t CrossSize = layout::CrossHeader::Size;
constexpr std::size_t PointSize = PI::Size;
constexpr std::size_t AdHeaderSize = layout::AdPointsHeader::Size;
constexpr std::size_t AdPointSize = layout::AdPointRecord::Size;
constexpr int PointsPerCross = static_cast<int>(PI::LineCount);

// One recognised record of the intersections' part.
struct Token {
    std::uint32_t offset; // files beyond 4 GB are not explained
    bool cross;
    bool damaged; // a point record with some of its constants damaged
};

// The cost of a wrong press. A repeat of an empty point costs a little more: empty points are
// all alike, so two in a row is what an intersection with two empty points holds.
constexpr int PressCost = 10;
constexpr int EmptyRepeatCost = PressCost + 1;
constexpr int Unreached = std::numeric_limits<int>::max();

// The ways a stretch of records is aligned against the prescribed order, one step each.
enum class Op : std::uint8_t {
    MatchCross,          // the cross header due
    MatchPoint,          // the point record due
    PointsThenCross,     // the points still due were not pressed; then the next cross header
    CrossThenPoint,      // the cross header was not pressed; the point record is its first
    PointsCrossThenPoint,// both
    MoveCross,           // four point records, then their own cross header
    Delete,              // an identical repeat of the record before it
    PointsAtEnd,         // the points still due at the end of a stretch were not pressed
};

// The alignment's states: points placed in the intersection (4: complete, a cross header due),
// and whether the record before was removed as a repeat (a run of identical records loses its
// last ones, never a middle one: one outcome, one explanation).
constexpr int States = (PointsPerCross + 1) * 2;
int stateOf(int points, bool deleted) { return points * 2 + (deleted ? 1 : 0); }

struct Cell {
    int cost = Unreached;
    std::uint8_t paths = 0; // 1, or 2 for two or more
    std::uint8_t preds = 0;
    std::array<std::uint32_t, 2> from{};
    std::array<Op, 2> op{};
};

struct Step {
    std::size_t token; // the first token it takes
    Op op;
    int pointsBefore;
};

class Explainer {
public:
    explicit Explainer(std::span<const std::uint8_t> file) : file_(file) {}

    Explanation run()
    {
        if (file_.size() < HeaderSize || file_.size() > std::numeric_limits<std::uint32_t>::max() || decodeNetworkHeader(file_.first<HeaderSize>()).format != layout::NetworkFormat) {
            unexplained(0);
            return std::move(out_);
        }
        const std::uint16_t reserved = le::u16At(file_, layout::NetworkHeader::Reserved);
        if (reserved != 0) {
            Press p = press(PressKind::ConstantsDamaged, RecordKind::NetworkHeader, layout::NetworkHeader::Reserved);
            p.from = reserved;
            p.changes.push_back({layout::NetworkHeader::Reserved, 2, {0, 0}});
            p.ambiguity = ++ambiguities_; // a damaged byte, not a wrong press: only offered
            add(std::move(p));
        }
        std::uint64_t pos = HeaderSize;
        // "Next>" of the start window pressed twice (or more).
        while (file_.size() >= pos + HeaderSize
               && std::equal(file_.begin(), file_.begin() + HeaderSize, file_.begin() + std::ptrdiff_t(pos))) {
            Press p = press(PressKind::Repeated, RecordKind::NetworkHeader, pos);
            p.changes.push_back({pos, HeaderSize, {}});
            add(std::move(p));
            pos += HeaderSize;
        }
        tokenize(pos);
        alignIntersections();
        explainTail();
        explainIntersectionCount();
        std::stable_sort(out_.presses.begin(), out_.presses.end(), [](const Press& a, const Press& b) { return a.offset < b.offset; });
        holdFromFirstDoubt();
        return std::move(out_);
    }

private:
    Press press(PressKind kind, RecordKind record, std::uint64_t offset) const
    {
        Press p;
        p.kind = kind;
        p.record = record;
        p.offset = offset;
        return p;
    }
    void add(Press p)
    {
        if (!p.certain())
            out_.certain = false;
        out_.presses.push_back(std::move(p));
    }
    // The records are out of step from the end of the intersections' records on: the bytes were
    // added or lost there, or in the last record read, whose tail may hold the next one's bytes;
    // and the stretch it was aligned in counted on it.
    void outOfStepAfterIntersections()
    {
        if (stoppedInRecord_ || tokens_.empty())
            unexplained(end_);
        else
            unexplained(std::min(std::uint64_t(tokens_.back().offset), lastStretchStart_));
    }
    // Additional point m from body on is out of step: the bytes were added or lost in it or in
    // the one before it, which may hold the next one's bytes in its tail.
    void adPointOutOfStep(std::uint64_t body, std::uint64_t m)
    {
        if (m == 0 && body == end_)
            outOfStepAfterIntersections();
        else
            unexplained(body + (m == 0 ? 0 : m - 1) * AdPointSize);
    }
    void unexplained(std::uint64_t offset)
    {
        Press p = press(PressKind::Unexplained, RecordKind::Unplaced, offset);
        p.count = file_.size() - offset;
        add(std::move(p));
    }

    // Where the first press stands whose intent is not certain, the records from there on may be
    // read out of step, or be other records than their place says: nothing from there to the end
    // is explained, whatever it looks like. That press stays, with the other explanations of its
    // stretch.
    void holdFromFirstDoubt()
    {
        const auto it = std::find_if(out_.presses.begin(), out_.presses.end(), [](const Press& p) { return !p.certain(); });
        if (it == out_.presses.end())
            return;
        const Press doubt = *it;
        std::vector<Press> alternatives;
        if (doubt.kind != PressKind::Unexplained)
            for (auto p = it + 1; p != out_.presses.end(); ++p)
                if (!p->certain() && p->ambiguity == doubt.ambiguity)
                    alternatives.push_back(*p);
        // The stretch it stands in was aligned as a whole: none of it is certain. A repair at the
        // very place (a record inserted there, sorted first) goes too.
        std::uint64_t from = doubt.offset;
        for (const auto& [start, end] : stretches_)
            if (start <= from && (from < end || end == end_))
                from = std::min(from, start);
        auto first = it;
        while (first != out_.presses.begin() && (first - 1)->offset >= from)
            --first;
        out_.presses.erase(first, out_.presses.end());
        out_.presses.push_back(doubt);
        out_.presses.insert(out_.presses.end(), alternatives.begin(), alternatives.end());
        out_.certain = false;
    }

    // A count typed wrong: one digit too many or too few, or a number near the right one. A count
    // far from the records found is more likely bytes damaged or out of step than a typing slip.
    static bool nearCount(std::uint64_t stated, std::uint64_t found)
    {
        return stated <= 2 * found + 8 && found <= 10 * stated + 8;
    }

    // The header's intersection count against the intersections found, when everything else is
    // certain (otherwise what was found is not).
    void explainIntersectionCount()
    {
        if (!out_.certain || tokens_.empty() || intersections_ > 0xFFFF)
            return;
        const std::uint16_t stated = le::u16At(file_, layout::NetworkHeader::Count);
        if (stated == intersections_)
            return;
        Press p = press(PressKind::IntersectionCount, RecordKind::NetworkHeader, layout::NetworkHeader::Count);
        p.from = stated;
        p.to = intersections_;
        p.changes.push_back({layout::NetworkHeader::Count, 2, {std::uint8_t(intersections_), std::uint8_t(intersections_ >> 8)}});
        if (!nearCount(stated, intersections_))
            p.ambiguity = ++ambiguities_;
        add(std::move(p));
    }

    std::span<const std::uint8_t> at(std::uint64_t offset) const { return file_.subspan(offset); }
    std::size_t sizeOf(const Token& t) const { return t.cross ? CrossSize : PointSize; }

    void tokenize(std::uint64_t pos)
    {
        tokens_.reserve(file_.size() / 43 + 1);
        while (pos < file_.size()) {
            const Recognised r = recognise(at(pos));
            if (r == Recognised::Other)
                break;
            const bool cross = r == Recognised::Cross;
            if (!cross && !linesAsWritten(at(pos))) {
                stoppedInRecord_ = true; // its tail holds other bytes: out of step from here
                break;
            }
            tokens_.push_back({static_cast<std::uint32_t>(pos), cross, r == Recognised::DamagedPoint});
            pos += cross ? CrossSize : PointSize;
        }
        end_ = pos;
        // The file ends among the intersections: at a record's end, or inside a record.
        endsInIntersections_ = !tokens_.empty() && (pos == file_.size() || startsLikeRecordCutShort(at(pos)));
    }

    // A point record's four lines as the wizard writes them: a state 0 to 3 and a fill byte, or
    // the two zero bytes of a slot never built. The tail of a record cut short inside, read with
    // the next record's bytes, rarely is.
    static bool linesAsWritten(std::span<const std::uint8_t> record)
    {
        for (std::size_t k = 0; k < PI::LineCount; ++k) {
            const std::size_t at = PI::Lines + k * layout::LineEntry::Size + layout::LineEntry::State;
            const std::uint8_t state = record[at], fill = record[at + 1];
            if (!((state <= 3 && fill == layout::FillByte) || (state == 0 && fill == 0)))
                return false;
        }
        return true;
    }

    // Token t repeats the one before it byte for byte.
    bool repeats(std::size_t t) const
    {
        if (t == 0 || tokens_[t].cross != tokens_[t - 1].cross)
            return false;
        const std::size_t size = sizeOf(tokens_[t]);
        return std::memcmp(file_.data() + tokens_[t].offset, file_.data() + tokens_[t - 1].offset, size) == 0;
    }

    bool sameBytes(std::size_t t, std::size_t u) const
    {
        return tokens_[t].cross == tokens_[u].cross
            && std::memcmp(file_.data() + tokens_[t].offset, file_.data() + tokens_[u].offset, sizeOf(tokens_[t])) == 0;
    }
    // Token t has the bytes of a record of its own intersection before it, not the one just
    // before it: a point linked twice, a cross header pressed again after its points. (Two
    // intersections may well hold equal point records.)
    bool copiesEarlier(std::size_t t) const
    {
        for (std::size_t u = t >= std::size_t(PointsPerCross) + 1 ? t - PointsPerCross - 1 : 0; u + 1 < t; ++u)
            if (sameBytes(u, t))
                return true;
        return false;
    }

    // An intersection as prescribed starts at token i, and the next token starts another.
    bool clean(std::size_t i) const
    {
        if (i + PointsPerCross >= tokens_.size() || !tokens_[i].cross)
            return false;
        for (std::size_t k = 1; k <= std::size_t(PointsPerCross); ++k)
            if (tokens_[i + k].cross)
                return false;
        const std::size_t next = i + PointsPerCross + 1;
        return next == tokens_.size() || (tokens_[next].cross && !repeats(next));
    }

    void alignIntersections()
    {
        std::vector<Step> steps;
        std::size_t i = 0;
        while (i < tokens_.size()) {
            if (clean(i)) {
                ++intersections_;
                for (int k = 0; k < PointsPerCross; ++k)
                    checkPoint(i + 1 + std::size_t(k), intersections_, k + 1);
                i += PointsPerCross + 1;
                continue;
            }
            // A stretch that leaves the order, up to and with the next intersection as prescribed
            // that another follows (or the end): a cross header that seems to open one may be the
            // one of the points before it, recorded after them.
            std::size_t j = i + 1;
            while (j < tokens_.size() && !(clean(j) && (j + PointsPerCross + 1 == tokens_.size() || clean(j + PointsPerCross + 1))))
                ++j;
            const std::size_t to = j < tokens_.size() ? j + PointsPerCross + 1 : j;
            if (to == tokens_.size())
                lastStretchStart_ = tokens_[i].offset;
            stretches_.push_back({tokens_[i].offset, to < tokens_.size() ? tokens_[to].offset : end_});
            steps.clear();
            ambiguous_.clear();
            alternatives_.clear();
            alignStretch(i, to, steps);
            emit(steps);
            i = to;
        }
    }

    // The cheapest alignment of tokens [a, b), starting with an intersection due and ending with
    // one complete; its steps appended to steps, and the stretches where another alignment costs
    // the same marked ambiguous.
    void alignStretch(std::size_t a, std::size_t b, std::vector<Step>& steps)
    {
        const std::size_t n = b - a;
        std::vector<Cell> cells((n + 1) * States);
        const auto id = [&](std::size_t t, int state) { return std::uint32_t((t - a) * States + std::size_t(state)); };
        const auto relax = [&](std::uint32_t from, std::uint32_t to, int cost, Op op) {
            const Cell& src = cells[from];
            Cell& dst = cells[to];
            const int total = src.cost + cost;
            if (total < dst.cost) {
                dst.cost = total;
                dst.paths = src.paths;
                dst.preds = 1;
                dst.from[0] = from;
                dst.op[0] = op;
            } else if (total == dst.cost) {
                dst.paths = std::uint8_t(std::min(2, dst.paths + src.paths));
                if (dst.preds < 2) {
                    dst.from[dst.preds] = from;
                    dst.op[dst.preds] = op;
                    ++dst.preds;
                }
            }
        };
        cells[id(a, stateOf(PointsPerCross, false))] = {0, 1, 0, {}, {}};
        for (std::size_t t = a; t < b; ++t) {
            const Token& tok = tokens_[t];
            const bool same = repeats(t);
            for (int points = 0; points <= PointsPerCross; ++points)
                for (int deleted = 0; deleted < 2; ++deleted) {
                    const std::uint32_t here = id(t, stateOf(points, deleted));
                    if (cells[here].cost == Unreached)
                        continue;
                    if (same)
                        relax(here, id(t + 1, stateOf(points, true)),
                              !tok.cross && isEmptyPoint(at(tok.offset)) ? EmptyRepeatCost : PressCost, Op::Delete);
                    // A record pressed again later, the same values: a copy of an earlier record of
                    // its intersection, the last of its run (one outcome). As likely as a repeated
                    // empty point: where either can go, what was meant is not certain. (Not an
                    // empty point: those are all alike, and two of them is what many intersections hold.)
                    if (!same && !(!tok.cross && isEmptyPoint(at(tok.offset))) && copiesEarlier(t) && !(t + 1 < b && sameBytes(t, t + 1)))
                        relax(here, id(t + 1, stateOf(points, true)), EmptyRepeatCost, Op::Delete);
                    if (same && deleted)
                        continue; // a run's repeats go from its end
                    const int missing = PointsPerCross - points;
                    if (tok.cross) {
                        relax(here, id(t + 1, stateOf(0, false)), missing * PressCost, missing ? Op::PointsThenCross : Op::MatchCross);
                        continue;
                    }
                    if (points < PointsPerCross)
                        relax(here, id(t + 1, stateOf(points + 1, false)), 0, Op::MatchPoint);
                    relax(here, id(t + 1, stateOf(1, false)), (missing + 1) * PressCost,
                          missing ? Op::PointsCrossThenPoint : Op::CrossThenPoint);
                    if (points == PointsPerCross && t + PointsPerCross < b) {
                        bool fits = tokens_[t + PointsPerCross].cross;
                        for (std::size_t k = 1; fits && k < std::size_t(PointsPerCross); ++k)
                            fits = !tokens_[t + k].cross;
                        if (fits)
                            relax(here, id(t + PointsPerCross + 1, stateOf(PointsPerCross, false)), PressCost, Op::MoveCross);
                    }
                }
        }
        // The end: the points still due were not pressed; or, where the file ends, it was cut short
        // there (one event, whatever it cut off).
        const bool cutEnd = b == tokens_.size() && endsInIntersections_;
        int best = Unreached;
        int bestState = 0;
        int ties = 0;
        for (int points = 0; points <= PointsPerCross; ++points)
            for (int deleted = 0; deleted < 2; ++deleted) {
                const Cell& c = cells[id(b, stateOf(points, deleted))];
                if (c.cost == Unreached)
                    continue;
                const int total = c.cost + (cutEnd ? 0 : (PointsPerCross - points) * PressCost);
                if (total < best) {
                    best = total;
                    bestState = stateOf(points, deleted);
                    ties = 1;
                } else if (total == best) {
                    ++ties;
                }
            }

        // The cheapest alignment, back from the end.
        std::vector<std::uint32_t> nodes; // from the end back to the start
        std::vector<Op> ops;
        for (std::uint32_t node = id(b, bestState); node != id(a, stateOf(PointsPerCross, false));) {
            nodes.push_back(node);
            ops.push_back(cells[node].op[0]);
            node = cells[node].from[0];
        }
        nodes.push_back(id(a, stateOf(PointsPerCross, false)));
        std::reverse(nodes.begin(), nodes.end());
        std::reverse(ops.begin(), ops.end());
        const std::size_t first = steps.size();
        for (std::size_t s = 0; s < ops.size(); ++s) {
            const std::size_t t = a + nodes[s] / States;
            steps.push_back({t, ops[s], int(nodes[s] % States) / 2});
        }
        const int endPoints = bestState / 2;
        if (endPoints < PointsPerCross)
            steps.push_back({b, Op::PointsAtEnd, endPoints}); // at b: before what follows
        const std::size_t last = steps.size();

        // Where another alignment costs the same: the stretch back to where they meet again.
        std::vector<std::uint32_t> onPath(n + 1, std::numeric_limits<std::uint32_t>::max());
        for (std::uint32_t node : nodes)
            onPath[node / States] = node;
        const auto markFrom = [&](std::size_t fromStep) {
            const std::uint32_t amb = ++ambiguities_;
            for (std::size_t s = fromStep; s < last; ++s)
                ambiguous_.push_back({s, amb});
        };
        if (ties > 1) {
            markFrom(first);
            return;
        }
        for (std::size_t s = nodes.size(); s-- > 1;) {
            const Cell& c = cells[nodes[s]];
            if (c.preds < 2)
                continue;
            // Back along the other way until it meets this one.
            std::uint32_t node = c.from[1];
            while (onPath[node / States] != node)
                node = cells[node].from[0];
            std::size_t meet = 0;
            while (nodes[meet] != node)
                ++meet;
            const std::uint32_t amb = ++ambiguities_;
            for (std::size_t k = meet; k < s; ++k)
                ambiguous_.push_back({first + k, amb});
            alternatives_.push_back({amb, nodes[s], c.from[1], c.op[1], a, b});
            s = meet + 1;
        }
        // A cross header forgotten is certain only on its own: with another press beside it, a
        // cross header recorded late among repeats explains the stretch as well.
        const auto isPress = [&](std::size_t s) { return steps[s].op != Op::MatchCross && steps[s].op != Op::MatchPoint; };
        const auto isCrossMissing = [&](std::size_t s) { return steps[s].op == Op::CrossThenPoint || steps[s].op == Op::PointsCrossThenPoint; };
        // So is an empty point removed as pressed twice: empty points are all alike, and two of
        // them is what many intersections hold.
        const auto isEmptyRemoved = [&](std::size_t s) {
            return steps[s].op == Op::Delete && !tokens_[steps[s].token].cross && isEmptyPoint(at(tokens_[steps[s].token].offset));
        };
        std::size_t presses = 0;
        bool weak = false;
        for (std::size_t s = first; s < last; ++s) {
            presses += isPress(s);
            weak = weak || isCrossMissing(s) || isEmptyRemoved(s);
        }
        if (weak && presses > 1) {
            markFrom(first);
            return;
        }
        // A cross header after four points of which two neighbours are the same (empty points
        // aside): a point pressed twice and the cross header recorded after five records explain
        // it as well.
        for (std::size_t s = first; s < last; ++s)
            if (steps[s].op == Op::MoveCross)
                for (std::size_t k = 0; k < std::size_t(PointsPerCross); ++k)
                    if (repeats(steps[s].token + k) && !isEmptyPoint(at(tokens_[steps[s].token + k].offset))) {
                        markFrom(first);
                        return;
                    }
        // An intersection that lacks both its cross header and points is more than one press: what
        // it was meant to be is not certain.
        bool crossMissing = false;
        for (std::size_t s = first; s < last; ++s) {
            const Op op = steps[s].op;
            if (op == Op::PointsCrossThenPoint || (crossMissing && (op == Op::PointsThenCross || op == Op::PointsAtEnd))) {
                markFrom(first);
                return;
            }
            if (op == Op::CrossThenPoint)
                crossMissing = true;
            else if (op == Op::MatchCross || op == Op::MoveCross || op == Op::PointsThenCross || op == Op::PointsAtEnd)
                crossMissing = false;
        }
    }

    struct Alternative {
        std::uint32_t ambiguity;
        std::uint32_t node;
        std::uint32_t from;
        Op op;
        std::size_t a, b;
    };

    // The presses of the alignment's steps, numbered as the records are meant to be.
    void emit(const std::vector<Step>& steps)
    {
        std::sort(ambiguous_.begin(), ambiguous_.end());
        auto amb = ambiguous_.begin();
        std::uint32_t& intersection = intersections_; // intersections placed so far
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const Step& step = steps[s];
            while (amb != ambiguous_.end() && amb->first < s)
                ++amb;
            const std::uint32_t ambiguity = amb != ambiguous_.end() && amb->first == s ? amb->second : 0;
            const std::size_t before = out_.presses.size();
            const std::uint64_t offset = step.token < tokens_.size() ? tokens_[step.token].offset : end_;
            const auto missingPoints = [&] {
                Press p = press(PressKind::PointsMissing, RecordKind::PointInteraction, offset);
                p.number = intersection == 0 ? 0 : intersection - 1;
                p.point = std::uint8_t(step.pointsBefore + 1);
                p.count = std::uint64_t(PointsPerCross - step.pointsBefore);
                std::vector<std::uint8_t> points;
                const PointInteraction empty = emptyPointRecord();
                for (std::uint64_t k = 0; k < p.count; ++k)
                    points.insert(points.end(), empty.begin(), empty.end());
                p.changes.push_back({offset, 0, std::move(points)});
                out_.presses.push_back(std::move(p));
            };
            const auto missingCross = [&] {
                Press p = press(PressKind::CrossMissing, RecordKind::CrossHeader, offset);
                p.number = intersection++;
                const CrossHeader cross = startCrossHeader();
                p.changes.push_back({offset, 0, {cross.begin(), cross.end()}});
                out_.presses.push_back(std::move(p));
            };
            switch (step.op) {
            case Op::MatchCross:
                ++intersection;
                break;
            case Op::MatchPoint:
                checkPoint(step.token, intersection, step.pointsBefore + 1);
                break;
            case Op::PointsThenCross:
                missingPoints();
                ++intersection;
                break;
            case Op::PointsAtEnd:
                if (step.token >= tokens_.size() && endsInIntersections_)
                    endPoints_ = step.pointsBefore; // cut short, not points forgotten
                else
                    missingPoints();
                break;
            case Op::CrossThenPoint:
                missingCross();
                checkPoint(step.token, intersection, 1);
                break;
            case Op::PointsCrossThenPoint:
                missingPoints();
                missingCross();
                checkPoint(step.token, intersection, 1);
                break;
            case Op::MoveCross: {
                const Token& cross = tokens_[step.token + PointsPerCross];
                Press p = press(PressKind::CrossAfterPoints, RecordKind::CrossHeader, offset);
                p.number = intersection++;
                const auto bytes = at(cross.offset).first(CrossSize);
                p.changes.push_back({offset, 0, {bytes.begin(), bytes.end()}});
                p.changes.push_back({cross.offset, CrossSize, {}});
                out_.presses.push_back(std::move(p));
                for (int k = 0; k < PointsPerCross; ++k)
                    checkPoint(step.token + std::size_t(k), intersection, k + 1);
                break;
            }
            case Op::Delete: {
                const Token& tok = tokens_[step.token];
                Press p = press(PressKind::Repeated, tok.cross ? RecordKind::CrossHeader : RecordKind::PointInteraction, offset);
                p.number = intersection == 0 ? 0 : intersection - 1;
                p.point = std::uint8_t(tok.cross ? 0 : std::max(step.pointsBefore, 1));
                p.from = repeats(step.token) ? 0 : 1; // 1: pressed again later
                p.changes.push_back({offset, sizeOf(tok), {}});
                out_.presses.push_back(std::move(p));
                break;
            }
            }
            for (std::size_t k = before; k < out_.presses.size(); ++k)
                if (ambiguity != 0) {
                    out_.presses[k].ambiguity = ambiguity;
                    out_.certain = false;
                }
        }
        for (const Alternative& alt : alternatives_)
            describeAlternative(alt);
    }

    // The other explanation of an ambiguous stretch, as presses that are only offered.
    void describeAlternative(const Alternative& alt)
    {
        // Described by its first step: what it would do differently where the ways part.
        Press p;
        p.ambiguity = alt.ambiguity;
        p.choice = 1;
        switch (alt.op) {
        case Op::Delete: {
            const std::size_t t = alt.a + alt.from / States;
            const Token& tok = tokens_[t];
            p.kind = PressKind::Repeated;
            p.record = tok.cross ? RecordKind::CrossHeader : RecordKind::PointInteraction;
            p.offset = tok.offset;
            p.from = repeats(t) ? 0 : 1;
            p.changes.push_back({tok.offset, sizeOf(tok), {}});
            break;
        }
        case Op::MoveCross:
            p.kind = PressKind::CrossAfterPoints;
            p.record = RecordKind::CrossHeader;
            p.offset = tokens_[alt.a + alt.from / States].offset;
            break;
        case Op::CrossThenPoint:
        case Op::PointsCrossThenPoint:
            p.kind = PressKind::CrossMissing;
            p.record = RecordKind::CrossHeader;
            p.offset = tokens_[alt.a + alt.from / States].offset;
            break;
        default:
            p.kind = PressKind::PointsMissing;
            p.record = RecordKind::PointInteraction;
            p.offset = alt.a + alt.from / States < tokens_.size() ? tokens_[alt.a + alt.from / States].offset : end_;
            p.count = 1;
            break;
        }
        out_.certain = false;
        out_.presses.push_back(std::move(p));
    }

    // A point record kept: its constants and line constants as designed, or a press that mends them.
    void checkPoint(std::size_t token, std::uint32_t intersection, int point)
    {
        const Token& tok = tokens_[token];
        const auto record = at(tok.offset).first(PointSize);
        bool asDesigned = !tok.damaged;
        for (std::size_t k = 0; asDesigned && k < PI::LineCount; ++k)
            asDesigned = le::u16At(record, PI::Lines + k * layout::LineEntry::Size + layout::LineEntry::Constant) == 0;
        if (asDesigned)
            return;
        PointInteraction fixed{};
        std::copy(record.begin(), record.end(), fixed.begin());
        if (tok.damaged) {
            const PointInteraction designed = emptyPointRecord();
            std::copy(designed.begin() + PI::ConstantFloat, designed.begin() + PI::ConstantsEnd, fixed.begin() + PI::ConstantFloat);
        }
        for (std::size_t k = 0; k < PI::LineCount; ++k) {
            const std::size_t line = PI::Lines + k * layout::LineEntry::Size + layout::LineEntry::Constant;
            fixed[line] = 0;
            fixed[line + 1] = 0;
        }
        if (std::equal(fixed.begin(), fixed.end(), record.begin()))
            return;
        Press p = press(PressKind::ConstantsDamaged, RecordKind::PointInteraction, tok.offset);
        p.from = tok.damaged ? 1 : 0;
        p.number = intersection == 0 ? 0 : intersection - 1;
        p.point = std::uint8_t(point);
        p.changes.push_back({tok.offset, PointSize, {fixed.begin(), fixed.end()}});
        // Damaged bytes, not a wrong press; and a record read out of step looks the same.
        p.ambiguity = ++ambiguities_;
        add(std::move(p));
    }

    // What follows the intersections: the end of a file cut short, or the additional-points
    // section. Only whole records read in step are explained as wrong presses; bytes that make no
    // record (added, lost, cut off or running on) are named where they stand and left as they are.
    void explainTail()
    {
        if (tokens_.empty())
            return; // no intersections: the reader says so, nothing here is a wrong press
        const std::span<const std::uint8_t> rest = at(end_);
        const std::uint64_t start = end_;
        if (endsInIntersections_) {
            explainEndAmongIntersections(rest);
            return;
        }
        // A point record's constants further on: the records there are out of step, by bytes
        // lost or added; nothing after here is read from them.
        if (findPointConstants(rest) < rest.size()) {
            outOfStepAfterIntersections();
            return;
        }
        // Whole additional points without a header, unless a header that counts the records after
        // it stands first (then 20 bytes run on after them).
        const bool countedRecords = rest.size() >= AdHeaderSize && couldBeAdPointsHeader(rest)
            && le::u16At(rest, layout::AdPointsHeader::Count) > 0
            && le::u16At(rest, layout::AdPointsHeader::Count) == (rest.size() - AdHeaderSize) / AdPointSize
            && firstOutOfStep(start + AdHeaderSize, (rest.size() - AdHeaderSize) / AdPointSize) == (rest.size() - AdHeaderSize) / AdPointSize;
        if (rest.size() % AdPointSize == 0 && !countedRecords) {
            const std::uint64_t count = rest.size() / AdPointSize;
            const std::uint64_t m = std::min(firstOutOfStep(start, count), firstNotHeld(start, 0, count));
            if (m < count || count > 0xFFFF) {
                adPointOutOfStep(start, std::min(m, count));
                return;
            }
            Press p = press(PressKind::AdHeaderMissing, RecordKind::AdPointsHeader, start);
            p.count = count;
            p.changes.push_back({start, 0, {std::uint8_t(count), std::uint8_t(count >> 8), 0, 0}});
            add(std::move(p));
            return;
        }
        if (rest.size() < AdHeaderSize) {
            outOfStepAfterIntersections();
            return;
        }
        const std::uint64_t header = start;
        std::uint64_t body = start + AdHeaderSize;
        const std::uint16_t reserved = le::u16At(rest, layout::AdPointsHeader::Reserved);
        if (reserved != 0) {
            // A damaged byte, or bytes out of step: only offered, and nothing after it is read.
            Press p = press(PressKind::ConstantsDamaged, RecordKind::AdPointsHeader, start + layout::AdPointsHeader::Reserved);
            p.from = reserved;
            p.changes.push_back({start + layout::AdPointsHeader::Reserved, 2, {0, 0}});
            p.ambiguity = ++ambiguities_;
            add(std::move(p));
            return;
        }
        // "Set>" pressed twice (told only once the records after it are known to be in step).
        const bool twice = rest.size() >= 2 * AdHeaderSize && std::equal(rest.begin(), rest.begin() + AdHeaderSize, rest.begin() + AdHeaderSize)
            && (rest.size() - 2 * AdHeaderSize) % AdPointSize == 0;
        if (twice)
            body += AdHeaderSize;
        const std::uint16_t stated = le::u16At(file_, header + layout::AdPointsHeader::Count);
        const std::uint64_t records = (file_.size() - body) / AdPointSize;
        const std::uint64_t trailing = (file_.size() - body) % AdPointSize;
        // Only records in step are explained, or kept as they are by a repair before them.
        if (const std::uint64_t m = firstOutOfStep(body, records); m < records) {
            adPointOutOfStep(twice && m == 0 ? body - AdHeaderSize : body, m);
            return;
        }
        if (twice) {
            Press p = press(PressKind::Repeated, RecordKind::AdPointsHeader, body - AdHeaderSize);
            p.changes.push_back({body - AdHeaderSize, AdHeaderSize, {}});
            add(std::move(p));
        }
        if (trailing == 0 && records == stated)
            return;
        const std::uint64_t from = body + records * AdPointSize;
        if (trailing > 0) {
            if (trailing == AdHeaderSize && records == stated
                && std::equal(file_.begin() + std::ptrdiff_t(header), file_.begin() + std::ptrdiff_t(header + AdHeaderSize),
                              file_.begin() + std::ptrdiff_t(from))) {
                // "Set>" pressed again after the additional points.
                Press p = press(PressKind::Repeated, RecordKind::AdPointsHeader, from);
                p.changes.push_back({from, AdHeaderSize, {}});
                add(std::move(p));
                return;
            }
            if (stated > records) {
                // The file ends inside the next additional point the header counts.
                cutShort(from, RecordKind::AdPointRecord, std::uint32_t(records), 0, 0, trailing);
                return;
            }
            // Bytes running on after the records: junk, or the start of a record the count
            // does not know. Offered for removal, never removed by a full repair.
            Press p = press(PressKind::RunsOn, RecordKind::Unplaced, from);
            p.count = trailing;
            p.changes.push_back({from, trailing, {}});
            p.ambiguity = ++ambiguities_;
            add(std::move(p));
            return;
        }
        const auto countPress = [&](std::uint32_t ambiguity) {
            Press p = press(PressKind::AdPointCount, RecordKind::AdPointsHeader, header + layout::AdPointsHeader::Count);
            p.from = stated;
            p.to = std::int64_t(records);
            p.changes.push_back({p.offset, 2, {std::uint8_t(records), std::uint8_t(records >> 8)}});
            p.ambiguity = ambiguity;
            return p;
        };
        if (records > 0xFFFF) {
            unexplained(header);
            return;
        }
        if (stated > records) {
            // The count typed too high, or the file cut short after its last whole record.
            const std::uint32_t ambiguity = ++ambiguities_;
            add(countPress(ambiguity));
            cutShort(from, RecordKind::AdPointRecord, std::uint32_t(records), 0, ambiguity, 0);
            return;
        }
        // Records beyond the count: the count typed too low (one press, however many records),
        // or, one record beyond it, "SetPoint" pressed twice where two neighbours are the same.
        if (records == std::uint64_t(stated) + 1) {
            std::vector<std::uint64_t> repeats;
            for (std::uint64_t m = 1; m < records; ++m) {
                const std::uint8_t* here = file_.data() + body + m * AdPointSize;
                const bool same = std::memcmp(here, here - AdPointSize, AdPointSize) == 0;
                const bool runGoesOn = m + 1 < records && std::memcmp(here, here + AdPointSize, AdPointSize) == 0;
                if (same && !runGoesOn)
                    repeats.push_back(m); // of a run, its last: one outcome
            }
            if (!repeats.empty()) {
                const std::uint32_t ambiguity = ++ambiguities_;
                add(countPress(ambiguity));
                std::uint8_t choice = 0;
                for (const std::uint64_t m : repeats) {
                    Press p = press(PressKind::Repeated, RecordKind::AdPointRecord, body + m * AdPointSize);
                    p.number = std::uint32_t(m - 1);
                    p.changes.push_back({p.offset, AdPointSize, {}});
                    p.ambiguity = ambiguity;
                    p.choice = std::uint8_t(std::min(++choice, std::uint8_t(255)));
                    add(std::move(p));
                }
                return;
            }
        }
        if (const std::uint64_t m = firstNotHeld(body, stated, records); m < records) {
            adPointOutOfStep(body, m);
            return;
        }
        add(countPress(nearCount(stated, records) ? 0 : ++ambiguities_));
    }

    // The file ends among the intersections: cut short there, or "Set>" not pressed.
    void explainEndAmongIntersections(std::span<const std::uint8_t> rest)
    {
        const bool complete = endPoints_ == PointsPerCross;
        const std::uint32_t last = intersections_ == 0 ? 0 : intersections_ - 1;
        if (!rest.empty()) {
            if (looksLikeCrossHeader(rest) || !complete)
                cutShort(end_, looksLikeCrossHeader(rest) ? RecordKind::CrossHeader : RecordKind::PointInteraction,
                         looksLikeCrossHeader(rest) ? intersections_ : last, looksLikeCrossHeader(rest) ? 0 : std::uint8_t(endPoints_ + 1), 0,
                         rest.size());
            else
                cutShort(end_, RecordKind::PointInteraction, last, 0, 0, rest.size()); // a point record after the four
            return;
        }
        std::uint32_t ambiguity = 0;
        if (complete && out_.certain && le::u16At(file_, layout::NetworkHeader::Count) == intersections_) {
            // Every intersection the header counts is there: "Set>" not pressed, or the file cut
            // short exactly where the additional points began.
            ambiguity = ++ambiguities_;
            Press p = press(PressKind::AdHeaderMissing, RecordKind::AdPointsHeader, end_);
            p.changes.push_back({end_, 0, {0, 0, 0, 0}});
            p.ambiguity = ambiguity;
            add(std::move(p));
        }
        if (complete)
            cutShort(end_, RecordKind::CrossHeader, intersections_, 0, ambiguity, 0);
        else
            cutShort(end_, RecordKind::PointInteraction, last, std::uint8_t(endPoints_ + 1), ambiguity, 0);
    }

    // The file ends `into` bytes into the record due at offset (0: before it): cut short there.
    // Nothing to repair: the records before it are intact, what it cut off cannot be made up.
    void cutShort(std::uint64_t offset, RecordKind due, std::uint32_t number, std::uint8_t point, std::uint32_t ambiguity, std::uint64_t into)
    {
        Press p = press(PressKind::CutShort, due, offset);
        p.number = number;
        p.point = point;
        p.count = into;
        p.ambiguity = ambiguity ? ambiguity : ++ambiguities_;
        p.choice = ambiguity ? 1 : 0;
        add(std::move(p));
    }

    // Additional-point record m from body on names points the file holds (or none) where a
    // repair counts on it being one: a count raised to take it in, a header inserted before it.
    bool namesPointsHeld(std::uint64_t body, std::uint64_t m, std::uint64_t adPoints) const
    {
        using L = layout::AdPointRecord;
        const auto record = at(body + m * AdPointSize);
        const std::uint16_t real = le::u16At(record, L::RealSecond);
        const auto main = [&](std::size_t field) {
            const std::uint16_t n = le::u16At(record, field);
            return n == layout::NoPoint || n < intersections_;
        };
        return (real == layout::NoPoint || std::uint16_t(real - layout::AdditionalPointBase) < adPoints) && main(L::GeneralFirst)
            && main(L::GeneralSecond);
    }
    std::uint64_t firstNotHeld(std::uint64_t body, std::uint64_t from, std::uint64_t records) const
    {
        for (std::uint64_t m = from; m < records; ++m)
            if (!namesPointsHeld(body, m, records))
                return m;
        return records;
    }

    // The first of records additional-point records from body on that is not read in step
    // (looksLikeAdPoint), or records.
    std::uint64_t firstOutOfStep(std::uint64_t body, std::uint64_t records) const
    {
        for (std::uint64_t m = 0; m < records; ++m)
            if (!looksLikeAdPoint(at(body + m * AdPointSize), records))
                return m;
        return records;
    }

    std::span<const std::uint8_t> file_;
    Explanation out_;
    std::vector<Token> tokens_;
    std::uint64_t end_ = HeaderSize;
    std::uint32_t intersections_ = 0;
    bool endsInIntersections_ = false;
    bool stoppedInRecord_ = false; // at a point record whose lines hold other bytes
    std::uint64_t lastStretchStart_ = std::numeric_limits<std::uint64_t>::max(); // of a stretch aligned up to the last record
    int endPoints_ = PointsPerCross; // points of the last intersection, where the file ends among them
    std::uint32_t ambiguities_ = 0;
    std::vector<std::pair<std::size_t, std::uint32_t>> ambiguous_; // step, ambiguity
    std::vector<Alternative> alternatives_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> stretches_; // the bytes of each stretch aligned
};

std::string num(std::uint64_t v) { return std::to_string(v); }
std::string plural(std::uint64_t n, const char* one, const char* many) { return num(n) + " " + (n == 1 ? one : many); }

std::string intersectionOf(const Press& p) { return "intersection " + num(p.number); }
std::string pointOf(const Press& p) { return intersectionOf(p) + ", point " + num(p.point); }

} // namespace

Explanation explain(std::span<const std::uint8_t> file)
{
    return Explainer(file).run();
}

Finding findingOf(const Press& p)
{
    Finding f;
    f.kind = FindingKind::WrongPress;
    // Damaged reserved words and line constants are warnings, as the reader has them; so is a
    // candidate explanation. A file cut short or read out of step is an error, certain or not.
    const bool broken = p.kind == PressKind::CutShort || p.kind == PressKind::RunsOn || p.kind == PressKind::Unexplained;
    f.severity = !broken && (!p.certain() || (p.kind == PressKind::ConstantsDamaged && !(p.record == RecordKind::PointInteraction && p.from)))
        ? Severity::Warning
        : Severity::Error;
    f.offset = p.offset;
    f.number = p.number;
    f.point = p.point;
    f.line = p.choice;
    f.field = static_cast<std::uint16_t>(static_cast<unsigned>(p.kind) | static_cast<unsigned>(p.record) << 8);
    f.expected = p.from;
    f.found = p.to;
    f.count = p.count;
    std::memcpy(f.bytes.data(), &p.ambiguity, sizeof p.ambiguity);
    return f;
}

Press pressOf(const Finding& f)
{
    Press p;
    p.kind = static_cast<PressKind>(f.field & 0xFF);
    p.record = static_cast<RecordKind>(f.field >> 8);
    p.offset = f.offset;
    p.number = f.number;
    p.point = f.point;
    p.choice = f.line;
    p.from = f.expected;
    p.to = f.found;
    p.count = f.count;
    std::memcpy(&p.ambiguity, f.bytes.data(), sizeof p.ambiguity);
    return p;
}

std::string describePress(const Press& p)
{
    switch (p.kind) {
    case PressKind::Repeated:
        switch (p.record) {
        case RecordKind::NetworkHeader: return "the network header: \"Next>\" of the start window pressed twice (a repeat of the header)";
        case RecordKind::CrossHeader: return intersectionOf(p) + ": \"SetCross\" pressed twice (a repeat of the cross header before it)";
        case RecordKind::PointInteraction: return pointOf(p) + ": \"SetIntForOnePoint\" pressed twice (a repeat of the record before it)";
        case RecordKind::AdPointsHeader: return "the additional-points header: \"Set>\" pressed twice (a repeat of the header before it)";
        case RecordKind::AdPointRecord: return "additional point " + num(p.number) + ": \"SetPoint\" pressed twice (a repeat of the record before it)";
        case RecordKind::Unplaced: break;
        }
        return "a record pressed twice";
    case PressKind::CrossAfterPoints:
        return intersectionOf(p) + ": its cross header stands after its four points (\"SetCross\" pressed after them)";
    case PressKind::CrossMissing:
        return intersectionOf(p) + ": its cross header is missing (\"SetCross\" not pressed)";
    case PressKind::PointsMissing:
        return intersectionOf(p) + ": " + (p.count == 1 ? "a point record is" : num(p.count) + " point records are")
            + " missing (\"SetIntForOnePoint\" pressed " + (p.count == 3 ? std::string("once") : num(4 - p.count) + " times") + ", not 4 times)";
    case PressKind::AdHeaderMissing:
        return "the additional-points header is missing (\"Set>\" not pressed)";
    case PressKind::CutShort:
        return (p.record == RecordKind::AdPointRecord ? "additional point " + num(p.number)
                                                      : std::string(p.record == RecordKind::CrossHeader ? "a cross header" : "a point record"))
            + ": the file ends " + plural(p.count, "byte", "bytes") + " into it (the record is cut short)";
    case PressKind::RunsOn:
        return "the file runs on " + plural(p.count, "byte", "bytes") + " after the last record, too few for a record";
    case PressKind::ConstantsDamaged:
        switch (p.record) {
        case RecordKind::NetworkHeader: return "the network header's reserved field is " + num(std::uint64_t(p.from)) + ", not 0";
        case RecordKind::AdPointsHeader: return "the additional-points header's reserved field is " + num(std::uint64_t(p.from)) + ", not 0";
        default:
            return pointOf(p) + (p.from ? ": its constant bytes at +8..+19 are damaged" : ": a line's constant is not 0");
        }
    case PressKind::IntersectionCount:
        return "the header counts " + num(std::uint64_t(p.from)) + " intersections, the file holds " + num(std::uint64_t(p.to));
    case PressKind::AdPointCount:
        return "the additional-points header counts " + num(std::uint64_t(p.from)) + ", the file holds " + num(std::uint64_t(p.to));
    case PressKind::Unexplained:
        return "from here on (" + plural(p.count, "byte", "bytes") + ") the records fit no order of wrong presses";
    }
    return {};
}

std::string describeForFix(const Press& p)
{
    switch (p.kind) {
    case PressKind::Repeated:
        if (p.from && p.record == RecordKind::CrossHeader)
            return intersectionOf(p) + ": \"SetCross\" pressed again later (a copy of an earlier cross header)";
        if (p.from && p.record == RecordKind::PointInteraction)
            return pointOf(p) + ": \"SetIntForOnePoint\" pressed again later (a copy of an earlier record)";
        break;
    case PressKind::CutShort: {
        std::string due;
        switch (p.record) {
        case RecordKind::CrossHeader: due = intersectionOf(p) + "'s cross header"; break;
        case RecordKind::PointInteraction:
            due = p.point ? pointOf(p) : "a point record after " + intersectionOf(p) + "'s four points";
            break;
        case RecordKind::AdPointRecord: due = "additional point " + num(p.number); break;
        default: due = "the record due"; break;
        }
        if (p.count > 0)
            return "the file ends " + plural(p.count, "byte", "bytes") + " into " + due + ": it was cut short; the records before it are intact";
        return "the file ends before " + due + ": it was cut short there; the records before it are intact";
    }
    case PressKind::RunsOn:
        return "the file runs on " + plural(p.count, "byte", "bytes") + " after the last record: bytes that make no record";
    case PressKind::Unexplained:
        return "bytes were added or lost here or soon after: from here on (" + plural(p.count, "byte", "bytes")
            + ") the records are out of step; nothing from here on is changed";
    default: break;
    }
    return describePress(p);
}

std::string describePressRepair(const Press& p)
{
    switch (p.kind) {
    case PressKind::Repeated: return "removed the repeat";
    case PressKind::CrossAfterPoints: return "moved the cross header before its points";
    case PressKind::CrossMissing:
        return "inserted a cross header with the values \"Add intersection\" uses; enter its position and speed factor";
    case PressKind::PointsMissing:
        return "appended " + plural(p.count, "empty point record", "empty point records") + "; enter what the missing points link to";
    case PressKind::AdHeaderMissing: return "inserted an additional-points header counting " + num(p.count);
    case PressKind::CutShort:
    case PressKind::RunsOn: return "removed " + plural(p.count, "byte", "bytes") + " at the end";
    case PressKind::ConstantsDamaged:
        return p.record == RecordKind::PointInteraction ? "rewrote its constants to the designed values" : "set it to 0";
    case PressKind::IntersectionCount:
    case PressKind::AdPointCount: return "set the count to " + num(std::uint64_t(p.to));
    case PressKind::Unexplained: break;
    }
    return {};
}

} // namespace netfile
