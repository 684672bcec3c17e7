#pragma once
// Buttons are the closed regions that edges enclose: edges are taken on lightness and on both
// colour axes, so a button of any colour stands out on a dark or light body, and each channel
// is normalised locally first, so light falling from one side does not hide one half.
#include <opencv2/core.hpp>

namespace mm {

// How wide the edges are drawn on a picture of this size (3 or 5 pixels): the band eats half
// its width of each side of a region.
int EdgeWidth(const cv::Mat& rgb);

// The edges of an RGB picture, white on black, drawn `width` pixels wide.
cv::Mat Edges(const cv::Mat& rgb, int width);

} // namespace mm
