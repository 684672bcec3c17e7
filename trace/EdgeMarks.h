#pragma once
// Marks on a button's face, as connected components of its ink, that lie along the face's edge.
#include <opencv2/core.hpp>

#include <vector>

namespace mm {

// Marks that run along the edge of the face: what is left of the rim where the outline sits a
// little off the button (a turned key, a face lit unevenly), never a letter or a sign, which is
// printed inside and at most crosses the edge with a stroke or two. `labels`, `stats` and
// `count` as cv::connectedComponentsWithStats gives them; `inside` is set on the face. By label.
std::vector<bool> AlongTheEdge(const cv::Mat& labels, const cv::Mat& stats, int count,
                               const cv::Mat& inside);

} // namespace mm
