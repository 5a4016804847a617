#pragma once

#include "OutputBuffer.h"

#include "netfile/NetworkReader.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zarn {

// The network as GeoJSON for GIS programs (README.md): a FeatureCollection in the file's own
// metres, a Point per intersection and additional point whose properties hold every field of its
// records (the keys of the JSON form), and a LineString per road, from one intersection through its
// additional points to the other. Call only when whyNotJson() said nothing.
void writeGeoJson(OutputBuffer& out, const netfile::NetworkReader& reader, std::span<const std::uint8_t> bytes);

// Builds the network file a GeoJSON describes: the form writeGeoJson() writes, packed to the same
// bytes; or points and lines drawn in a GIS program without those properties, packed with the
// designed values: a Point an intersection, a line ending on two of them a link both ways (the
// lines of a new link, its distance the road's length along the line), the line's inner vertices
// additional points on it. Throws PackError naming every feature in error, one per line.
std::vector<std::uint8_t> packGeoJson(std::string_view text);

} // namespace zarn
