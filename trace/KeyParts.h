#pragma once
// Keys made in one piece with others: a cross-shaped rocker, a ring of arrow keys around a
// middle key and a two-way rocker. Each arm or end is a key of its own and gets an outline of its
// own.
#include <opencv2/core.hpp>

#include <vector>

namespace mm {

using TContour = std::vector<cv::Point>;

// A mask the size of `box` (in the picture's pixels) with the contour filled in.
cv::Mat Filled(const TContour& contour, const cv::Rect& box);

// Where the outline falls back from its hull, as OpenCV's convexity defects give them (start,
// end and deepest point by index, depth in 256ths of a pixel); none for an outline crossing
// itself.
std::vector<cv::Vec4i> Dents(const TContour& contour);

// The four arms of a cross-shaped rocker, cut at its four deep notches; empty for any other
// outline (a shadow's crescent has one notch).
std::vector<TContour> CrossArms(const TContour& contour);

// The largest outer outline of a region as findContours gives them with their holes
// (RETR_CCOMP), and the largest hole in it, by index; -1 for none.
struct TOuterAndHole {
    int Outer = -1;
    int Hole = -1;
};
TOuterAndHole LargestWithHole(const std::vector<TContour>& contours,
                              const std::vector<cv::Vec4i>& hierarchy);

// Whether the outline and the hole in it are a ring of arrow keys around a middle key: both
// round or square, the hole in the middle and a good part of the whole, as no printed letter is.
bool IsRing(const TContour& outer, const TContour& hole);

// The middle key of a ring from the hole in it, less the arrows printed on the arms that touch it.
TContour RingMiddle(const TContour& hole);

// The four arms of a ring (up, right, down, left, all turned clockwise by `degrees`) around its
// middle key: the ring cut along the diagonals between them.
std::vector<TContour> RingArms(const TContour& outer, const TContour& middle, double degrees);

// How many degrees clockwise (-45 to 45) the arrows printed on a ring stand turned from up, right,
// down and left: 0 unless three or four marks apart from the hole agree, or when less than 10.
// `region` is the ring's face less its edges and marks, its top left at `origin`.
double ArrowsTurn(const TContour& outer, const TContour& hole, const cv::Mat& region,
                  cv::Point origin);

// Whether at least three of a ring's arms hold a mark apart from the hole and well inside the
// band between the hole and `outer`: the arrows printed on arrow keys. `region` is the ring's face
// less its edges, its top left at `origin`; a key with a round mark, an icon or a flat top has
// plain arms, and the broken strokes of a label taken for the hole lie along its rim.
bool MarkedArms(const std::vector<TContour>& arms, const TContour& outer, const TContour& hole,
                const cv::Mat& region, cv::Point origin);

// The two ends of an outline, cut across its long side in the middle.
std::vector<TContour> Halves(const TContour& contour);

} // namespace mm
