#pragma once
// Keys of a flat keypad printed as a thin line on the case (a membrane, a card remote).
#include "Candidate.h"

#include <opencv2/core.hpp>

#include <vector>

namespace mm {

// Adds to the buttons found on an RGB picture the keys printed on it as thin closed lines,
// which the edges miss.
void AddOutlinedKeys(const cv::Mat& rgb, std::vector<TCandidate>& buttons);

} // namespace mm
