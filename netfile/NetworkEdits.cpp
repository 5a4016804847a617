#include "NetworkEdits.h"

namespace netfile {

namespace {
[[noreturn]] void notYet() { throw EditError("This edit is not available yet."); }
} // namespace

Edit replaceRecord(std::span<const std::uint8_t>, const NetworkReader&, std::size_t, const RecordValue&) { notYet(); }
Edit addIntersection(std::span<const std::uint8_t>, const NetworkReader&, std::optional<std::uint32_t>) { notYet(); }
Edit deleteIntersection(std::span<const std::uint8_t>, const NetworkReader&, std::uint32_t) { notYet(); }
Edit addAdditionalPoint(std::span<const std::uint8_t>, const NetworkReader&, std::optional<std::uint32_t>) { notYet(); }
Edit deleteAdditionalPoint(std::span<const std::uint8_t>, const NetworkReader&, std::uint32_t) { notYet(); }
Edit deleteRecords(std::span<const std::uint8_t>, const NetworkReader&, std::size_t, std::size_t) { notYet(); }
Edit insertRecord(std::span<const std::uint8_t>, const NetworkReader&, std::size_t, NewRecord) { notYet(); }
Edit moveRecord(std::span<const std::uint8_t>, const NetworkReader&, std::size_t, int) { notYet(); }

} // namespace netfile
