#include "WordsBeside.h"
#include "ButtonFace.h"
#include "OutlinePlaces.h"
#include "Upright.h"

#include <QPolygonF>
#include <algorithm>
#include <cctype>
#include <numeric>
#include <optional>

namespace mm {

namespace {

// The place of a word over or under a key, in parts of the key's size as it stands upright:
// starting at its rim, as tall as a line of small print with its gap, and a little wider than the
// key, as a word may be.
constexpr double kWordTall = 0.6, kWordWide = 1.5;
// A word taken for a key is read with this part of its height of body around it, and holds this
// many letters or digits at least: a mark or a piece of a key's label reads as one or two.
constexpr double kWordMargin = 0.5;
constexpr int kLeastWordLetters = 3;

// The rectangle over (`side` -1) or under (+1) the key, as the remote stands upright.
TButtonOutline WordPlace(const TButtonOutline& key, double degrees, int side) {
    const TUpright r = UprightExtent(key, degrees);
    const QPointF centre = Middle(key) + r.Down * (side * (1 + kWordTall) * r.Height() / 2);
    return RectangleAt(centre, r.Right, r.Down, kWordWide * (r.RightEnd - r.Left),
                       kWordTall * r.Height());
}

// The outline that may be the word in the place over or under `key`, taken for a key: its middle
// in that place and no taller than it. None when there is none.
std::optional<size_t> WordOutline(const std::vector<TButtonOutline>& outlines, size_t key,
                                  double degrees, int side) {
    QPolygonF place;
    for (const TPoint& p : WordPlace(outlines[key], degrees, side).Points)
        place << QPointF(p.X, p.Y);
    const double tallest = kWordOutlineTall * UprightExtent(outlines[key], degrees).Height();
    for (size_t w = 0; w < outlines.size(); ++w)
        if (w != key && outlines[w].Rocker == 0 &&
            place.containsPoint(Middle(outlines[w]), Qt::OddEvenFill) &&
            UprightExtent(outlines[w], degrees).Height() <= tallest)
            return w;
    return std::nullopt;
}

// The free key that exactly one word of a text of several words names, and that `given` does
// not hold yet, and that word as read; none when no word or more than one names a key.
std::pair<const TTraceKey*, std::string> KeyOfOneWord(const std::string& text,
                                                      const std::vector<TTraceKey>& free,
                                                      const std::vector<int32_t>& given) {
    std::pair<const TTraceKey*, std::string> found{nullptr, {}};
    for (const std::string& word : WordsOf(text))
        for (const TTraceKey& key : free)
            if (key.KeyIdx != 0 && ReadAs(word, key.Name) &&
                std::find(given.begin(), given.end(), key.KeyIdx) == given.end()) {
                if (found.first && found.first != &key)
                    return {nullptr, {}};
                found = {&key, word};
            }
    return found;
}

// What one side gives the keys without a name: for each, the key and its text, and the outline
// that was the word when the finder took it for a key.
struct TSideNames {
    std::vector<int32_t> Ids;
    std::vector<std::string> Texts;
    std::vector<std::optional<size_t>> Words;
    int Named() const { return KeysGiven(Ids); }
};

TSideNames ReadSide(const QImage& picture, const std::vector<TButtonOutline>& outlines,
                    double degrees, TLabelReader& reader, const std::vector<TTraceKey>& free,
                    const std::vector<std::string>& texts, const std::vector<double>& tall,
                    const std::vector<int32_t>& ids, const std::vector<size_t>& plain, int side) {
    TSideNames names;
    std::vector<bool> unsure;
    std::vector<bool> wordTaken(outlines.size(), false);
    for (const size_t i : plain) {
        std::optional<size_t> word = WordOutline(outlines, i, degrees, side);
        // A small key whose own label named a key is a word only when its letters fill it from
        // top to bottom; one that named none is, when the place read with it names a key.
        if (word && (wordTaken[*word] || (ids[*word] != 0 && tall[*word] < kWordFills)))
            word.reset();
        if (word)
            wordTaken[*word] = true;
        if (word && ids[*word] != 0) {
            names.Texts.push_back({});
            unsure.push_back(false);
        } else {
            // The keys around, with their rims, are no part of the body read; a word taken for
            // a key is, its letters reaching into its rim.
            std::vector<TButtonOutline> around;
            if (word) {
                around = outlines;
                around.erase(around.begin() + std::ptrdiff_t(*word));
            }
            const TLabel label = reader.Read(ButtonFace(
                picture, WordPlace(outlines[i], degrees, side), degrees, word ? around : outlines));
            names.Texts.push_back(GbkFromUtf8(label.Text));
            unsure.push_back(!label.Sure);
        }
        names.Words.push_back(word);
    }
    names.Ids = MatchKeys(names.Texts, free, unsure);
    // Small print beside the word ("fn") is read on its line: one word of the text may name a key.
    for (size_t n = 0; n < plain.size(); ++n)
        if (names.Ids[n] == 0 && !unsure[n])
            if (auto [key, word] = KeyOfOneWord(names.Texts[n], free, names.Ids); key) {
                names.Ids[n] = key->KeyIdx;
                names.Texts[n] = std::move(word);
            }
    for (size_t n = 0; n < plain.size(); ++n) {
        const std::optional<size_t>& word = names.Words[n];
        if (word && ids[*word] != 0) {
            names.Ids[n] = ids[*word];
            names.Texts[n] = texts[*word];
        } else if (word && names.Ids[n] != 0) {
            // A key is left out for its place's text only when that is a key's name exactly.
            const auto key = std::find_if(free.begin(), free.end(), [&](const TTraceKey& k) {
                return k.KeyIdx == names.Ids[n];
            });
            if (key == free.end() || !ReadAs(names.Texts[n], key->Name))
                names.Ids[n] = 0;
        }
    }
    return names;
}

// How many letters or digits a text (GBK) holds; a byte of a Chinese character counts.
int LettersIn(const std::string& text) {
    return int(std::count_if(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
    }));
}

// The small outlines grouped into words: those side by side on a line, sharing half the height
// of the smaller and less than kWordMargin of it apart, are the pieces of one word, its letters
// run together into several regions. `extents` are by outline.
std::vector<std::vector<size_t>> WordPieces(const std::vector<size_t>& small,
                                            const std::vector<TUpright>& extents) {
    std::vector<size_t> group(small.size());
    std::iota(group.begin(), group.end(), size_t(0));
    const auto root = [&](size_t n) {
        while (group[n] != n)
            n = group[n];
        return n;
    };
    for (size_t a = 0; a < small.size(); ++a)
        for (size_t b = a + 1; b < small.size(); ++b) {
            const TUpright &p = extents[small[a]], &q = extents[small[b]];
            const double lower = std::min(p.Height(), q.Height());
            const double shared = std::min(p.Bottom, q.Bottom) - std::max(p.Top, q.Top);
            const double gap = std::max(p.Left, q.Left) - std::min(p.RightEnd, q.RightEnd);
            if (2 * shared >= lower && gap <= kWordMargin * lower)
                group[root(a)] = root(b);
        }
    std::vector<std::vector<size_t>> words;
    std::vector<std::optional<size_t>> wordOf(small.size());
    for (size_t n = 0; n < small.size(); ++n) {
        std::optional<size_t>& word = wordOf[root(n)];
        if (!word) {
            word = words.size();
            words.emplace_back();
        }
        words[*word].push_back(small[n]);
    }
    return words;
}

} // namespace

