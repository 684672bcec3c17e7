#pragma once
// The two ends of a two-way rocker named as a pair of the model's keys ("VOL+" and "VOL-"): the
// ends carry only signs, and the word that tells which pair ("VOL") is printed in the rocker's
// middle or on the body beside it.
#include "ButtonFinder.h"
#include "KeyMatch.h"
#include "LabelReader.h"

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace mm {

// For each rocker neither of whose ends was given a key: when the word read in its middle or
// beside it is the stem of a pair of keys not yet given (W+ and W-, W UP and W DOWN), the end
// lying up (or right, on a rocker lying across) is given the first and the other end the
// second, with the word and sign as their text. Without such a word the ends stay as they are:
// a rocker's position tells nothing sure of its pair. `texts` (GBK) and `ids` are by outline, as
// MatchKeys gives them; `degrees` turns the picture upright, as for ButtonFace.
void NameRockerEnds(const QImage& picture, const std::vector<TButtonOutline>& outlines,
                    double degrees, TLabelReader& reader, const std::vector<TTraceKey>& keys,
                    std::vector<std::string>& texts, std::vector<int32_t>& ids);

} // namespace mm
