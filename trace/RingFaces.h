#pragma once
// A small ring of arrow keys whose edges ran together: the edges of its arrows and of the middle
// key's label join the middle's edge to the ring's, so no edge parts them, yet the ring's face
// still stands apart in shade from the gap around the middle key.
#include "KeyParts.h"

#include <opencv2/core.hpp>

#include <optional>

namespace mm {

// The ring's face as shade parts it within an outline: its outer contour, the hole around the
// middle key, and as masks whose top left lies at `Origin`, the face and its plain part, without
// the marks printed on it.
struct TRingFace {
    TContour Outer;
    TContour Hole;
    cv::Mat Face;
    cv::Mat Plain;
    cv::Point Origin;
};

// The ring within `outline` on the RGB picture, when the lighter or darker part of it (along
// the axis its colours spread most on) is a ring around a hole in its middle.
std::optional<TRingFace> RingByShade(const TContour& outline, const cv::Mat& rgb);

} // namespace mm
