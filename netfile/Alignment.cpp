#include "AlignmentParts.h"

#include "Decode.h"
#include "LittleEndian.h"
#include "NetworkEdits.h"
#include "Recognition.h"
#include "Records.h"

#include <algorithm>
#include <cstring>

namespace netfile::alignment {

Explanation Explainer::run()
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

Press Explainer::press(PressKind kind, RecordKind record, std::uint64_t offset) const
{
    Press p;
    p.kind = kind;
    p.record = record;
    p.offset = offset;
    return p;
}

void Explainer::add(Press p)
{
    if (!p.certain())
        out_.certain = false;
    out_.presses.push_back(std::move(p));
}

void Explainer::tokenize(std::uint64_t pos)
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
bool Explainer::linesAsWritten(std::span<const std::uint8_t> record)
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
bool Explainer::repeats(std::size_t t) const
{
    if (t == 0 || tokens_[t].cross != tokens_[t - 1].cross)
        return false;
    const std::size_t size = sizeOf(tokens_[t]);
    return std::memcmp(file_.data() + tokens_[t].offset, file_.data() + tokens_[t - 1].offset, size) == 0;
}

bool Explainer::sameBytes(std::size_t t, std::size_t u) const
{
    return tokens_[t].cross == tokens_[u].cross
        && std::memcmp(file_.data() + tokens_[t].offset, file_.data() + tokens_[u].offset, sizeOf(tokens_[t])) == 0;
}

// Token t has the bytes of a record of its own intersection before it, not the one just
// before it: a point linked twice, a cross header pressed again after its points. (Two
// intersections may well hold equal point records.)
bool Explainer::copiesEarlier(std::size_t t) const
{
    for (std::size_t u = t >= std::size_t(PointsPerCross) + 1 ? t - PointsPerCross - 1 : 0; u + 1 < t; ++u)
        if (sameBytes(u, t))
            return true;
    return false;
}

// An intersection as prescribed starts at token i, and the next token starts another.
bool Explainer::clean(std::size_t i) const
{
    if (i + PointsPerCross >= tokens_.size() || !tokens_[i].cross)
        return false;
    for (std::size_t k = 1; k <= std::size_t(PointsPerCross); ++k)
        if (tokens_[i + k].cross)
            return false;
    const std::size_t next = i + PointsPerCross + 1;
    return next == tokens_.size() || (tokens_[next].cross && !repeats(next));
}

void Explainer::alignIntersections()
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
void Explainer::alignStretch(std::size_t a, std::size_t b, std::vector<Step>& steps)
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

// The presses of the alignment's steps, numbered as the records are meant to be.
void Explainer::emit(const std::vector<Step>& steps)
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
void Explainer::describeAlternative(const Alternative& alt)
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
void Explainer::checkPoint(std::size_t token, std::uint32_t intersection, int point)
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
} // namespace netfile::alignment

namespace netfile {


Explanation explain(std::span<const std::uint8_t> file)
{
    return alignment::Explainer(file).run();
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

} // namespace netfile
