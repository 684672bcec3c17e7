#include "SignedPairs.h"
#include "EdgeMarks.h"
#include "Levels.h"
#include "MatView.h"
#include "OutlinePlaces.h"

#include <opencv2/imgproc.hpp>

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

namespace mm {

namespace {

// How the names of a pair of keys end: first the "+" key's, then the "-" key's.
constexpr std::pair<std::string_view, std::string_view> kEnds[] = {
    {"+", "-"}, {"UP", "DOWN"}, {"UP", "DN"}};

// Where the word may be, in parts of the pair's length (along it) and width (across it): a band
// across its middle, between the signs; beside it on the body, as wide as a short word printed
// across an upright pair, or as long as one printed along a pair lying across.
constexpr double kMiddleAlong = 0.3, kMiddleAcross = 0.9;
constexpr double kBesideGap = -0.1;
constexpr double kUprightBesideAlong = 0.35, kUprightBesideAcross = 1.4;
constexpr double kLyingBesideAlong = 0.7, kLyingBesideAcross = 1.0;
// Or, on an upright pair, under or over it: a short word printed across it, a little off its end.
constexpr double kEndGap = 0.05, kEndAlong = 0.8, kEndAcross = 1.6;

struct TKeyPair {
    std::string Stem;     // folded: "VOL"
    size_t First, Second; // the keys "VOL+" and "VOL-", by index
    std::string_view Signs[2];
};

// Whether a folded name ends in `end` as whole characters: a GBK character's trail byte may be
// an ASCII letter.
bool EndsIn(const std::string& name, std::string_view end) {
    if (name.size() <= end.size() || !name.ends_with(end))
        return false;
    const size_t cut = name.size() - end.size();
    size_t i = 0;
    while (i < cut)
        i += static_cast<unsigned char>(name[i]) >= 0x81 ? 2 : 1;
    return i == cut;
}

std::vector<TKeyPair> FreePairs(const std::vector<TTraceKey>& keys,
                                const std::vector<int32_t>& ids) {
    const auto free = [&](const TTraceKey& key) {
        return key.KeyIdx != 0 && std::find(ids.begin(), ids.end(), key.KeyIdx) == ids.end();
    };
    std::vector<TKeyPair> pairs;
    for (size_t first = 0; first < keys.size(); ++first) {
        const std::string name = FoldedName(keys[first].Name);
        for (const auto& [up, down] : kEnds) {
            if (!free(keys[first]) || !EndsIn(name, up))
                continue;
            const std::string stem = name.substr(0, name.size() - up.size());
            for (size_t second = 0; second < keys.size(); ++second)
                if (free(keys[second]) && FoldedName(keys[second].Name) == stem + std::string(down))
                    pairs.push_back({stem, first, second, {up, down}});
        }
    }
    return pairs;
}

// A printed sign stands this many grey levels off its face at least, and covers this many
// pixels. A "+" is between these many times as tall as wide and its inverse, fills at most this
// part of its bounds, crosses their middle and leaves their corners clear (an icon's triangle
// or ring does not); a "-" is a bar at most this many times as tall as wide, filling at least
// this part of its bounds.
constexpr int kSignInk = 40;
constexpr int kLeastSign = 6;
constexpr double kPlusShape = 0.6, kPlusFill = 0.6;
constexpr double kMinusShape = 0.55, kMinusFill = 0.7;
// A triangle pointing up or down ("CH" between a ▲ and a ▼) is between these many times as tall
// as wide, fills between these parts of its bounds, and its ink spans at most this part as much
// of its width in the quarter of its rows at its tip as in the quarter at its base (a triangle
// pointing sideways, as a play key's, spans as much in both).
constexpr double kTriangleShape[2] = {0.5, 1.3}, kTriangleFill[2] = {0.35, 0.7};
constexpr double kTip = 0.4;

// The first of a pair ("+", up) and the second ("-", down).
enum class TSign { Unknown, Plus, Minus, Up, Down };

bool Pair(TSign first, TSign second) {
    return (first == TSign::Plus && second == TSign::Minus) ||
           (first == TSign::Up && second == TSign::Down);
}

// The sign on a face, upright, told by the largest mark on it that keeps off the face's edge,
// where what is left of the rim lies.
TSign SignOn(const TButtonFace& face) {
    if (face.Grey.isNull() || face.Inside.size() != face.Grey.size())
        return TSign::Unknown;
    const cv::Mat grey = MatOf(face.Grey), inside = MatOf(face.Inside) > 127;
    cv::Mat off, labels, stats, centroids;
    cv::absdiff(grey, cv::Scalar(MedianLevel(grey, inside)), off);
    const int count = cv::connectedComponentsWithStats((off >= kSignInk) & inside, labels, stats,
                                                       centroids, 8, CV_32S);
    const std::vector<bool> onEdge = AlongTheEdge(labels, stats, count, inside);
    const auto area = [&](int i) { return stats.at<int>(i, cv::CC_STAT_AREA); };
    int largest = 0;
    for (int i = 1; i < count; ++i)
        if (!onEdge[size_t(i)] && (largest == 0 || area(i) > area(largest)))
            largest = i;
    if (largest == 0 || area(largest) < kLeastSign)
        return TSign::Unknown;
    const int x = stats.at<int>(largest, cv::CC_STAT_LEFT),
              y = stats.at<int>(largest, cv::CC_STAT_TOP);
    const int w = stats.at<int>(largest, cv::CC_STAT_WIDTH),
              h = stats.at<int>(largest, cv::CC_STAT_HEIGHT);
    const double shape = double(h) / w, fill = double(area(largest)) / (w * h);
    if (shape <= kMinusShape && fill >= kMinusFill)
        return TSign::Minus;
    const auto inked = [&](double u, double v) {
        return labels.at<int>(y + int(v * (h - 1)), x + int(u * (w - 1))) == largest;
    };
    constexpr double kCorner = 0.15;
    if (shape >= kPlusShape && shape <= 1 / kPlusShape && fill <= kPlusFill && inked(0.5, 0.5) &&
        !inked(kCorner, kCorner) && !inked(1 - kCorner, kCorner) && !inked(kCorner, 1 - kCorner) &&
        !inked(1 - kCorner, 1 - kCorner))
        return TSign::Plus;
    if (shape < kTriangleShape[0] || shape > kTriangleShape[1] || fill < kTriangleFill[0] ||
        fill > kTriangleFill[1] || h < 4)
        return TSign::Unknown;
    const auto span = [&](int from, int to) {
        return cv::countNonZero(labels(cv::Rect(x, y + from, w, to - from)) == largest);
    };
    const int top = span(0, h / 4), bottom = span(h - h / 4, h);
    return top <= kTip * bottom ? TSign::Up : bottom <= kTip * top ? TSign::Down : TSign::Unknown;
}

// A rocker's two ends, or two keys apart, and the lie of the pair.
struct TSignedKeys {
    size_t Ends[2];                // the "+", then the "-"
    QPointF Centre, Along, Across; // Along and Across of unit length
    // Twice the distance of the two middles (a rocker's length end to end), and a key's short side.
    double Length = 0, Width = 0;
    // How far the "+" end's outline, and the "-" end's, reach from the centre along the pair.
    double Reach[2] = {0, 0};
    bool Lying = false; // across the remote, as it stands upright
};

// Two outlines as a pair, the one up (or right) taken for the "+", as on nearly every remote.
TSignedKeys PairOf(const std::vector<TButtonOutline>& outlines, size_t a, size_t b,
                   double degrees) {
    const QPointF ca = Middle(outlines[a]), cb = Middle(outlines[b]);
    const QPointF upright = Turned(cb - ca, degrees);
    TSignedKeys r;
    r.Lying = std::abs(upright.x()) > std::abs(upright.y());
    const bool bFirst = r.Lying ? upright.x() > 0 : upright.y() < 0;
    r.Ends[0] = bFirst ? b : a;
    r.Ends[1] = bFirst ? a : b;
    const QPointF along = bFirst ? cb - ca : ca - cb;
    r.Length = 2 * std::hypot(along.x(), along.y());
    r.Along = along / std::max(1e-9, r.Length / 2);
    r.Across = QPointF(-r.Along.y(), r.Along.x());
    r.Centre = (ca + cb) / 2;
    r.Width = (ShortSide(outlines[a]) + ShortSide(outlines[b])) / 2;
    for (int end = 0; end < 2; ++end) {
        const TRect& box = outlines[r.Ends[end]].Box;
        for (const QPointF corner :
             {QPointF(box.Left, box.Top), QPointF(box.Right, box.Top),
              QPointF(box.Right, box.Bottom), QPointF(box.Left, box.Bottom)}) {
            const double along = QPointF::dotProduct(corner - r.Centre, r.Along);
            r.Reach[end] = std::max(r.Reach[end], end == 0 ? along : -along);
        }
    }
    return r;
}

// A rectangle of the picture lying along the pair, as an outline to read: its middle this far
// from the pair's along it and across it.
TButtonOutline Region(const TSignedKeys& r, double along, double across, double alongSize,
                      double acrossSize) {
    return RectangleAt(r.Centre + r.Along * along + r.Across * across, r.Along, r.Across, alongSize,
                       acrossSize);
}

// Where the pair's word may be printed: first on the pair, between its signs, then on the body
// beside it, and under or over an upright pair.
std::vector<TButtonOutline> WordPlaces(const TSignedKeys& r) {
    const double along = (r.Lying ? kLyingBesideAlong : kUprightBesideAlong) * r.Length;
    const double across = (r.Lying ? kLyingBesideAcross : kUprightBesideAcross) * r.Width;
    const double off = r.Width / 2 + kBesideGap * r.Width + across / 2;
    std::vector<TButtonOutline> places = {
        Region(r, 0, 0, kMiddleAlong * r.Length, kMiddleAcross * r.Width),
        Region(r, 0, -off, along, across), Region(r, 0, off, along, across)};
    if (!r.Lying) {
        const double beyond = (kEndGap + kEndAlong / 2) * r.Width;
        places.push_back(
            Region(r, -r.Reach[1] - beyond, 0, kEndAlong * r.Width, kEndAcross * r.Width));
        places.push_back(
            Region(r, r.Reach[0] + beyond, 0, kEndAlong * r.Width, kEndAcross * r.Width));
    }
    return places;
}

struct TNamedPair {
    const TKeyPair* Pair = nullptr;
    std::string Word; // as read
};

// The pair whose stem the text, or one word of it, is.
TNamedPair PairNamed(const std::string& text, const std::vector<TKeyPair>& pairs) {
    std::vector<std::string> words{text};
    for (std::string& word : WordsOf(text))
        words.push_back(std::move(word));
    for (const std::string& word : words)
        for (const TKeyPair& pair : pairs)
            if (!pair.Stem.empty() && ReadAs(word, pair.Stem))
                return {&pair, word};
    return {};
}

// Keys apart are a pair when they are neighbours of a size: at most this many times the larger
// one's long side apart, their long sides within this ratio, and in a row or column, lying across
// it at most this part of their distance.
constexpr double kMostApart = 2.5, kMostSizes = 1.5, kMostAskew = 0.35;

// Keys apart that carry only a "+" and a "-" (or a ▲ and a ▼), each the other's nearest fit: the
// "+" first.
std::vector<std::pair<size_t, size_t>> SignedNeighbours(const QImage& picture,
                                                        const std::vector<TButtonOutline>& outlines,
                                                        double degrees,
                                                        const std::vector<int32_t>& ids) {
    std::vector<std::pair<size_t, TSign>> marked;
    for (size_t i = 0; i < outlines.size(); ++i)
        // A triangle may have been read as a letter ("A", "V"): the mark's shape decides.
        if (ids[i] == 0 && outlines[i].Rocker == 0)
            if (const TSign sign = SignOn(ButtonFace(picture, outlines[i], degrees));
                sign != TSign::Unknown)
                marked.emplace_back(i, sign);
    const auto apart = [&](size_t a, size_t b) {
        const QPointF d = Middle(outlines[b]) - Middle(outlines[a]);
        return std::hypot(d.x(), d.y());
    };
    const auto fit = [&](size_t a, size_t b) {
        const double sideA = LongSide(outlines[a]), sideB = LongSide(outlines[b]);
        const QPointF d = Turned(Middle(outlines[b]) - Middle(outlines[a]), degrees);
        const double along = std::max(std::abs(d.x()), std::abs(d.y()));
        const double across = std::min(std::abs(d.x()), std::abs(d.y()));
        return std::max(sideA, sideB) <= kMostSizes * std::min(sideA, sideB) && along > 0 &&
               along <= kMostApart * std::max(sideA, sideB) && across <= kMostAskew * along;
    };
    // The nearest fit among the keys whose sign makes a pair with `from`'s.
    const auto nearest = [&](const std::pair<size_t, TSign>& from) {
        std::optional<std::pair<size_t, TSign>> best;
        for (const auto& other : marked)
            if ((Pair(from.second, other.second) || Pair(other.second, from.second)) &&
                fit(from.first, other.first) &&
                (!best || apart(from.first, other.first) < apart(from.first, best->first)))
                best = other;
        return best;
    };
    // No other key between them: "+", "TV", "-" in a row are three keys.
    const auto clear = [&](size_t a, size_t b) {
        const QPointF from = Middle(outlines[a]), way = Middle(outlines[b]) - from;
        const double reach = std::min(ShortSide(outlines[a]), ShortSide(outlines[b])) / 2;
        for (size_t o = 0; o < outlines.size(); ++o) {
            const QPointF off = Middle(outlines[o]) - from;
            const double t = QPointF::dotProduct(off, way) / QPointF::dotProduct(way, way);
            const QPointF aside = off - way * t;
            if (o != a && o != b && t > 0 && t < 1 && std::hypot(aside.x(), aside.y()) < reach)
                return false;
        }
        return true;
    };
    std::vector<std::pair<size_t, size_t>> pairs;
    for (const auto& first : marked) {
        const auto second = nearest(first);
        if (second && Pair(first.second, second->second) && nearest(*second) == first &&
            clear(first.first, second->first))
            pairs.emplace_back(first.first, second->first);
    }
    return pairs;
}

// The rockers whose ends got no key, and the keys apart that carry signs.
std::vector<TSignedKeys> SignedKeys(const QImage& picture,
                                    const std::vector<TButtonOutline>& outlines, double degrees,
                                    const std::vector<int32_t>& ids) {
    std::map<int, std::vector<size_t>> ends;
    for (size_t i = 0; i < outlines.size(); ++i)
        if (outlines[i].Rocker != 0)
            ends[outlines[i].Rocker].push_back(i);
    std::vector<TSignedKeys> found;
    for (const auto& [_, pair] : ends) {
        if (pair.size() != 2 || ids[pair[0]] != 0 || ids[pair[1]] != 0)
            continue;
        TSignedKeys rocker = PairOf(outlines, pair[0], pair[1], degrees);
        // The "+" lies up or right on nearly every remote; the signs, where they can be told,
        // decide.
        if (Pair(SignOn(ButtonFace(picture, outlines[rocker.Ends[1]], degrees)),
                 SignOn(ButtonFace(picture, outlines[rocker.Ends[0]], degrees))))
            std::swap(rocker.Ends[0], rocker.Ends[1]);
        found.push_back(rocker);
    }
    for (const auto& [plus, minus] : SignedNeighbours(picture, outlines, degrees, ids)) {
        TSignedKeys pair = PairOf(outlines, plus, minus, degrees);
        pair.Ends[0] = plus;
        pair.Ends[1] = minus;
        found.push_back(pair);
    }
    return found;
}

} // namespace

void NameSignedPairs(const QImage& picture, const std::vector<TButtonOutline>& outlines,
                     double degrees, TLabelReader& reader, const std::vector<TTraceKey>& keys,
                     std::vector<std::string>& texts, std::vector<int32_t>& ids) {
    if (FreePairs(keys, ids).empty())
        return; // nothing to look for
    for (const TSignedKeys& pair : SignedKeys(picture, outlines, degrees, ids)) {
        const std::vector<TKeyPair> free = FreePairs(keys, ids);
        if (free.empty())
            return;
        TNamedPair named;
        const std::vector<TButtonOutline> places = WordPlaces(pair);
        for (size_t i = 0; i < places.size() && !named.Pair; ++i) {
            // On the body, the keys in reach are left out: a rim would pass for the tallest
            // letter.
            const TButtonFace face = i == 0 ? ButtonFace(picture, places[i], degrees)
                                            : ButtonFace(picture, places[i], degrees, outlines);
            named = PairNamed(GbkFromUtf8(reader.Read(face).Text), free);
        }
        if (!named.Pair)
            continue;
        const size_t keyOf[2] = {named.Pair->First, named.Pair->Second};
        for (int end = 0; end < 2; ++end) {
            ids[pair.Ends[end]] = keys[keyOf[end]].KeyIdx;
            texts[pair.Ends[end]] = named.Word + std::string(named.Pair->Signs[end]);
        }
    }
}

} // namespace mm
