#include "KeyParts.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace mm {

namespace {

// A cross's notch goes this part of its short side deep; its largest arm is at most this many
// times its smallest.
constexpr double kArmNotchDepth = 0.15;
constexpr double kArmAreaRatio = 2.0;

// A ring's hole takes between these parts of its outline's area: a middle key a third of the
// ring across or more, and a band around it wide enough to press.
constexpr double kRingHoleLeast = 0.15, kRingHoleMost = 0.6;
// Round or square: the long side at most this many times the short one.
constexpr double kRingAspect = 1.3;
// A mark on an arm covers at least this part of it and this many pixels: an arrow, not the
// specks of a photo's noise.
constexpr double kMarkShare = 0.01, kLeastMark = 8;
// Three or four arrows tell how far a ring is turned when their directions, each taken four
// times over, agree this well (1 for all alike): a mark that is a piece of the rim does not.
constexpr double kArrowsAgree = 0.9;
// A ring turned less than this is cut along its upright diagonals, which still run well between
// its arrows.
constexpr double kLeastArrowsTurn = 10;
// An arrow's middle lies between these parts of the way from the hole's rim to the outline's.
constexpr double kArrowFrom = 0.2, kArrowTo = 0.8;
// A hole filling this part of its hull holds no arrow joined to it.
constexpr double kMiddleSolidity = 0.95;
// The hole's centre lies this part of the outline's width from the outline's, at most.
constexpr double kRingOffCentre = 0.1;

cv::Point2f Centroid(const TContour& contour) {
    const cv::Moments m = cv::moments(contour);
    return m.m00 > 0 ? cv::Point2f(float(m.m10 / m.m00), float(m.m01 / m.m00)) : cv::Point2f();
}

bool RoundOrSquare(const TContour& contour) {
    const cv::RotatedRect rect = cv::minAreaRect(contour);
    const float shortSide = std::min(rect.size.width, rect.size.height);
    return shortSide > 0 && std::max(rect.size.width, rect.size.height) <= kRingAspect * shortSide;
}

TContour Largest(const std::vector<TContour>& contours) {
    const auto largest =
        std::max_element(contours.begin(), contours.end(), [](const auto& a, const auto& b) {
            return cv::contourArea(a) < cv::contourArea(b);
        });
    return largest == contours.end() ? TContour() : *largest;
}

// The largest outline of a piece (a mask whose top left lies at `origin` in the picture) inside
// each convex polygon; none when one of them holds nothing of it.
std::vector<TContour> PiecesIn(const cv::Mat& piece, cv::Point origin,
                               const std::vector<TContour>& polygons) {
    std::vector<TContour> pieces;
    for (TContour polygon : polygons) {
        for (cv::Point& p : polygon)
            p -= origin;
        cv::Mat part = cv::Mat::zeros(piece.size(), CV_8U);
        cv::fillConvexPoly(part, polygon, cv::Scalar(255));
        part &= piece;
        std::vector<TContour> parts;
        cv::findContours(part, parts, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, origin);
        TContour largest = Largest(parts);
        if (largest.empty())
            return {};
        pieces.push_back(std::move(largest));
    }
    return pieces;
}

// What of `area` (its bounding box's pixels) lies off the plain face `region` (its top left at
// `origin`) and outside the ring's hole: the marks printed on it. Empty when the region misses it.
cv::Mat MarksOn(const TContour& area, const TContour& hole, const cv::Mat& region,
                cv::Point origin) {
    const cv::Rect box = cv::boundingRect(area);
    const cv::Rect inRegion = (box - origin) & cv::Rect(0, 0, region.cols, region.rows);
    if (inRegion.empty())
        return {};
    cv::Mat marks = Filled(area, box);
    cv::Mat(marks, inRegion - (box.tl() - origin)).setTo(0, region(inRegion));
    // What joins the middle key is its own (an icon's strokes), not a mark on the ring.
    marks.setTo(0, Filled(hole, box));
    return marks;
}

// The middles, in the picture, of the marks within `area` of a ring that may be its arrows: at
// least `least` pixels, and well inside the band between the hole's rim and the outline's, where
// no piece of the rim, of the gap or of the middle key's label lies.
std::vector<cv::Point2f> ArrowsOn(const TContour& area, double least, const TContour& outer,
                                  const TContour& hole, const cv::Mat& region, cv::Point origin) {
    const cv::Mat marks = MarksOn(area, hole, region, origin);
    if (marks.empty())
        return {};
    const double inner = std::sqrt(cv::contourArea(hole) / std::numbers::pi);
    const double outerRadius = std::sqrt(cv::contourArea(outer) / std::numbers::pi);
    const cv::Point2f centre = Centroid(hole);
    const cv::Point2f corner = cv::boundingRect(area).tl();
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(marks, labels, stats, centroids, 8);
    std::vector<cv::Point2f> arrows;
    for (int i = 1; i < count; ++i) {
        const cv::Point2f middle = corner + cv::Point2f(float(centroids.at<double>(i, 0)),
                                                        float(centroids.at<double>(i, 1)));
        const double across =
            (cv::norm(middle - centre) - inner) / std::max(1.0, outerRadius - inner);
        if (stats.at<int>(i, cv::CC_STAT_AREA) >= least && across >= kArrowFrom &&
            across <= kArrowTo)
            arrows.push_back(middle);
    }
    return arrows;
}

} // namespace

