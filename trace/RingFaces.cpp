#include "RingFaces.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace mm {

namespace {

// Where the gap around the middle key is a line a pixel or two wide, the noise and the median
// break it and the face has no hole; yet along each ellipse concentric with the outline, the
// median shade still dips (or rises) where the gap runs. The ellipses are scaled in steps of a
// fortieth; the gap is looked for from 10 to 28 steps, against the shade 3 to 8 steps inside and
// outside it.
constexpr double kGapStep = 0.025;
constexpr int kGapFrom = 10, kGapTo = 28, kGapNear = 3, kGapFar = 8;
// The gap stands this many times the median's standard error off the shade on both sides, and
// this many levels of the shade at least: on a drawing without noise, the error is a fraction of
// a level, and the grain of a label's edge would pass.
constexpr double kGapOverError = 5, kLeastGapDepth = 8;

template <typename T> T Median(std::vector<T> values) {
    if (values.empty())
        return T{};
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The shade of each pixel along the axis the outline's colours spread most on, in 0..255 over
// their range: a green face and the dark gap stand apart on it whether they differ in lightness
// or in hue alone.
cv::Mat Shade(const cv::Mat& rgb, const cv::Mat& mask) {
    cv::Mat pixels;
    rgb.convertTo(pixels, CV_32F);
    pixels = pixels.reshape(1, int(rgb.total()));
    cv::Mat inside;
    for (int i = 0; i < pixels.rows; ++i)
        if (mask.data[i])
            inside.push_back(pixels.row(i));
    if (inside.rows < 2)
        return {};
    const cv::PCA axes(inside, cv::noArray(), cv::PCA::DATA_AS_ROW, 1);
    const cv::Mat along = axes.project(pixels).reshape(1, rgb.rows);
    double low = 0, high = 0;
    cv::minMaxLoc(along, &low, &high, nullptr, nullptr, mask);
    // Stretched over the mask's range; outside the mask the range's low end, so that the median
    // at the mask's edge takes nothing from the body around it.
    cv::Mat shade;
    along.convertTo(shade, CV_8U, high > low ? 255 / (high - low) : 0,
                    high > low ? -low * 255 / (high - low) : 0);
    shade.setTo(0, ~mask);
    // The grain of a photo's noise would otherwise fray the face's edge into the gap.
    cv::medianBlur(shade, shade, 3);
    return shade;
}

// The shades of the pixels in the mask, in one column.
cv::Mat MaskedValues(const cv::Mat& shade, const cv::Mat& mask) {
    cv::Mat values;
    for (int i = 0; i < int(shade.total()); ++i)
        if (mask.data[i])
            values.push_back(shade.data[i]);
    return values;
}

// The face is the side of Otsu's threshold over the masked shades that covers more of the mask.
// Its plain part lies closer to the face's middle shade than the threshold does: arrows printed
// lighter than a face that is lighter than the gap fall on the face's side of the threshold, yet
// are marks on it.
void Sides(const cv::Mat& shade, const cv::Mat& mask, TRingFace& ring) {
    const cv::Mat values = MaskedValues(shade, mask);
    if (values.empty())
        return;
    cv::Mat unused;
    const double threshold =
        cv::threshold(values, unused, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    const cv::Mat above = shade > threshold;
    const bool faceAbove = 2 * cv::countNonZero(above & mask) >= cv::countNonZero(mask);
    ring.Face = (faceAbove ? above : ~above) & mask;
    const std::vector<uchar> face = MaskedValues(shade, ring.Face);
    if (face.empty())
        return;
    const double middle = Median(face);
    cv::Mat off;
    cv::absdiff(shade, cv::Scalar(middle), off);
    ring.Plain = ring.Face & (off <= std::fabs(middle - threshold));
}

// The median shade along the outline's ellipse scaled by `scale`, within the mask, and the
// standard error of that median.
struct TShadeAlong {
    double Median = 0, Error = 0;
};

TShadeAlong ShadeAlong(const cv::Mat& shade, const cv::Mat& mask, const cv::RotatedRect& ellipse,
                       double scale) {
    const cv::Size axes(int(std::lround(ellipse.size.width * scale / 2)),
                        int(std::lround(ellipse.size.height * scale / 2)));
    std::vector<cv::Point> points;
    cv::ellipse2Poly(cv::Point(ellipse.center), axes, int(std::lround(ellipse.angle)), 0, 360, 2,
                     points);
    std::vector<double> values;
    for (const cv::Point& p : points)
        if (p.inside(cv::Rect(0, 0, mask.cols, mask.rows)) && mask.at<uchar>(p) != 0)
            values.push_back(shade.at<uchar>(p));
    if (values.size() < 8)
        return {};
    const double median = Median(values);
    for (double& v : values)
        v = std::fabs(v - median);
    // The spread as the median of absolute deviations measures it, at least a level; a median's
    // error is sqrt(pi / 2) times a mean's.
    const double sigma = std::max(1.0, 1.4826 * Median(values));
    return {median, 1.2533 * sigma / std::sqrt(double(values.size()))};
}

// The scale of the outline's ellipse along which a thin gap runs around a middle key, if one does.
std::optional<double> GapScale(const cv::Mat& shade, const cv::Mat& mask,
                               const cv::RotatedRect& ellipse) {
    std::vector<TShadeAlong> along;
    for (int step = kGapFrom - kGapFar; step <= kGapTo + kGapFar; ++step)
        along.push_back(ShadeAlong(shade, mask, ellipse, step * kGapStep));
    const auto at = [&](int step) -> const TShadeAlong& {
        return along[size_t(step - (kGapFrom - kGapFar))];
    };
    // The median shade of the steps from `first` to `last`, those along which the mask lies.
    const auto level = [&](int first, int last) -> std::optional<double> {
        std::vector<double> values;
        for (int step = first; step <= last; ++step)
            if (at(step).Error > 0)
                values.push_back(at(step).Median);
        return values.empty() ? std::nullopt : std::optional<double>(Median(values));
    };
    std::optional<double> best;
    double bestScore = kGapOverError;
    for (int step = kGapFrom; step <= kGapTo; ++step) {
        const std::optional<double> in = level(step - kGapFar, step - kGapNear);
        const std::optional<double> out = level(step + kGapNear, step + kGapFar);
        if (at(step).Error <= 0 || !in || !out)
            continue;
        const double inside = at(step).Median - *in, outside = at(step).Median - *out;
        const double depth = std::min(std::fabs(inside), std::fabs(outside));
        if (inside * outside <= 0 || depth < kLeastGapDepth)
            continue;
        if (const double score = depth / at(step).Error; score >= bestScore) {
            bestScore = score;
            best = step * kGapStep;
        }
    }
    return best;
}

// Whether the face is a ring around a hole in its middle; if so, its outline and hole are set.
bool FaceRing(TRingFace& ring) {
    std::vector<TContour> contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(ring.Face, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE,
                     ring.Origin);
    const auto [outer, hole] = LargestWithHole(contours, hierarchy);
    if (outer < 0 || hole < 0 || !IsRing(contours[size_t(outer)], contours[size_t(hole)]))
        return false;
    ring.Outer = std::move(contours[size_t(outer)]);
    ring.Hole = std::move(contours[size_t(hole)]);
    return true;
}

} // namespace

std::optional<TRingFace> RingByShade(const TContour& outline, const cv::Mat& rgb) {
    const cv::Rect box = cv::boundingRect(outline) & cv::Rect(0, 0, rgb.cols, rgb.rows);
    if (box.width < 3 || box.height < 3)
        return std::nullopt;
    const cv::Mat mask = Filled(outline, box);
    const cv::Mat shade = Shade(rgb(box).clone(), mask);
    if (shade.empty())
        return std::nullopt;
    TRingFace ring{{}, {}, {}, {}, box.tl()};
    Sides(shade, mask, ring);
    if (ring.Plain.empty())
        return std::nullopt;
    if (FaceRing(ring))
        return ring;
    if (outline.size() < 5)
        return std::nullopt;
    cv::RotatedRect ellipse = cv::fitEllipse(outline);
    ellipse.center -= cv::Point2f(box.tl());
    // A fit to a ragged outline may run far beyond it.
    const float reach = float(std::max(box.width, box.height));
    if (!(ellipse.size.width > 0 && ellipse.size.width < 2 * reach && ellipse.size.height > 0 &&
          ellipse.size.height < 2 * reach))
        return std::nullopt;
    const std::optional<double> gap = GapScale(shade, mask, ellipse);
    if (!gap)
        return std::nullopt;
    // The middle key and the gap around it leave the face, which then has its hole.
    const cv::RotatedRect inner(ellipse.center, ellipse.size * float(*gap + kGapStep),
                                ellipse.angle);
    cv::Mat middle = cv::Mat::zeros(mask.size(), CV_8U);
    cv::ellipse(middle, inner, cv::Scalar(255), cv::FILLED);
    ring.Face.setTo(0, middle);
    ring.Plain.setTo(0, middle);
    if (FaceRing(ring))
        return ring;
    return std::nullopt;
}

} // namespace mm
