#pragma once
// Keys made in one piece with others: a cross-shaped rocker, a ring of arrow keys around a
// middle key and a two-way rocker. Each arm or end is a key of its own and gets an outline of its
// own.
#include <opencv2/core.hpp>

#include <vector>

namespace mm {

using TContour = std::vector<cv::Point>;

// Where the outline falls back from its hull, as OpenCV's convexity defects give them (start,
// end and deepest point by index, depth in 256ths of a pixel); none for an outline crossing
// itself.
std::vector<cv::Vec4i> Dents(const TContour& contour);

// The four arms of a cross-shaped rocker, cut at its four deep notches; empty for any other
// outline (a shadow's crescent has one notch).
std::vector<TContour> CrossArms(const TContour& contour);

// Whether the outline and the hole in it are a ring of arrow keys around a middle key: both
// round or square, the hole in the middle and a good part of the whole, as no printed letter is.
bool IsRing(const TContour& outer, const TContour& hole);

// The four arms of a ring (up, right, down, left): the ring cut along its diagonals.
std::vector<TContour> RingArms(const TContour& outer, const TContour& hole);

// The two ends of an outline, cut across its long side in the middle.
std::vector<TContour> Halves(const TContour& contour);

} // namespace mm