cv::Mat Filled(const TContour& contour, const cv::Rect& box) {
    cv::Mat mask = cv::Mat::zeros(box.size(), CV_8U);
    cv::drawContours(mask, std::vector<TContour>{contour}, 0, cv::Scalar(255), cv::FILLED,
                     cv::LINE_8, cv::noArray(), INT_MAX, -box.tl());
    return mask;
}

std::vector<cv::Vec4i> Dents(const TContour& contour) {
    std::vector<int> hull;
    std::vector<cv::Vec4i> defects;
    try {
        cv::convexHull(contour, hull, false, false);
        if (hull.size() < 3)
            return {};
        cv::convexityDefects(contour, hull, defects);
    } catch (const cv::Exception&) {
        return {}; // an outline crossing itself has no hull in order
    }
    return defects;
}

// A notch is the deepest point between two arms; an arm is the outline from one notch to the
// next.
std::vector<TContour> CrossArms(const TContour& contour) {
    const std::vector<cv::Vec4i> defects = Dents(contour);
    const cv::RotatedRect rect = cv::minAreaRect(contour);
    const double deep = kArmNotchDepth * std::min(rect.size.width, rect.size.height);
    std::vector<int> notches;
    for (const cv::Vec4i& defect : defects)
        if (defect[3] / 256.0 > deep)
            notches.push_back(defect[2]);
    if (notches.size() != 4)
        return {};
    std::sort(notches.begin(), notches.end());
    std::vector<TContour> arms(4);
    double smallest = 0, largest = 0;
    for (size_t k = 0; k < 4; ++k) {
        const size_t end = size_t(notches[(k + 1) % 4]);
        for (size_t i = size_t(notches[k]);; i = (i + 1) % contour.size()) {
            arms[k].push_back(contour[i]);
            if (i == end)
                break;
        }
        const double area = cv::contourArea(arms[k]);
        smallest = k == 0 ? area : std::min(smallest, area);
        largest = std::max(largest, area);
    }
    if (smallest * kArmAreaRatio < largest)
        return {};
    return arms;
}

TOuterAndHole LargestWithHole(const std::vector<TContour>& contours,
                              const std::vector<cv::Vec4i>& hierarchy) {
    const auto larger = [&](int a, int b) {
        return b < 0 || cv::contourArea(contours[size_t(a)]) > cv::contourArea(contours[size_t(b)]);
    };
    TOuterAndHole found;
    for (int i = 0; i < int(contours.size()); ++i)
        if (hierarchy[size_t(i)][3] < 0 && larger(i, found.Outer))
            found.Outer = i;
    if (found.Outer >= 0)
        for (int i = hierarchy[size_t(found.Outer)][2]; i >= 0; i = hierarchy[size_t(i)][0])
            if (larger(i, found.Hole))
                found.Hole = i;
    return found;
}

bool IsRing(const TContour& outer, const TContour& hole) {
    const double area = cv::contourArea(outer), holeArea = cv::contourArea(hole);
    if (area <= 0 || holeArea < kRingHoleLeast * area || holeArea > kRingHoleMost * area)
        return false;
    if (!RoundOrSquare(outer) || !RoundOrSquare(hole))
        return false;
    const cv::Point2f off = Centroid(outer) - Centroid(hole);
    return std::hypot(off.x, off.y) <= kRingOffCentre * cv::boundingRect(outer).width;
}

