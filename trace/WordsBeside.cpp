#include "WordsBeside.h"
#include "ButtonFace.h"
#include "OutlinePlaces.h"
#include "Upright.h"

#include <QPolygonF>
#include <algorithm>
#include <limits>
#include <optional>

namespace mm {

namespace {

// The place of a word over or under a key, in parts of the key's size as it stands upright:
// starting at its rim, as tall as a line of small print with its gap, and a little wider than the
// key, as a word may be.
constexpr double kWordTall = 0.6, kWordWide = 1.5;
// A word taken for a key is no taller than this part of the key it names.
constexpr double kWordOutlineTall = 0.6;
// A word's letters fill at least this part of the height of the region it makes, a key's label
// about a third of its face.
constexpr double kWordFills = 0.6;

// How far an outline reaches along the remote standing upright: down and right as `degrees`
// turn the picture upright.
struct TUpright {
    QPointF Down, Right;
    double Top = std::numeric_limits<double>::max(), Bottom = -Top;
    double Left = Top, RightEnd = -Top;
    double Height() const { return Bottom - Top; }
};

TUpright UprightExtent(const TButtonOutline& outline, double degrees) {
    TUpright r;
    r.Down = Turned(QPointF(0, 1), -degrees);
    r.Right = Turned(QPointF(1, 0), -degrees);
    // An ellipse or a rectangle holds only two corners of its box.
    const TRect& b = outline.Box;
    const std::vector<TPoint> corners = {
        {b.Left, b.Top}, {b.Right, b.Top}, {b.Right, b.Bottom}, {b.Left, b.Bottom}};
    const bool polygon = outline.Shape == TSpotShape::Polyline && !outline.Points.empty();
    for (const TPoint& p : polygon ? outline.Points : corners) {
        const QPointF point(p.X, p.Y);
        r.Top = std::min(r.Top, QPointF::dotProduct(point, r.Down));
        r.Bottom = std::max(r.Bottom, QPointF::dotProduct(point, r.Down));
        r.Left = std::min(r.Left, QPointF::dotProduct(point, r.Right));
        r.RightEnd = std::max(r.RightEnd, QPointF::dotProduct(point, r.Right));
    }
    return r;
}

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
                    const std::vector<std::string>& texts, const std::vector<int32_t>& ids,
                    const std::vector<size_t>& plain, int side) {
    TSideNames names;
    std::vector<bool> unsure;
    std::vector<bool> wordTaken(outlines.size(), false);
    for (const size_t i : plain) {
        std::optional<size_t> word = WordOutline(outlines, i, degrees, side);
        // A small key whose own label named a key is a word only when its letters fill it from
        // top to bottom; one that named none is, when the place read with it names a key.
        if (word &&
            (wordTaken[*word] ||
             (ids[*word] != 0 &&
              reader.Read(ButtonFace(picture, outlines[*word], degrees)).Tall < kWordFills)))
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

} // namespace

std::vector<size_t>
NameKeysByWordsBeside(const QImage& picture, const std::vector<TButtonOutline>& outlines,
                      double degrees, TLabelReader& reader, const std::vector<TTraceKey>& keys,
                      std::vector<std::string>& texts, const std::vector<bool>& doubtful,
                      std::vector<int32_t>& ids) {
    std::vector<size_t> plain;
    for (size_t i = 0; i < outlines.size(); ++i)
        if (ids[i] == 0 && outlines[i].Rocker == 0 && (texts[i].empty() || doubtful[i]))
            plain.push_back(i);
    std::vector<TTraceKey> free;
    for (const TTraceKey& key : keys)
        if (std::find(ids.begin(), ids.end(), key.KeyIdx) == ids.end())
            free.push_back(key);
    if (plain.empty())
        return {};
    const auto bestSide = [&](double upright, const std::vector<size_t>& which) {
        TSideNames over = ReadSide(picture, outlines, upright, reader, free, texts, ids, which, -1);
        TSideNames under = ReadSide(picture, outlines, upright, reader, free, texts, ids, which, 1);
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

} // namespace mm
