/*
 * Flags marks by counting each one's pixels off the face or on its outermost pixel ring against
 * its longer side.
 */
#include "EdgeMarks.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace mm {

std::vector<bool> AlongTheEdge(const cv::Mat& labels, const cv::Mat& stats, int count,
                               const cv::Mat& inside) {
    cv::Mat edge;
    // The default 3x3 kernel grows the off-face area one pixel into the face.
    cv::dilate(inside == 0, edge, cv::Mat());
    std::vector<int> touching(size_t(std::max(count, 1)), 0);
    for (int y = 0; y < labels.rows; ++y)
        for (int x = 0; x < labels.cols; ++x)
            if (edge.at<uchar>(y, x))
                ++touching[size_t(labels.at<int>(y, x))];
    std::vector<bool> along(touching.size(), false);
    // Label 0, the background, stays false; a 20 by 6 mark needs 10 touching pixels.
    for (int i = 1; i < count; ++i)
        along[size_t(i)] =
            2 * touching[size_t(i)] >=
            std::max(stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT));
    return along;
}

} // namespace mm
