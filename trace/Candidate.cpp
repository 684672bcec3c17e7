#include "Candidate.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <functional>
#include <numeric>

namespace mm {

namespace {

constexpr double kMinSolidity = 0.8;   // area over the convex hull's: crescents are shadows
constexpr double kMaxElongation = 4.5; // long side over short side
// The typical button is at least this part of the area at which the larger candidates hold half
// of all: far below the few large keys of a fob, far above the specks of its photo's noise, and
// below the small keys of a remote whose few large keys hold most of its area.
constexpr double kLargeKeysShare = 0.5;

} // namespace

// A button's candidate when its outline has a button's size and shape. An arm of a key made in
// one piece with others has its shape from that piece: a ring's arm is hollowed by the middle.
std::optional<TCandidate> Candidate(TContour contour, double maxArea, bool hole, bool arm) {
    const double area = cv::contourArea(contour);
    if (area < kMinButtonArea || area > maxArea)
        return std::nullopt;
    TContour hull;
    cv::convexHull(contour, hull);
    if (!arm && area < kMinSolidity * cv::contourArea(hull))
        return std::nullopt;
    const cv::RotatedRect rect = cv::minAreaRect(contour);
    const float shortSide = std::min(rect.size.width, rect.size.height);
    if (shortSide < 4 || std::max(rect.size.width, rect.size.height) > kMaxElongation * shortSide)
        return std::nullopt;
    const cv::Rect box = cv::boundingRect(contour);
    return TCandidate{std::move(contour), area, box, rect.center, hole, area};
}

bool Holds(const TCandidate& outer, const TCandidate& inner) {
    return cv::pointPolygonTest(outer.Contour, inner.Centre, false) >= 0;
}

// The area of a typical button: the upper quartile, so that printed words and marks, however
// many, do not set it; on a remote of a few large keys, where the specks of the photo's noise
// outnumber the keys, a part of theirs. Those are two keys at least: a candidate holding half of
// all alone is a panel around keys.
// Rings and panels stay out of it, as they are far larger than the keys around them.
double TypicalArea(const std::vector<TCandidate>& candidates) {
    std::vector<double> areas;
    for (const TCandidate& c : candidates)
        if (!c.Hollow && !c.RingWhole && !c.Panel)
            areas.push_back(c.Whole);
    if (areas.empty())
        return candidates.empty() ? 0 : candidates.front().Whole;
    std::sort(areas.begin(), areas.end(), std::greater<>());
    const double quartile = areas[areas.size() - 1 - areas.size() * 3 / 4];
    const double half = std::accumulate(areas.begin(), areas.end(), 0.0) / 2;
    double larger = 0;
    for (size_t i = 0; i < areas.size(); ++i)
        if ((larger += areas[i]) >= half && i >= 1)
            return std::max(quartile, kLargeKeysShare * areas[i]);
    return quartile;
}

} // namespace mm