std::vector<size_t>
NameKeysByWordsBeside(const QImage& picture, const std::vector<TButtonOutline>& outlines,
                      double degrees, TLabelReader& reader, const std::vector<TTraceKey>& keys,
                      std::vector<std::string>& texts, const std::vector<bool>& doubtful,
                      const std::vector<double>& tall, std::vector<int32_t>& ids) {
    std::vector<size_t> plain;
    for (size_t i = 0; i < outlines.size(); ++i)
        if (ids[i] == 0 && outlines[i].Rocker == 0 && (texts[i].empty() || doubtful[i]))
            plain.push_back(i);
    const std::vector<TTraceKey> free = FreeKeys(keys, ids);
    if (plain.empty())
        return {};
    const auto bestSide = [&](double upright, const std::vector<size_t>& which) {
        TSideNames over =
            ReadSide(picture, outlines, upright, reader, free, texts, tall, ids, which, -1);
        TSideNames under =
            ReadSide(picture, outlines, upright, reader, free, texts, tall, ids, which, 1);
        return under.Named() > over.Named() ? under : over;
    };
    TSideNames best = bestSide(degrees, plain);
    // Faces that named fewer keys than are plain did not tell which way is up: words read upside
    // down or on their side name nothing, so when they named few, a sample of them is read
    // turned, and all of them at the first turn that names at least half the sample.
    if (KeysGiven(ids) < int(plain.size()) && best.Named() * 2 < int(plain.size())) {
        std::vector<size_t> sample;
        int namedAsRead = 0;
        for (const size_t n : FaceSample(plain.size())) {
            sample.push_back(plain[n]);
            namedAsRead += best.Ids[n] != 0 ? 1 : 0;
        }
        for (const double turn : {180.0, 90.0, -90.0}) {
            const int named = bestSide(degrees + turn, sample).Named();
            if (named > namedAsRead && named * 2 >= int(sample.size())) {
                best = bestSide(degrees + turn, plain);
                break;
            }
        }
    }
    std::vector<size_t> words;
    for (size_t n = 0; n < plain.size(); ++n) {
        if (best.Ids[n] == 0)
            continue;
        ids[plain[n]] = best.Ids[n];
        texts[plain[n]] = best.Texts[n];
        if (const auto word = best.Words[n]) {
            ids[*word] = 0;
            words.push_back(*word);
        }
    }
    std::sort(words.begin(), words.end());
    return words;
}