// An arrow printed on an arm close to the middle key joins the hole: opened by a disc as wide as
// the hole's inner radius, the hole is the middle key alone.
TContour RingMiddle(const TContour& hole) {
    TContour hull;
    cv::convexHull(hole, hull);
    if (cv::contourArea(hole) >= kMiddleSolidity * cv::contourArea(hull))
        return hole;
    const cv::Rect box = cv::boundingRect(hole);
    cv::Mat middle = Filled(hole, box);
    cv::Mat distance;
    cv::distanceTransform(middle, distance, cv::DIST_L2, 3);
    double radius = 0;
    cv::minMaxLoc(distance, nullptr, &radius);
    const int disc = std::max(1, int(radius)) | 1;
    cv::morphologyEx(middle, middle, cv::MORPH_OPEN,
                     cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(disc, disc)));
    std::vector<TContour> contours;
    cv::findContours(middle, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, box.tl());
    TContour largest = Largest(contours);
    return largest.empty() ? hole : largest;
}

std::vector<TContour> RingArms(const TContour& outer, const TContour& middle, double degrees) {
    const cv::Rect box = cv::boundingRect(outer);
    cv::Mat ring = Filled(outer, box);
    ring.setTo(0, Filled(middle, box));
    const cv::Point2f centre = Centroid(middle);
    const double reach = box.width + box.height;
    std::vector<TContour> quarters;
    for (int k = 0; k < 4; ++k) {
        // The quarter around up, right, down or left, between the two diagonals beside it.
        const auto along = [&](double degrees) {
            const double a = degrees * std::numbers::pi / 180;
            return cv::Point(cvRound(centre.x + reach * std::cos(a)),
                             cvRound(centre.y + reach * std::sin(a)));
        };
        const double facing = -90 + 90 * k + degrees;
        quarters.push_back({cv::Point(cvRound(centre.x), cvRound(centre.y)), along(facing - 45),
                            along(facing + 45)});
    }
    return PiecesIn(ring, box.tl(), quarters);
}

double ArrowsTurn(const TContour& outer, const TContour& hole, const cv::Mat& region,
                  cv::Point origin) {
    // A mark of an arm's (a quarter of the band's) share.
    const double least =
        std::max(kLeastMark, kMarkShare * (cv::contourArea(outer) - cv::contourArea(hole)) / 4);
    const std::vector<cv::Point2f> arrows = ArrowsOn(outer, least, outer, hole, region, origin);
    // Each arrow's direction from the middle, four times over: the four arrows then agree.
    const cv::Point2f centre = Centroid(hole);
    double sine = 0, cosine = 0;
    for (const cv::Point2f& arrow : arrows) {
        const double angle = 4 * std::atan2(arrow.y - centre.y, arrow.x - centre.x);
        sine += std::sin(angle);
        cosine += std::cos(angle);
    }
    const double found = double(arrows.size());
    if (found < 3 || std::hypot(sine, cosine) < kArrowsAgree * found)
        return 0;
    const double degrees = std::atan2(sine, cosine) / 4 * 180 / std::numbers::pi;
    return std::fabs(degrees) >= kLeastArrowsTurn ? degrees : 0;
}

bool MarkedArms(const std::vector<TContour>& arms, const TContour& outer, const TContour& hole,
                const cv::Mat& region, cv::Point origin) {
    const auto marked = std::count_if(arms.begin(), arms.end(), [&](const TContour& arm) {
        const double least = std::max(kLeastMark, kMarkShare * cv::contourArea(arm));
        return !ArrowsOn(arm, least, outer, hole, region, origin).empty();
    });
    return marked >= 3;
}

std::vector<TContour> Halves(const TContour& contour) {
    cv::RotatedRect rect = cv::minAreaRect(contour);
    rect.size += cv::Size2f(4, 4); // its corners rounded outwards still hold the outline
    cv::Point2f c[4];
    rect.points(c);
    // c[0] to c[1] and c[2] to c[3] are the long sides, cut in their middles.
    if (cv::norm(c[1] - c[0]) < cv::norm(c[2] - c[1]))
        std::rotate(c, c + 1, c + 4);
    const auto at = [](cv::Point2f p) { return cv::Point(cvRound(p.x), cvRound(p.y)); };
    const cv::Point2f m1 = (c[0] + c[1]) / 2, m2 = (c[2] + c[3]) / 2;
    const cv::Rect box = cv::boundingRect(contour);
    return PiecesIn(Filled(contour, box), box.tl(),
                    {{at(c[0]), at(m1), at(m2), at(c[3])}, {at(m1), at(c[1]), at(c[2]), at(m2)}});
}

} // namespace mm
