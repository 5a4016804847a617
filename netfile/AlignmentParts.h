#pragma once

#include "Alignment.h"
#include "Layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

// The explainer of Alignment.h, shared by its two halves: the intersections' records aligned
// against the prescribed order (Alignment.cpp), and what follows them (AlignmentTail.cpp). Not for
// use outside them.
namespace netfile::alignment {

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
inline int stateOf(int points, bool deleted) { return points * 2 + (deleted ? 1 : 0); }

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
    Explanation run();

private:
    Press press(PressKind kind, RecordKind record, std::uint64_t offset) const;
    void add(Press p);
    void outOfStepAfterIntersections();
    void adPointOutOfStep(std::uint64_t body, std::uint64_t m);
    void unexplained(std::uint64_t offset);
    void holdFromFirstDoubt();
    static bool nearCount(std::uint64_t stated, std::uint64_t found);
    void explainIntersectionCount();
    std::span<const std::uint8_t> at(std::uint64_t offset) const { return file_.subspan(offset); }
    std::size_t sizeOf(const Token& t) const { return t.cross ? CrossSize : PointSize; }
    void tokenize(std::uint64_t pos);
    static bool linesAsWritten(std::span<const std::uint8_t> record);
    bool repeats(std::size_t t) const;
    bool sameBytes(std::size_t t, std::size_t u) const;
    bool copiesEarlier(std::size_t t) const;
    bool clean(std::size_t i) const;
    void alignIntersections();
    void alignStretch(std::size_t a, std::size_t b, std::vector<Step>& steps);

    struct Alternative {
        std::uint32_t ambiguity;
        std::uint32_t node;
        std::uint32_t from;
        Op op;
        std::size_t a, b;
    };

    void emit(const std::vector<Step>& steps);
    void describeAlternative(const Alternative& alt);
    void checkPoint(std::size_t token, std::uint32_t intersection, int point);
    void explainTail();
    void explainEndAmongIntersections(std::span<const std::uint8_t> rest);
    void cutShort(std::uint64_t offset, RecordKind due, std::uint32_t number, std::uint8_t point, std::uint32_t ambiguity, std::uint64_t into);
    bool namesPointsHeld(std::uint64_t body, std::uint64_t m, std::uint64_t adPoints) const;
    std::uint64_t firstNotHeld(std::uint64_t body, std::uint64_t from, std::uint64_t records) const;
    std::uint64_t firstOutOfStep(std::uint64_t body, std::uint64_t records) const;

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

} // namespace netfile::alignment