std::vector<size_t> WordsOnTheBody(const QImage& picture,
                                   const std::vector<TButtonOutline>& outlines, double degrees,
                                   TLabelReader& reader, const std::vector<TTraceKey>& keys,
                                   std::vector<std::string>& texts, std::vector<int32_t>& ids,
                                   std::vector<size_t> words) {
    std::vector<TUpright> extents;
    std::vector<double> heights;
    for (const TButtonOutline& outline : outlines) {
        extents.push_back(UprightExtent(outline, degrees));
        heights.push_back(extents.back().Height());
    }
    if (heights.empty())
        return words;
    std::nth_element(heights.begin(), heights.begin() + std::ptrdiff_t(heights.size() / 2),
                     heights.end());
    const double tallest = kWordOutlineTall * heights[heights.size() / 2];
    std::vector<TButtonOutline> around; // the keys, not the outlines as small as a word
    std::vector<size_t> small;
    for (size_t i = 0; i < outlines.size(); ++i) {
        const double height = extents[i].Height();
        if (height > tallest)
            around.push_back(outlines[i]);
        else if (ids[i] == 0 && !outlines[i].RingArm && height > 0 &&
                 !std::binary_search(words.begin(), words.end(), i))
            small.push_back(i);
    }
    const std::vector<std::vector<size_t>> pieces = WordPieces(small, extents);
    std::vector<std::string> read;
    std::vector<bool> unsure, filled;
    for (const std::vector<size_t>& word : pieces) {
        TUpright r = extents[word.front()];
        for (const size_t i : word) {
            r.Top = std::min(r.Top, extents[i].Top);
            r.Bottom = std::max(r.Bottom, extents[i].Bottom);
            r.Left = std::min(r.Left, extents[i].Left);
            r.RightEnd = std::max(r.RightEnd, extents[i].RightEnd);
        }
        // The outlines hug the letters, and a face cut inside them would cut them: the place
        // read holds the pieces with a margin of body around them, the keys around left out.
        const double margin = kWordMargin * r.Height();
        const QPointF middle =
            r.Right * (r.Left + r.RightEnd) / 2 + r.Down * (r.Top + r.Bottom) / 2;
        const TButtonOutline place = RectangleAt(
            middle, r.Right, r.Down, r.RightEnd - r.Left + 2 * margin, r.Height() + 2 * margin);
        const TLabel label = reader.Read(ButtonFace(picture, place, degrees, around));
        read.push_back(GbkFromUtf8(label.Text));
        unsure.push_back(!label.Sure);
        filled.push_back(label.Tall * (r.Height() + 2 * margin) >= kWordFills * r.Height());
    }
    const std::vector<int32_t> named = MatchKeys(read, FreeKeys(keys, ids), unsure);
    for (size_t n = 0; n < pieces.size(); ++n) {
        if (named[n] != 0 && pieces[n].size() == 1) {
            // A key whose face stood apart from its label alone, outlined around that label.
            ids[pieces[n].front()] = named[n];
            texts[pieces[n].front()] = read[n];
        } else if (!unsure[n] && filled[n] && LettersIn(read[n]) >= kLeastWordLetters)
            words.insert(words.end(), pieces[n].begin(), pieces[n].end());
    }
    std::sort(words.begin(), words.end());
    return words;
}

} // namespace mm
