#pragma once
// A two-way rocker (volume, channel): a long key in one piece with a sign at each end ("+" and
// "-"), pressed at either. The edges find the whole piece; each end is a key of its own.
#include "Candidate.h"

#include <opencv2/core.hpp>

#include <vector>

namespace mm {

// Replaces each button found on an RGB picture that is a two-way rocker by its two ends.
void SplitTwoWayKeys(const cv::Mat& rgb, std::vector<TCandidate>& buttons);

} // namespace mm
