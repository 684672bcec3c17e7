#pragma once
// The outline a button's region gets: an ellipse or a rectangle where it is one, upright, else a
// polygon; grown by the edge band that the region lost to its rim.
#include "ButtonFinder.h"
#include "KeyParts.h"

#include <opencv2/core.hpp>

namespace mm {

// The outline of a region (its contour, area and centre); a hollow region (a ring's arm) keeps
// its own shape where its hull would cover the key it surrounds.
TButtonOutline FittedOutline(const TContour& contour, double area, cv::Point2f centre, bool hollow,
                             float band);

} // namespace mm
