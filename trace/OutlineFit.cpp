/*
 * Turns a region's contour into the few points and the box of an outline. The region's area is
 * compared with that of its fitted ellipse and of its smallest rectangle; a good, upright match is
 * stored as two opposite corners, and a tilted match or other shape as polygon points. The points
 * are pushed outwards by the band before the box is taken from them, so the box includes the
 * growth.
 */
#include "OutlineFit.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>

namespace mm {

namespace {

TPoint Rounded(cv::Point2f p) {
    return {static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))};
}

// Corners of a box around the centre, grown by the edge band.
std::vector<TPoint> Corners(cv::Point2f centre, float width, float height, float band) {
    const float halfW = width / 2 + band;
    const float halfH = height / 2 + band;
    return {Rounded({centre.x - halfW, centre.y - halfH}),
            Rounded({centre.x + halfW, centre.y + halfH})};
}

// A polygon pushed outwards from its centre by the edge band.
std::vector<TPoint> Grown(const std::vector<cv::Point2f>& points, cv::Point2f centre, float band) {
    // Each point moves by the band along its ray from the centre, so a square's sides move out by
    // less than the band. The lower limit on the length avoids a division by zero for a point on
    // the centre.
    std::vector<TPoint> grown;
    for (const cv::Point2f& p : points) {
        const cv::Point2f away = p - centre;
        const float length = std::max(1.0f, std::hypot(away.x, away.y));
        grown.push_back(Rounded(p + away * (band / length)));
    }
    return grown;
}

// Whether an angle in degrees is near any multiple of 90: 88 is off by 2 and passes a tolerance of
// 4.
bool NearlyUpright(float angle, float tolerance) {
    const float off = std::fmod(std::fabs(angle), 90.0f);
    return off < tolerance || 90.0f - off < tolerance;
}

// Whether the box's width runs nearer the vertical than the horizontal, so that width and height
// must change places: true for 90, false for 0 and 180.
bool Turned(float angle) {
    return std::fmod(std::fabs(angle) + 45.0f, 180.0f) >= 90.0f;
}

std::vector<cv::Point2f> EllipsePoints(const cv::RotatedRect& e) {
    std::vector<cv::Point2f> points;
    const double turn = e.angle * std::numbers::pi / 180;
    for (int i = 0; i < kMaxTracePoints; ++i) {
        const double t = 2 * std::numbers::pi * i / kMaxTracePoints;
        const double x = e.size.width / 2 * std::cos(t), y = e.size.height / 2 * std::sin(t);
        points.emplace_back(float(e.center.x + x * std::cos(turn) - y * std::sin(turn)),
                            float(e.center.y + x * std::sin(turn) + y * std::cos(turn)));
    }
    return points;
}

std::vector<cv::Point2f> SimplePolygon(const TContour& contour, bool hollow) {
    TContour hull;
    cv::convexHull(contour, hull);
    // Arrow and rocker keys are convex or nearly so, and their hull loses nothing that matters
    // but a label's notch; a ring's arm is hollowed by the middle key, which its hull would cover.
    const TContour& source = hull.size() > 2 && !hollow ? hull : contour;
    // Starts at a hundredth of the perimeter and loosens by half until the points fit the limit: a
    // perimeter of 400 tries 4, 6, then 9 pixels.
    double epsilon = 0.01 * cv::arcLength(source, true);
    TContour simple;
    do {
        cv::approxPolyDP(source, simple, epsilon, true);
        epsilon *= 1.5;
    } while (simple.size() > size_t(kMaxTracePoints));
    return {simple.begin(), simple.end()};
}

} // namespace

TButtonOutline FittedOutline(const TContour& contour, double area, cv::Point2f centre, bool hollow,
                             float band) {
    TButtonOutline out;
    const cv::RotatedRect rect = cv::minAreaRect(contour);
    const double rectFill = area / std::max(1.0f, rect.size.area());
    std::optional<cv::RotatedRect> ellipse;
    // OpenCV's ellipse fit needs at least five points.
    if (contour.size() >= 5) {
        const cv::RotatedRect e = cv::fitEllipse(contour);
        const double fill = area / std::max(1.0, std::numbers::pi / 4 * e.size.area());
        // An ellipse fills about 0.785 of its rectangle, so the last test keeps fuller,
        // rectangular regions out.
        if (fill > 0.93 && fill < 1.07 && rectFill < 0.87)
            ellipse = e;
    }
    if (ellipse) {
        // With sides within 8% of each other the angle means little, so a round region counts as
        // upright and its sides are not swapped.
        const bool round = std::fabs(ellipse->size.width - ellipse->size.height) <
                           0.08f * std::max(ellipse->size.width, ellipse->size.height);
        if (round || NearlyUpright(ellipse->angle, 10)) {
            out.Shape = TSpotShape::Ellipse;
            const bool turned = !round && Turned(ellipse->angle);
            out.Points =
                Corners(ellipse->center, turned ? ellipse->size.height : ellipse->size.width,
                        turned ? ellipse->size.width : ellipse->size.height, band);
        } else {
            out.Points = Grown(EllipsePoints(*ellipse), ellipse->center, band);
        }
    } else if (rectFill > 0.88) {
        if (NearlyUpright(rect.angle, 4)) {
            out.Shape = TSpotShape::Rectangle;
            const bool turned = Turned(rect.angle);
            out.Points = Corners(rect.center, turned ? rect.size.height : rect.size.width,
                                 turned ? rect.size.width : rect.size.height, band);
        } else {
            cv::Point2f corners[4];
            rect.points(corners);
            out.Points = Grown({corners, corners + 4}, rect.center, band);
        }
    } else {
        out.Points = Grown(SimplePolygon(contour, hollow), centre, band);
    }
    // Right and bottom lie one past the last pixel of a polygon: a greatest X of 20 gives 21. A
    // corner pair's second corner is taken as that end already.
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const TPoint& p : out.Points) {
        left = std::min(left, p.X);
        top = std::min(top, p.Y);
        right = std::max(right, p.X + (out.Shape == TSpotShape::Polyline ? 1 : 0));
        bottom = std::max(bottom, p.Y + (out.Shape == TSpotShape::Polyline ? 1 : 0));
    }
    out.Box = {left, top, right, bottom};
    return out;
}

} // namespace mm
