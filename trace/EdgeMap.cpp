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
constexpr double kLeastLightnessStep = 20, kLeastColourStep = 14;
// The finer look at lightness: its smoothing, and how much higher its bars stand.
constexpr double kFineSigma = 0.6, kFineOverCoarse = 2;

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

// Canny's edges on one channel of Lab smoothed by `sigma`, from `noiseOver` times its noise's
// gradient and `least` at least; lightness is equalised first, so that the rims on a dim side
// stand out as those on the lit one.
cv::Mat ChannelEdges(const cv::Mat& channel, double sigma, bool equalise, double least,
                     double noiseOver) {
    cv::Mat smooth, found;
    cv::GaussianBlur(channel, smooth, cv::Size(0, 0), sigma);
    if (equalise)
        cv::createCLAHE(2.0, cv::Size(8, 8))->apply(smooth, smooth);
    const double low = std::max(least, noiseOver * MedianGradient(smooth));
    cv::Canny(smooth, found, low, low * 2.5, 3, true);
    return found;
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
    // The colour axes span a narrower range than lightness; on lightness the rim of a dark key on
    // a dark body, on its lit side, is a step of about 20. A noisy photo (a dim room, a small
    // sensor) needs more: its noise would close regions of its own everywhere.
    cv::Mat edges =
        ChannelEdges(channels[0], sigma, true, kLeastLightnessStep, kNoiseOverLightness);
    for (size_t c = 1; c < channels.size(); ++c)
        edges |= ChannelEdges(channels[c], sigma, false, kLeastColourStep, kNoiseOverColour);
    // Smoothed that much, a highlight or shadow lying a few pixels from a dim rim merges its
    // stronger edge with the rim's and takes its place, opening a gap there through which the
    // face runs into the body: a finer look at lightness, less smoothed and so with a higher
    // bar over its noise, keeps the rim.
    edges |= ChannelEdges(channels[0], kFineSigma, true, kFineOverCoarse * kLeastLightnessStep,
                          kFineOverCoarse * kNoiseOverLightness);
    cv::dilate(edges, edges,
               cv::getStructuringElement(width > 3 ? cv::MORPH_ELLIPSE : cv::MORPH_RECT,
                                         cv::Size(width, width)));
    return edges;
}

} // namespace mm
