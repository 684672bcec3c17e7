#include "TwoWayKeys.h"
#include "KeyParts.h"
#include "Levels.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace mm {

namespace {

// A rocker's long side is at least this many times its short one.
constexpr double kMinElongation = 2.2;
// A printed sign stands this many grey levels from the face at least: far above the noise, as
// the sign is printed to be seen.
constexpr int kMinInk = 40;
// The key's length is looked at in this many steps; a step holding this many pixels of ink is
// printed on.
constexpr int kSteps = 20;
constexpr int kInkedPixels = 3;
// Each end's sign spans at most this part of the key's length (a word printed along the key
// spans more) and keeps this part of it clear of the middle.
constexpr double kMaxSignSpan = 0.3;
constexpr double kMiddleClear = 0.08;
// A sign alone keeps this part of the key's length clear of the middle: it lies in an end's
// outer half, where no word printed across the middle reaches, and its ink is centred across the
// key within this part of its width, where a highlight along the face's lit side is not.
constexpr double kLoneSignClear = 0.2, kLoneSignAcross = 0.2;

// A word printed across a rocker's middle, naming the pair, lies within this part of the key's
// length from its middle and reaches this part of its width to each side of the long middle line,
// where a label read along a long key does not: it is no sign, and a sign at one end with it is
// a rocker's.
constexpr double kMiddleWord = 0.15, kWordAcross = 0.25;

// A sign lies within this part of the key's width from its long middle line, and this part of
// its length from its short one.
constexpr double kAcrossReach = 0.3, kAlongReach = 0.44;

// A waist narrows the key from each long side by this part of its width at least, within this
// part of its length from its middle.
constexpr double kWaistDepth = 0.09, kWaistReach = 0.12;
// A rocker told by its waist alone is at least this part of a typical key's size (a narrow pill
// among large rectangular keys is two fifths of one): smaller pieces are marks, whose outlines a
// few pixels decide. A sign at each end tells a rocker of any size, as narrow as it may be beside
// large packed keys.
constexpr double kLeastRocker = 0.35;

// The ink printed on a stretch of a key's length; offsets from the long middle line in widths.
struct TInk {
    int Pixels = 0;
    double OffsetSum = 0;
    double Left = 1, Right = -1; // the farthest offsets to either side

    void Add(double side) {
        ++Pixels;
        OffsetSum += side;
        Left = std::min(Left, side);
        Right = std::max(Right, side);
    }
    void Add(const TInk& other) {
        Pixels += other.Pixels;
        OffsetSum += other.OffsetSum;
        Left = std::min(Left, other.Left);
        Right = std::max(Right, other.Right);
    }
    double Across() const { return Pixels > 0 ? OffsetSum / Pixels : 0; } // the mean offset
};

struct TSpan {
    double From, To; // along the key's long side, -0.5 to 0.5
    TInk Ink;
};

// A key's middle, the unit directions of its long and short sides, and their lengths.
struct TAxes {
    cv::Point2f Centre, Along, Across;
    double Length = 0, Width = 0;
};

TAxes AxesOf(const TContour& contour) {
    const cv::RotatedRect rect = cv::minAreaRect(contour);
    cv::Point2f corners[4];
    rect.points(corners);
    TAxes axes{rect.center, corners[1] - corners[0], corners[2] - corners[1]};
    if (cv::norm(axes.Along) < cv::norm(axes.Across))
        std::swap(axes.Along, axes.Across);
    axes.Length = std::max(1e-6, cv::norm(axes.Along));
    axes.Width = std::max(1e-6, cv::norm(axes.Across));
    axes.Along /= float(axes.Length);
    axes.Across /= float(axes.Width);
    return axes;
}

// The stretches along the key's long side where something stands off its face.
std::vector<TSpan> PrintedSpans(const cv::Mat& grey, const TContour& hull) {
    const cv::Rect box = cv::boundingRect(hull) & cv::Rect(0, 0, grey.cols, grey.rows);
    if (box.empty())
        return {};
    cv::Mat mask = Filled(hull, box);
    // Off the rim, whose shade is no print.
    cv::erode(mask, mask, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(5, 5)));
    const cv::Mat face = grey(box);
    const int median = MedianLevel(face, mask);
    const TAxes axes = AxesOf(hull);
    std::array<TInk, kSteps> ink{};
    for (int y = 0; y < face.rows; ++y)
        for (int x = 0; x < face.cols; ++x) {
            if (mask.at<uchar>(y, x) == 0 || std::abs(face.at<uchar>(y, x) - median) < kMinInk)
                continue;
            const cv::Point2f off = cv::Point2f(float(x + box.x), float(y + box.y)) - axes.Centre;
            // Signs are printed across the middle of the key, well off its rim.
            const double along = off.dot(axes.Along) / axes.Length;
            const double side = off.dot(axes.Across) / axes.Width;
            if (std::abs(side) > kAcrossReach || std::abs(along) > kAlongReach)
                continue;
            const size_t step = size_t(std::clamp(int((along + 0.5) * kSteps), 0, kSteps - 1));
            ink[step].Add(side);
        }
    // Runs of inked steps, one clear step between two parts of a sign bridged.
    std::vector<TSpan> spans;
    for (int step = 0; step < kSteps; ++step) {
        if (ink[size_t(step)].Pixels < kInkedPixels)
            continue;
        const double from = double(step) / kSteps - 0.5, to = from + 1.0 / kSteps;
        if (spans.empty() || spans.back().To < from - 1.0 / kSteps - 1e-9)
            spans.push_back({from, to, {}});
        spans.back().To = to;
        spans.back().Ink.Add(ink[size_t(step)]);
    }
    return spans;
}

