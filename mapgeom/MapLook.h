#pragma once

// How a network's map looks, in the viewer and in `zarn map` alike: colours, marks, labels and
// the scale bar. Sizes are in pixels.

#include <cstdint>

namespace mapgeom::look {

struct Colour {
    std::uint8_t red, green, blue;
};

inline constexpr Colour Background{255, 255, 255};
inline constexpr Colour Cross{40, 90, 170};     // an intersection: a filled square
inline constexpr Colour AdPoint{220, 120, 20};  // an additional point: a filled circle
inline constexpr Colour Link{150, 150, 150};    // a point record's link to its intersection
inline constexpr Colour Label{0, 0, 0};         // intersection numbers and the scale bar
inline constexpr Colour Selected{0, 170, 60};   // the viewer's ring around the selected record
inline constexpr Colour Problem{210, 0, 0};     // and around the record the file goes wrong at
inline constexpr Colour Hover{30, 144, 255};    // the editor's road under the pointer, over the link

inline constexpr double CrossSize = 7;          // side of an intersection's square
inline constexpr double AdPointSize = 5;        // diameter of an additional point's circle
inline constexpr double LinkWidth = 1;
inline constexpr double RingWidth = 2.5;
inline constexpr double RingRadius = CrossSize + 2;
// A highlighted road (the selected record's, the one under the pointer): its line this wide, a
// ring around each of its additional points.
inline constexpr double RoadHighlightWidth = 3;
inline constexpr double RoadPointRingRadius = AdPointSize / 2 + 2.5;

// Numbers beside intersections, to the upper right of the square; none at all when more
// intersections than LabelLimit are in view, where they would only overlap.
inline constexpr double LabelPixels = 11;
inline constexpr double LabelDx = CrossSize / 2 + 2;
inline constexpr double LabelDy = -(CrossSize / 2 + 1);
inline constexpr int LabelLimit = 600;

// Room kept free around a fitted network, and below it for the scale bar.
inline constexpr double FitMargin = 24;
inline constexpr double ScaleBarRoom = 30;
// The scale of a view whose network is one spot (one intersection, or all on one place).
inline constexpr double OneSpotScale = 10;

// The scale bar, at the lower left: the longest round length that fits MaxPixels.
inline constexpr double ScaleBarMaxPixels = 120;
inline constexpr double ScaleBarLeft = 12;
inline constexpr double ScaleBarBottom = 14;    // from the lower edge
inline constexpr double ScaleBarWidth = 2;
inline constexpr double ScaleBarTick = 5;
inline constexpr double ScaleBarTextGap = 8;    // text baseline above the bar
inline constexpr double ScaleBarTextPixels = 12;

} // namespace mapgeom::look
