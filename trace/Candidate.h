#pragma once
// A region of the photo that may be a button, and the tests of size and shape it must pass.
#include "KeyParts.h"

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

namespace mm {

struct TCandidate {
    TContour Contour;
    double Area = 0; // inside the outer contour
    cv::Rect Box;
    cv::Point2f Centre;
    bool Hole = false;   // a hole in the body's or a ring's region, holding the button's rim too
    double Whole = 0;    // the area of the key it belongs to: itself, or a whole piece for an arm
    int Parts = 1;       // of that key: 1, or the arms of a rocker or ring
    bool Hollow = false; // a ring's arm, whose hull would cover the middle key
    // A ring's whole outline: the key it is when the ring is too small to be arrow keys, a key
    // with a large mark on it or a flat top.
    bool RingWhole = false;
    bool Marked = false; // a ring's arm or whole outline, the arms bearing arrows
    int Rocker = 0;      // the same number on the two ends of a two-way rocker; 0 for others
    // A region holding several holes of a key's size and shape: a panel around keys, or a key
    // whose label's letters left such holes; and a hole in such a region.
    bool Panel = false;
    bool InPanel = false;
};

// A button covers at most this part of the picture searched, and this many pixels at least.
inline constexpr double kMaxButtonShare = 1.0 / 12;
inline constexpr double kMinButtonArea = 60;
// Smaller than this part of the typical candidate: a printed mark or a glyph's hole.
inline constexpr double kMinTypicalShare = 0.15;

// A button's candidate when its outline has a button's size and shape. An arm of a key made in
// one piece with others has its shape from that piece: a ring's arm is hollowed by the middle.
std::optional<TCandidate> Candidate(TContour contour, double maxArea, bool hole, bool arm = false);

// Whether `inner`'s middle lies in `outer`'s outline (or on it).
bool Holds(const TCandidate& outer, const TCandidate& inner);

// The area of a typical button: the upper quartile, so that printed words and marks, however
// many, do not set it, nor the specks of a photo's noise around a few large keys.
// Rings and panels stay out of it, as they are far larger than the keys around them.
double TypicalArea(const std::vector<TCandidate>& candidates);

} // namespace mm
