#pragma once

#include "Error.h"
#include "Layout.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A field's value as a person types and reads it: the rules that turn the text of an editor's
// field into the number stored, and the few texts shown for stored values. The typing rules are
// the wizard's (Conversions.h); the ranges are those of the fields.
namespace netfile {

enum class FieldTextError {
    NotANumber,            // a decimal field's text is no number
    NotWhole,              // a whole-number field's text is no whole number
    CountOutOfRange,       // a count outside 0..65535
    ReferenceOutOfRange,   // a point number outside 0..65534
    StoredAsNone,          // the additional point whose stored reference would read as "none"
    BeyondSinglePrecision, // a decimal too large for a single-precision float
    NoIntersection,        // an intersection count of 0: a network has one at least, as the wizard asks
};

class FieldTextRefused : public Error {
public:
    FieldTextRefused(FieldTextError reason, const std::string& what) : Error(what), reason_(reason) {}
    FieldTextError reason() const { return reason_; }

private:
    FieldTextError reason_;
};

// The largest point number a reference can name (0xFFFF means none).
inline constexpr std::int32_t LargestReference = layout::NoPoint - 1;
// The additional point that cannot be referred to: its reference would be stored as "none".
inline constexpr std::int32_t AdPointStoredAsNone = layout::NoPoint - layout::AdditionalPointBase;

// The value stored for a field of this kind typed as text (a float: its bit pattern; a
// reference: as stored, empty text meaning none). Decimals use decimalSeparator (UTF-8, see
// parseFloatField). Throws FieldTextRefused; fill, constants and 32-bit values are not typed.
std::uint32_t fieldValueFromText(layout::FieldKind kind, std::string_view text, std::string_view decimalSeparator);
// The same for a field of a record, with the field's own rules (the intersection count is 1 or more).
std::uint32_t fieldValueFromText(const layout::Field& field, std::string_view text, std::string_view decimalSeparator);

// What a reference field shows for its stored value: the point number as typed (an additional
// point's without its stored offset), none for "none". The reverse of fieldValueFromText's
// reading of a reference.
std::optional<std::int32_t> typedReference(layout::FieldKind kind, std::uint32_t stored);

// The shortest decimal text that reads back as the same float, with this separator.
std::string floatText(float value, std::string_view decimalSeparator);
// Bytes as upper-case hex pairs separated by spaces: "CC CC".
std::string hexBytes(std::span<const std::uint8_t> bytes);

} // namespace netfile
