#pragma once
// Keys that carry only a sign, "+" or "-" (or ▲ and ▼), named as a pair of the model's keys
// ("VOL+" and "VOL-"): the two ends of a two-way rocker, or two keys side by side. The word that
// tells which pair ("VOL") is printed between them, on the body beside them or, on an upright
// pair, under or over it.
#include "ButtonFinder.h"
#include "KeyMatch.h"
#include "LabelReader.h"

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace mm {

// For each such pair neither of which was given a key: when the word read between, beside,
// under or over them is the stem of a pair of keys not yet given (W+ and W-, W UP and W DOWN), the
// "+" (or ▲) is given the first and the "-" (or ▼) the second, with the word and sign as their
// text. A rocker's "+" end is the one its sign shows, else the end up (or right, on a rocker lying
// across); two keys apart are a pair only when both signs are clear, neighbours of a size in a row
// or column. Without such a word the keys stay as they are: their place tells nothing sure of their
// pair. `texts` (GBK) and `ids` are by outline, as MatchKeys gives them; `degrees` turns the
// picture upright, as for ButtonFace.
void NameSignedPairs(const QImage& picture, const std::vector<TButtonOutline>& outlines,
                     double degrees, TLabelReader& reader, const std::vector<TTraceKey>& keys,
                     std::vector<std::string>& texts, std::vector<int32_t>& ids);

} // namespace mm
