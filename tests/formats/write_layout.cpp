// Prints the record layout that netfile's encoders and decoders use (the field tables of
// netfile/Layout.h and the values the layout fixes) as JSON, for ksy_layout.js to hold the
// published format description against.
#include "netfile/Layout.h"
#include "netfile/Records.h"

#include <cstdio>
#include <span>
#include <string_view>

namespace {

// These strings are what the JSON reader sees as a field's kind, so renaming one changes the
// output format. The switch has no default, which lets a compiler warn when a new kind is not
// handled; at run time such a value prints as "?".
const char* kindName(netfile::layout::FieldKind kind)
{
    using K = netfile::layout::FieldKind;
    switch (kind) {
    case K::Int32: return "int32";
    case K::UInt16: return "uint16";
    case K::UInt8: return "uint8";
    case K::Float32: return "float32";
    case K::MainRef: return "mainRef";
    case K::AdRef: return "adRef";
    case K::Fill: return "fill";
    case K::Constant: return "constant";
    case K::LineEntries: return "lineEntries";
    }
    return "?";
}

// Prints one member of the outer JSON object, keyed by type. A comma follows unless last is set;
// main() leaves it unset for each table because "facts" still comes after them.
void table(const char* type, std::span<const netfile::layout::Field> fields, std::size_t size, bool last = false)
{
    std::printf("  \"%s\": {\"size\": %zu, \"fields\": [", type, size);
    // The comma goes before each field except the first, so an empty table still gives a valid
    // empty list. Names are printed by length, since a string view need not end in a zero, and
    // "%.*s" takes that length as an int. Nothing is escaped: a quote or backslash in a name would
    // break the JSON.
    for (std::size_t i = 0; i < fields.size(); ++i)
        std::printf("%s\n    {\"name\": \"%.*s\", \"offset\": %zu, \"width\": %zu, \"kind\": \"%s\"}", i ? "," : "",
                    static_cast<int>(fields[i].name.size()), fields[i].name.data(), fields[i].offset, fields[i].width,
                    kindName(fields[i].kind));
    std::printf("]}%s\n", last ? "" : ",");
}

} // namespace

int main()
{
    namespace L = netfile::layout;
    std::printf("{\n");
    table("network_header", L::NetworkHeaderFields, L::NetworkHeader::Size);
    table("cross_header", L::CrossHeaderFields, L::CrossHeader::Size);
    table("point_interaction", L::PointInteractionFields, L::PointInteraction::Size);
    table("line_entry", L::LineEntryFields, L::LineEntry::Size);
    table("ad_points_header", L::AdPointsHeaderFields, L::AdPointsHeader::Size);
    table("ad_point", L::AdPointRecordFields, L::AdPointRecord::Size);
    std::printf("  \"facts\": {\"format\": %d, \"fill\": %u, \"noPoint\": %u, \"additionalPointBase\": %u,"
                " \"pointConstantBits\": %u, \"pointConstantWord\": %u, \"lineStates\": [",
                L::NetworkFormat, L::FillByte, L::NoPoint, L::AdditionalPointBase, L::PointInteraction::ConstantFloatBits,
                L::PointInteraction::ConstantWordValue);
    // The names keep their array order, so a name's place in the list is its index in
    // LineStateNames.
    for (std::size_t i = 0; i < netfile::LineStateNames.size(); ++i)
        std::printf("%s\"%.*s\"", i ? ", " : "", static_cast<int>(netfile::LineStateNames[i].size()), netfile::LineStateNames[i].data());
    // Closes the lineStates list, then "facts", then the object opened at the start of main().
    std::printf("]}\n}\n");
    return 0;
}
