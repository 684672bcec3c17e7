#include "RingFaces.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace mm {

namespace {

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
    std::vector<uchar> face = MaskedValues(shade, ring.Face);
    if (face.empty())
        return;
    const auto middle = face.begin() + std::ptrdiff_t(face.size() / 2);
    std::nth_element(face.begin(), middle, face.end());
    cv::Mat off;
    cv::absdiff(shade, cv::Scalar(*middle), off);
    ring.Plain = ring.Face & (off <= std::fabs(*middle - threshold));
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
    std::vector<TContour> contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(ring.Face, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE,
                     box.tl());
    const auto [outer, hole] = LargestWithHole(contours, hierarchy);
    if (outer < 0 || hole < 0 || !IsRing(contours[size_t(outer)], contours[size_t(hole)]))
        return std::nullopt;
    ring.Outer = std::move(contours[size_t(outer)]);
    ring.Hole = std::move(contours[size_t(hole)]);
    return ring;
}

} // namespace mm
