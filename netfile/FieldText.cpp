/*
 * Converts between the text of a field and the number stored for it. Reading text goes by the
 * field's kind: the parsers' errors and the range checks here leave as FieldTextRefused with a
 * reason code, so a caller can tell the cases apart without reading the message. The overload for
 * a whole field adds a rule that the kind alone cannot express. The other functions go the
 * opposite way, from stored references, floats and bytes to what is shown.
 */
#include "FieldText.h"

#include "Conversions.h"
#include "Records.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace netfile {

namespace {

std::int32_t wholeNumber(std::string_view text)
{
    try {
        return parseIntField(text);
    } catch (const Error& e) {
        throw FieldTextRefused(FieldTextError::NotWhole, e.what());
    }
}

} // namespace

std::uint32_t fieldValueFromText(layout::FieldKind kind, std::string_view text, std::string_view decimalSeparator)
{
    using K = layout::FieldKind;
    switch (kind) {
    case K::Float32: {
        // Parsing and narrowing have separate try blocks because both throw the same Error type;
        // the block that catches it decides the reason.
        Extended value = 0;
        try {
            value = parseFloatField(text, decimalSeparator);
        } catch (const Error& e) {
            throw FieldTextRefused(FieldTextError::NotANumber, e.what());
        }
        try {
            return float32Bits(value);
        } catch (const Error& e) {
            // A number read from text is finite: what fails is its size.
            throw FieldTextRefused(FieldTextError::BeyondSinglePrecision, e.what());
        }
    }
    case K::UInt8:
    case K::UInt16: {
        // The number is parsed wide and then checked, so 70000 in a 16-bit field is refused
        // instead of being cut to 4464.
        const std::int32_t n = wholeNumber(text);
        const std::int32_t largest = kind == K::UInt8 ? 0xFF : 0xFFFF;
        if (n < 0 || n > largest)
            throw FieldTextRefused(FieldTextError::CountOutOfRange, "'" + std::string(text) + "' is out of range");
        return static_cast<std::uint32_t>(n);
    }
    case K::MainRef:
    case K::AdRef: {
        // Empty text is a valid answer for a reference and is settled before the number parser
        // sees it.
        if (text.empty())
            return layout::NoPoint;
        const std::int32_t n = wholeNumber(text);
        if (n < 0 || n > LargestReference)
            throw FieldTextRefused(FieldTextError::ReferenceOutOfRange, "'" + std::string(text) + "' is no point number");
        if (kind == K::AdRef && n == AdPointStoredAsNone)
            throw FieldTextRefused(FieldTextError::StoredAsNone, "additional point " + std::to_string(n) + " would be stored as none");
        return kind == K::AdRef ? additionalPointRef(n) : mainPointRef(n);
    }
    case K::Int32:
    case K::Fill:
    case K::Constant:
    case K::LineEntries:
        break;
    }
    // Asking for such a kind is a caller's mistake, not a typing error, hence a different
    // exception type.
    throw std::invalid_argument("a field that is not typed");
}

std::uint32_t fieldValueFromText(const layout::Field& field, std::string_view text, std::string_view decimalSeparator)
{
    const std::uint32_t value = fieldValueFromText(field.kind, text, decimalSeparator);
    // Many records may have a field at this offset, and a field does not say which record it is
    // from, so the name is compared too. Index 1 ties this to the order of the header's table.
    if (value == 0 && field.offset == layout::NetworkHeader::Count && field.name == layout::NetworkHeaderFields[1].name)
        throw FieldTextRefused(FieldTextError::NoIntersection, "a network has at least one intersection");
    return value;
}

std::optional<std::int32_t> typedReference(layout::FieldKind kind, std::uint32_t stored)
{
    // None is tested on the stored value, before the base is taken off, since NoPoint is a stored
    // value and not a point number.
    if (stored == layout::NoPoint)
        return std::nullopt;
    // An additional point's number is stored with the base added, modulo 2^16.
    return kind == layout::FieldKind::AdRef ? static_cast<std::uint16_t>(stored - layout::AdditionalPointBase) : static_cast<std::int32_t>(stored);
}

std::string floatText(float value, std::string_view decimalSeparator)
{
    std::array<char, 64> text{};
    const char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    std::string out;
    for (const char* c = text.data(); c != end; ++c) {
        // to_chars ignores the locale and writes a point, so replacing that one character is
        // enough, also with a separator of several bytes.
        if (*c == '.')
            out += decimalSeparator;
        else
            out += *c;
    }
    return out;
}

std::string hexBytes(std::span<const std::uint8_t> bytes)
{
    std::string text;
    char buffer[4];
    for (std::uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        std::snprintf(buffer, sizeof buffer, "%02X", b);
        text += buffer;
    }
    return text;
}

} // namespace netfile
