#pragma once
// Medians of levels counted in histograms: the strength of a picture's noise, the shade of a
// face.
#include <opencv2/core.hpp>

#include <vector>

namespace mm {

// The median level of those counted, `counts[level]` of each; 0 when none was counted.
int MedianOfCounts(const std::vector<int>& counts);

// The median level of an 8-bit picture where the mask is set, or everywhere without a mask.
int MedianLevel(const cv::Mat& grey, const cv::Mat& mask = cv::Mat());

} // namespace mm
