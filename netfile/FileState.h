#pragma once

#include "NetworkReader.h"

// What a file's reading says about the file as a whole, for every front end to decide alike.
namespace netfile {

// The network holds at least one intersection, or its header counts some: a network file must
// (the wizard refuses a count of 0), so a file without is not saved.
inline bool hasIntersection(const ReaderSummary& s) { return s.intersections > 0 || s.intersectionCount.value_or(1) > 0; }
inline bool canBeSaved(const ReaderSummary& s) { return hasIntersection(s); }

// Nothing has been entered yet: no intersection or additional point, and no header counting one
// (no bytes at all, or the headers of a network just begun).
inline bool nothingEntered(const ReaderSummary& s)
{
    return s.intersections == 0 && s.additionalPoints == 0 && s.intersectionCount.value_or(0) == 0 && s.additionalPointCount.value_or(0) == 0;
}

// The file ends before a record the layout expects, and that is all that is wrong with it: a
// work file still being written, or a copy cut short. The records it holds are sound.
inline bool onlyEndsEarly(const ReaderSummary& s) { return s.missingRecords > 0 && !s.structureBroken && s.errors == 1; }

// The values of the records can be compared with each other (the consistency checks): the
// structure is intact and every record the counts call for is there. A file that ends early
// would be warned of every link to a record not written yet.
inline bool valuesComparable(const ReaderSummary& s) { return !s.structureBroken && s.missingRecords == 0; }

} // namespace netfile
