#pragma once
// Keys outlined by thin lines: a flat keypad's printed on the case (a membrane, a card remote),
// or a key of the case's own colour in a groove.
#include "Candidate.h"

#include <opencv2/core.hpp>

#include <vector>

namespace mm {

// The thin lines on an RGB picture (printed, or a groove around a key), which the edges miss:
// a mask of the picture's size.
cv::Mat ThinLines(const cv::Mat& rgb);

// Adds to the buttons found the keys printed as closed lines among the thin lines.
void AddOutlinedKeys(const cv::Mat& thinLines, std::vector<TCandidate>& buttons);

// Adds to the buttons found the keys found another way, each of a key's size that lies in no
// larger button found, in place of what it holds (pieces of its label) and of the small pieces
// along its edge.
void AddInPlaceOfPieces(std::vector<TCandidate> keys, std::vector<TCandidate>& buttons);

} // namespace mm
