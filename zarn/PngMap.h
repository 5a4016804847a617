#pragma once

#include "MapModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zarn {

// The map drawn into an image and encoded as PNG. Drawn with Qt's painter and fonts, which live
// in a module of their own (zarn-png.so beside zarn, or in its library folder once installed)
// loaded only here: Qt's libraries would cost every other command more start-up time than a
// check of a small file takes. Throws CommandError when the module cannot be loaded or draw.
std::vector<std::uint8_t> mapPng(const MapModel& map);

// The module's one entry point: the PNG's bytes into png, or false with the reason in error.
using MapPngFunction = bool (*)(const MapModel& map, std::vector<std::uint8_t>& png, std::string& error);
inline constexpr const char* MapPngSymbol = "zarn_map_png";
inline constexpr const char* PngModuleName = "zarn-png.so";

} // namespace zarn
