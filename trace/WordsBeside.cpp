#include "WordsBeside.h"
#include "ButtonFace.h"
#include "OutlinePlaces.h"

#include <algorithm>
#include <limits>

namespace mm {

namespace {

// The place of a word over or under a key, in parts of the key's size as it stands upright: as
// tall as a line of small print, a little wider than the key, as a word may be, and starting at
// its rim.
constexpr double kWordTall = 0.6, kWordWide = 1.5;

// The rectangle over (`side` -1) or under (+1) the key, as the remote stands upright.
TButtonOutline WordPlace(const TButtonOutline& key, double degrees, int side) {
    const QPointF down = Turned(QPointF(0, 1), -degrees), right = Turned(QPointF(1, 0), -degrees);
    double top = std::numeric_limits<double>::max(), bottom = -top, left = top, rightmost = -top;
    for (const TPoint& p : key.Points) {
        const QPointF point(p.X, p.Y);
        top = std::min(top, QPointF::dotProduct(point, down));
        bottom = std::max(bottom, QPointF::dotProduct(point, down));
        left = std::min(left, QPointF::dotProduct(point, right));
        rightmost = std::max(rightmost, QPointF::dotProduct(point, right));
    }
    const double height = bottom - top, width = rightmost - left;
    const QPointF centre = Middle(key) + down * (side * (height + kWordTall * height) / 2);
    return RectangleAt(centre, right, down, kWordWide * width, kWordTall * height);
}

} // namespace

void NameKeysByWordsBeside(const QImage& picture, const std::vector<TButtonOutline>& outlines,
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
    if (plain.empty() || free.empty())
        return;
    std::vector<std::string> best;
    std::vector<int32_t> bestIds;
    for (const int side : {-1, 1}) {
        std::vector<std::string> read;
        std::vector<bool> unsure;
        for (const size_t i : plain) {
            // The keys around, with their rims, are no part of the body read.
            const TLabel label = reader.Read(
                ButtonFace(picture, WordPlace(outlines[i], degrees, side), degrees, outlines));
            read.push_back(GbkFromUtf8(label.Text));
            unsure.push_back(!label.Sure);
        }
        std::vector<int32_t> named = MatchKeys(read, free, unsure);
        if (KeysGiven(named) > KeysGiven(bestIds)) {
            best = std::move(read);
            bestIds = std::move(named);
        }
    }
    for (size_t n = 0; n < bestIds.size(); ++n) {
        if (bestIds[n] == 0)
            continue;
        ids[plain[n]] = bestIds[n];
        texts[plain[n]] = best[n];
    }
}

} // namespace mm
