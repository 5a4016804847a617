/*
 * Turns a path's raw bytes into printable text in one pass from the front. At each step
 * sequenceLength measures the character there, which is copied whole or has one byte escaped, so
 * the loop advances on bad input too.
 */
#include "ShownPath.h"

#include <cstdint>

namespace netfile {

namespace {

// The length of the valid UTF-8 sequence that starts text, or 0 when it is not one (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t sequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t smallest = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop below, which would otherwise read past the end of the view.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // Bytes E0 80 AF decode to 0x2F, below the 0x800 that three bytes must reach, so this overlong
    // form gives 0.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::string shownPath(std::string_view path)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(path.size());
    while (!path.empty()) {
        const std::size_t length = sequenceLength(path);
        const auto lead = static_cast<std::uint8_t>(path.front());
        if (length == 0 || lead < 0x20 || lead == 0x7F) {
            shown += "\\x";
            shown += Digits[lead >> 4];
            shown += Digits[lead & 15];
            // Only the lead byte goes: in caf\xE9.bin, E9 announces three bytes but the dot is no
            // continuation, so E9 is escaped and .bin is read afresh.
            path.remove_prefix(1);
        } else {
            shown.append(path.substr(0, length));
            path.remove_prefix(length);
        }
    }
    return shown;
}

} // namespace netfile
