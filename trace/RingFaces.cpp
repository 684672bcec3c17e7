#include "RingFaces.h"
#include "Levels.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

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
// A mark differs from the face's median colour by this many levels in one channel at least, and
// by this many times the face's own median difference (its noise).
constexpr int kLeastMarkColour = 48;
constexpr int kMarkOverNoise = 4;
// A mark lies this many pixels across (a disc's) inside the face's edge.
constexpr int kMarkInside = 5;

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

// The marks well inside the face that stand apart from it in colour: a mark whose shade lies on
// the face's side of the threshold (white arrows between a blue face and a red gap) still does.
// Along the face's edge, its rim and shadow do as well, and are no marks.
cv::Mat ColourMarks(const cv::Mat& rgb, const cv::Mat& face) {
    cv::Mat smooth;
    cv::medianBlur(rgb, smooth, 3);
    std::vector<cv::Mat> channels;
    cv::split(smooth, channels);
    cv::Mat off = cv::Mat::zeros(face.size(), CV_8U);
    for (cv::Mat& channel : channels) {
        cv::absdiff(channel, cv::Scalar(MedianLevel(channel, face)), channel);
        off = cv::max(off, channel);
    }
    cv::Mat inside;
    cv::erode(face, inside,
              cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(kMarkInside, kMarkInside)));
    return inside & (off > std::max(kLeastMarkColour, kMarkOverNoise * MedianLevel(off, face)));
}

// The median shade along an arc (from `from` to `to` degrees) of the outline's ellipse scaled by
// `scale`, within the mask, and the standard error of that median.
struct TShadeAlong {
    double Median = 0, Error = 0;
};

TShadeAlong ShadeAlong(const cv::Mat& shade, const cv::Mat& mask, const cv::RotatedRect& ellipse,
                       double scale, int from, int to) {
    const cv::Size axes(int(std::lround(ellipse.size.width * scale / 2)),
                        int(std::lround(ellipse.size.height * scale / 2)));
    // About a point per pixel along the ellipse, and at least 18 along the arc.
    const double perimeter = std::numbers::pi * (axes.width + axes.height);
    const int delta =
        std::clamp(int(360 / std::max(perimeter, 1.0)), 1, std::max(1, (to - from) / 18));
    std::vector<cv::Point> points;
    cv::ellipse2Poly(cv::Point(ellipse.center), axes, int(std::lround(ellipse.angle)), from, to,
                     delta, points);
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

// The shade along an arc of the outline's ellipse at each step, from kGapFrom - kGapFar to
// kGapTo + kGapFar.
class TProfile {
public:
    TProfile(const cv::Mat& shade, const cv::Mat& mask, const cv::RotatedRect& ellipse, int from,
             int to) {
        for (int step = kGapFrom - kGapFar; step <= kGapTo + kGapFar; ++step)
            Along.push_back(ShadeAlong(shade, mask, ellipse, step * kGapStep, from, to));
    }

    const TShadeAlong& At(int step) const { return Along[size_t(step - (kGapFrom - kGapFar))]; }

    // How far the shade at `step` stands off the shade both 3 to 8 steps inside and outside it,
    // on the same side of both (less than 0 for a dip); 0 when it does not.
    double Depth(int step) const {
        const std::optional<double> in = Level(step - kGapFar, step - kGapNear);
        const std::optional<double> out = Level(step + kGapNear, step + kGapFar);
        if (At(step).Error <= 0 || !in || !out)
            return 0;
        const double inside = At(step).Median - *in, outside = At(step).Median - *out;
        if (inside * outside <= 0)
            return 0;
        return inside < 0 ? std::max(inside, outside) : std::min(inside, outside);
    }

private:
    // The median shade of the steps from `first` to `last`, those along which the mask lies.
    std::optional<double> Level(int first, int last) const {
        std::vector<double> values;
        for (int step = first; step <= last; ++step)
            if (At(step).Error > 0)
                values.push_back(At(step).Median);
        return values.empty() ? std::nullopt : std::optional<double>(Median(values));
    }

    std::vector<TShadeAlong> Along;
};

// The scale of the outline's ellipse along which a thin gap runs around a middle key, if one does.
std::optional<double> GapScale(const cv::Mat& shade, const cv::Mat& mask,
                               const cv::RotatedRect& ellipse) {
    const TProfile whole(shade, mask, ellipse, 0, 360);
    std::vector<TProfile> quarters;
    std::optional<double> best;
    double bestScore = kGapOverError;
    for (int step = kGapFrom; step <= kGapTo; ++step) {
        const double depth = whole.Depth(step);
        const double score = std::fabs(depth) / std::max(whole.At(step).Error, 1e-9);
        if (std::fabs(depth) < kLeastGapDepth || score < bestScore)
            continue;
        // A gap runs all around, and shows in every quarter; a word printed across the middle
        // key crosses the ellipses at its ends alone. The quarters are taken only for a key with
        // such a dip: most keys have none.
        for (int quarter = int(quarters.size()); quarter < 4; ++quarter)
            quarters.emplace_back(shade, mask, ellipse, 90 * quarter, 90 * (quarter + 1));
        const bool allAround =
            std::all_of(quarters.begin(), quarters.end(), [&](const TProfile& q) {
                const double part = q.Depth(step);
                return part * depth > 0 && std::fabs(part) >= kLeastGapDepth / 2;
            });
        if (allAround) {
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
    ring.Plain.setTo(0, ColourMarks(rgb(box), ring.Face));
    if (FaceRing(ring))
        return ring;
    if (outline.size() < 5)
        return std::nullopt;
    cv::RotatedRect ellipse = cv::fitEllipse(outline);
    ellipse.center -= cv::Point2f(box.tl());
    // A fit to a ragged outline may run far beyond it.
    const float reach = float(std::max(box.width, box.height));
    if (!(ellipse.size.width > 0 && ellipse.size.width < 2 * reach && ellipse.size.height > 0 &&
          ellipse.size.height < 2 * reach) ||
        !cv::Rect2f(0, 0, float(box.width), float(box.height)).contains(ellipse.center))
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