bool Elongated(const TContour& contour) {
    const TAxes axes = AxesOf(contour);
    return axes.Length >= kMinElongation * axes.Width;
}

// A sign near each end, or near one end with nothing else printed but the pair's word across the
// middle: a "-" is a short thin bar, the first sign that blur and noise wipe out. No print wider
// than a sign: a word printed along a long key spans much of it, and a long key with one word has
// it in the middle.
bool SignsAtEnds(const cv::Mat& grey, const TContour& hull) {
    std::vector<TSpan> spans = PrintedSpans(grey, hull);
    std::erase_if(spans, [](const TSpan& span) {
        return span.From >= -kMiddleWord && span.To <= kMiddleWord &&
               span.Ink.Left <= -kWordAcross && span.Ink.Right >= kWordAcross;
    });
    if (spans.empty())
        return false;
    const auto sign = [](const TSpan& span) { return span.To - span.From <= kMaxSignSpan; };
    const TSpan &first = spans.front(), &last = spans.back();
    if (spans.size() == 1)
        return sign(first) && std::abs(first.Ink.Across()) <= kLoneSignAcross &&
               (first.To <= -kLoneSignClear || first.From >= kLoneSignClear);
    return sign(first) && sign(last) && first.To <= -kMiddleClear && last.From >= kMiddleClear;
}

// The outline narrows in its middle from both long sides, as a rocker whose signs are moulded,
// not printed, often does.
bool Waisted(const TContour& contour) {
    const TAxes axes = AxesOf(contour);
    bool oneSide = false, otherSide = false;
    for (const cv::Vec4i& defect : Dents(contour)) {
        const cv::Point2f off = cv::Point2f(contour[size_t(defect[2])]) - axes.Centre;
        if (defect[3] / 256.0 < kWaistDepth * axes.Width ||
            std::abs(off.dot(axes.Along)) > kWaistReach * axes.Length)
            continue;
        (off.dot(axes.Across) < 0 ? oneSide : otherSide) = true;
    }
    return oneSide && otherSide;
}

} // namespace

void SplitTwoWayKeys(const cv::Mat& rgb, std::vector<TCandidate>& buttons) {
    cv::Mat grey;
    std::vector<TCandidate> ends;
    const double least = kLeastRocker * TypicalArea(buttons);
    int rockers = 0;
    std::erase_if(buttons, [&](const TCandidate& c) {
        if (c.Parts > 1 || !Elongated(c.Contour))
            return false;
        if (grey.empty())
            cv::cvtColor(rgb, grey, cv::COLOR_RGB2GRAY);
        // A sign touching the rim cuts a notch in the region found; the key is convex.
        TContour hull;
        cv::convexHull(c.Contour, hull);
        if (!SignsAtEnds(grey, hull) && !(c.Area >= least && Waisted(c.Contour)))
            return false;
        // Both ends, or the key stays whole: an end left out would be a key lost.
        std::vector<TCandidate> pair;
        for (TContour& half : Halves(hull)) {
            if (auto end = Candidate(std::move(half), c.Area, c.Hole, true)) {
                end->Whole = c.Whole;
                end->Parts = 2;
                pair.push_back(std::move(*end));
            }
        }
        if (pair.size() != 2)
            return false;
        ++rockers;
        for (TCandidate& end : pair)
            end.Rocker = rockers;
        ends.insert(ends.end(), std::make_move_iterator(pair.begin()),
                    std::make_move_iterator(pair.end()));
        return true;
    });
    buttons.insert(buttons.end(), std::make_move_iterator(ends.begin()),
                   std::make_move_iterator(ends.end()));
}

} // namespace mm
