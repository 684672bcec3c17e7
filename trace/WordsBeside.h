#pragma once
// Words printed on the body: the names of keys just over or under them, their faces plain or
// marked with an icon, as the small keys of many remotes are; and the words that the finder took
// for keys of their own (a maker's name), which are no keys.
#include "ButtonFinder.h"
#include "KeyMatch.h"
#include "LabelReader.h"

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace mm {

// A word on the body that the finder took for a key is no taller than this part of a key, and
// its letters fill at least this part of its height: a key's label fills about a third of its
// face.
inline constexpr double kWordOutlineTall = 0.6;
inline constexpr double kWordFills = 0.6;

// The keys not given a key whose face gave no sure text are read again on the body over them,
// and under them: of the two sides, the one whose words name more of the keys not yet given
// (over them when both name as many) gives each its key and the word as its text. One side for
// all, as a remote prints its words on one side of its keys: a word under one key is over the
// next. A word the finder took for a key of its own (its letters run together into one region)
// lies in that place, no taller than it: when its own text named a key and its letters fill it
// from top to bottom, it hands that key and text over; when its text named none, the place read
// with it names the key, if exactly. Either way it is returned, in increasing order, as no key.
// When the faces named fewer keys than are plain, they may not have told which way is up: if the
// words then name under half of those keys, a sample of them is read a half and a quarter turn
// round, and all of them at the first turn naming more of the sample, and at least half of it.
// `texts` (GBK), `doubtful` and `ids` are by outline, as MatchKeys gives them, and `tall` the
// height of the letters read on each; `degrees` turns the picture upright, as for ButtonFace.
std::vector<size_t>
NameKeysByWordsBeside(const QImage& picture, const std::vector<TButtonOutline>& outlines,
                      double degrees, TLabelReader& reader, const std::vector<TTraceKey>& keys,
                      std::vector<std::string>& texts, const std::vector<bool>& doubtful,
                      const std::vector<double>& tall, std::vector<int32_t>& ids);

// The outlines given no key and no taller than kWordOutlineTall of the middle height of all, as
// the remote stands upright, read again with the body around them: their face, cut inside them,
// cuts letters they hug. Those side by side on a line are read together, as the pieces of one
// word whose letters ran together into several regions. A text naming a key not yet given gives
// a lone outline that key (a key outlined around its label alone); a sure text of three letters
// or more, its letters filling at least kWordFills of the outlines' height, makes them a word
// printed on the body (a maker's name, a group's title) that the finder took for keys. A small key
// is plain or bears a label a third of its height. Returns those words in increasing order with
// `words`, the ones known already; `texts` (GBK) and `ids` are by outline, as MatchKeys gives them.
std::vector<size_t> WordsOnTheBody(const QImage& picture,
                                   const std::vector<TButtonOutline>& outlines, double degrees,
                                   TLabelReader& reader, const std::vector<TTraceKey>& keys,
                                   std::vector<std::string>& texts, std::vector<int32_t>& ids,
                                   std::vector<size_t> words);

} // namespace mm
