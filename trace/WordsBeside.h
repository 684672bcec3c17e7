#pragma once
// Keys whose name is printed on the body just over or under them, their faces plain or marked
// with an icon, as the small keys of many remotes are.
#include "ButtonFinder.h"
#include "KeyMatch.h"
#include "LabelReader.h"

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace mm {

// The keys not given a key whose face gave no sure text are read again on the body over them,
// and under them: of the two sides, the one whose words name more of the keys not yet given
// (over them when both name as many) gives each its key and the word as its text. One side for
// all, as a remote prints its words on one side of its keys: a word under one key is over the
// next. `texts` (GBK), `doubtful` and `ids` are by outline, as MatchKeys gives them; `degrees`
// turns the picture upright, as for ButtonFace.
void NameKeysByWordsBeside(const QImage& picture, const std::vector<TButtonOutline>& outlines,
                           double degrees, TLabelReader& reader, const std::vector<TTraceKey>& keys,
                           std::vector<std::string>& texts, const std::vector<bool>& doubtful,
                           std::vector<int32_t>& ids);

} // namespace mm
