#include "EdgeMap.h"
#include "Levels.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace mm {

namespace {

// Edges are drawn 3 pixels wide, and 5 on pictures whose short side reaches this: wide enough to
// close the gaps that a highlight or a dim side leaves in a rim, narrow enough on small pictures
// not to swallow small keys. The band eats half its width of each side of a region.
constexpr int kWideEdgesFrom = 480;
// Edges start at these many times the noise's gradient, on lightness and on the colour axes.
constexpr double kNoiseOverLightness = 1.75;
constexpr double kNoiseOverColour = 2;

// The median strength of the gradient over the picture, as Canny measures it: most of a photo is
// plain (the ground, the body, the faces), so this is the strength of its noise.
double MedianGradient(const cv::Mat& channel) {
    cv::Mat dx, dy;
    cv::Sobel(channel, dx, CV_16S, 1, 0, 3);
    cv::Sobel(channel, dy, CV_16S, 0, 1, 3);
    // Every other pixel of every other row is plenty for a median, counted in whole levels.
    std::vector<int> counts(1 + 4 * 255 * 2, 0);
    for (int y = 0; y < channel.rows; y += 2) {
        const short* gx = dx.ptr<short>(y);
        const short* gy = dy.ptr<short>(y);
        for (int x = 0; x < channel.cols; x += 2)
            ++counts[size_t(std::lround(std::hypot(double(gx[x]), double(gy[x]))))];
    }
    return MedianOfCounts(counts);
}

} // namespace

int EdgeWidth(const cv::Mat& rgb) {
    return std::min(rgb.cols, rgb.rows) >= kWideEdgesFrom ? 5 : 3;
}

cv::Mat Edges(const cv::Mat& rgb, int width) {
    // A median of five pixels wears down the sensor's noise and the thin strokes of a label
    // printed on a button, while it keeps the rim where it is and the dark gap of two pixels or
    // more around a key, all that parts a white key from a white case. It is not widened on
    // larger pictures: they are searched at the working size.
    const int side = std::min(rgb.cols, rgb.rows);
    cv::Mat plain;
    cv::medianBlur(rgb, plain, 5);
    cv::Mat lab;
    cv::cvtColor(plain, lab, cv::COLOR_RGB2Lab);
    std::vector<cv::Mat> channels;
    cv::split(lab, channels);
    const double sigma = std::max(1.0, side / 600.0);
    cv::Mat edges = cv::Mat::zeros(rgb.size(), CV_8U);
    for (size_t c = 0; c < channels.size(); ++c) {
        cv::Mat smooth, found;
        cv::GaussianBlur(channels[c], smooth, cv::Size(0, 0), sigma);
        if (c == 0)
            cv::createCLAHE(2.0, cv::Size(8, 8))->apply(smooth, smooth);
        // The colour axes span a narrower range than lightness; on lightness the rim of a dark
        // key on a dark body, on its lit side, is a step of about 20. A noisy photo (a dim room,
        // a small sensor) needs more: its noise would close regions of its own everywhere.
        const bool lightness = c == 0;
        const double low =
            std::max(lightness ? 20.0 : 14.0,
                     (lightness ? kNoiseOverLightness : kNoiseOverColour) * MedianGradient(smooth));
        cv::Canny(smooth, found, low, low * 2.5, 3, true);
        edges |= found;
    }
    cv::dilate(edges, edges,
               cv::getStructuringElement(width > 3 ? cv::MORPH_ELLIPSE : cv::MORPH_RECT,
                                         cv::Size(width, width)));
    return edges;
}

} // namespace mm
