// Buttons are the closed regions that edges enclose, less the body, the background, shadows,
// highlights, printed marks and the glyphs of labels.
#include "ButtonFinder.h"
#include "Candidate.h"
#include "EdgeMap.h"
#include "KeyParts.h"
#include "OutlineFit.h"
#include "PrintedKeys.h"
#include "RingFaces.h"
#include "TwoWayKeys.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace mm {

namespace {

// A ring of arrow keys is at least this many times as large as a typical key; a key with a round
// mark on it is seldom larger than one.
constexpr double kRingOverTypical = 1.5;
// A region the edges enclose is looked at again as a ring only from this part of a typical key:
// smaller ones are a label's letters and pieces of keys.
constexpr double kLeastRingRegion = 0.5;
// A cross in a hole of the body, and at least this part of it, is the key itself (a cross with
// its shadow covers half of it or less); a "+" printed on a key is about a tenth of it.
constexpr double kCrossInHole = 0.3;
// A region nested in a bigger one and smaller than this part of it is a highlight or glyph on
// that button; a bigger nested one makes the outer region a frame around buttons.
constexpr double kNestedShare = 0.08;
// An infrared window is at least this many times as wide as thick, and at most this part of a
// key's usual short side thick.
constexpr double kWindowElongation = 2.5;
constexpr float kWindowThickness = 0.75f;
// Photos are searched with their long side at most this many pixels.
constexpr int kWorkingSide = 1200;

cv::Mat RgbMat(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    cv::Mat view(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                 static_cast<size_t>(rgb.bytesPerLine()));
    return view.clone();
}

// The arms of a key made in one piece with others, each a candidate judged against other
// buttons by the size of the whole piece.
void AddArms(std::vector<TContour> arms, double whole, double maxArea, bool hole, bool hollow,
             std::vector<TCandidate>& found, bool marked = false) {
    const int parts = int(arms.size());
    for (TContour& arm : arms) {
        if (auto c = Candidate(std::move(arm), maxArea, hole, true)) {
            c->Whole = whole;
            c->Parts = parts;
            c->Hollow = hollow;
            c->Marked = marked;
            found.push_back(std::move(*c));
        }
    }
}

// The candidates an outline gives: itself, or the arms of a cross-shaped rocker.
void AddCandidates(TContour contour, double maxArea, bool hole, std::vector<TCandidate>& found) {
    const double whole = cv::contourArea(contour);
    if (whole > maxArea)
        return;
    std::vector<TContour> arms = CrossArms(contour);
    if (!arms.empty())
        AddArms(std::move(arms), whole, maxArea, hole, false, found);
    else if (auto c = Candidate(std::move(contour), maxArea, hole))
        found.push_back(std::move(*c));
}

// A ring of arrow keys as candidates: its four arms, its whole outline and its hole, which holds
// the middle key whole even where that key's label cuts its face in parts. `region` is the
// ring's face less its edges, its top left at `origin`; `whole` the area it is judged by.
void AddRing(TContour outline, const TContour& hole, const cv::Mat& region, cv::Point origin,
             double whole, double maxArea, std::vector<TCandidate>& found) {
    if (whole > maxArea)
        return;
    TContour middle = RingMiddle(hole);
    // On a remote turned much, the ring is turned as much: its arrows tell by how far.
    std::vector<TContour> arms =
        RingArms(outline, middle, ArrowsTurn(outline, hole, region, origin));
    const bool marked = MarkedArms(arms, outline, hole, region, origin);
    AddArms(std::move(arms), whole, maxArea, false, true, found, marked);
    if (auto c = Candidate(std::move(outline), maxArea, false)) {
        c->RingWhole = true;
        c->Marked = marked;
        found.push_back(std::move(*c));
    }
    AddCandidates(std::move(middle), maxArea, true, found);
}

// A region's candidates from its outlines (outer ones and their holes, as findContours gives
// them): its largest outline, or a ring of arrow keys.
void AddRegion(std::vector<TContour> contours, const std::vector<cv::Vec4i>& hierarchy,
               const cv::Mat& region, cv::Point origin, double maxArea,
               std::vector<TCandidate>& found) {
    const auto [outer, hole] = LargestWithHole(contours, hierarchy);
    if (outer < 0)
        return;
    TContour& outline = contours[size_t(outer)];
    if (hole >= 0 && IsRing(outline, contours[size_t(hole)])) {
        const double whole = cv::contourArea(outline);
        AddRing(std::move(outline), contours[size_t(hole)], region, origin, whole, maxArea, found);
    } else
        AddCandidates(std::move(outline), maxArea, false, found);
}

// The outlines of a region (outer ones and holes) closed over channels up to twice the edge band
// wide: a label whose outline touches the rim cuts such a channel into the face, while a
// shadow's crescent or a rocker's notch is far wider and keeps its shape.
void AddClosedRegion(const cv::Mat& mask, cv::Point at, int width, double maxArea,
                     std::vector<TCandidate>& found) {
    const int side = 2 * width + 1;
    cv::Mat padded;
    cv::copyMakeBorder(mask, padded, side, side, side, side, cv::BORDER_CONSTANT, 0);
    cv::morphologyEx(padded, padded, cv::MORPH_CLOSE,
                     cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(side, side)));
    std::vector<TContour> contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(padded, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE,
                     at - cv::Point(side, side));
    AddRegion(std::move(contours), hierarchy, mask, at, maxArea, found);
}

// A region holding at least this many holes of a button's size and shape may be a panel or a
// frame around keys, its holes the keys, as on the body.
constexpr int kPanelKeys = 3;
// A hole in such a region is a key when it is at least this part of the typical key.
constexpr double kPanelKeyShare = 0.4;

// The holes of a region as candidates: how many holes gave one, and whether the region is a
// ring of arrow keys, whose holes are its arrows and its middle.
struct THoles {
    std::vector<TCandidate> Candidates;
    int Giving = 0;
    bool Ring = false;
};

THoles Holes(const cv::Mat& mask, cv::Point at, double maxArea) {
    std::vector<TContour> contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(mask, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE, at);
    THoles holes;
    const auto [outer, largestHole] = LargestWithHole(contours, hierarchy);
    holes.Ring = outer >= 0 && largestHole >= 0 &&
                 IsRing(contours[size_t(outer)], contours[size_t(largestHole)]);
    for (size_t i = 0; i < contours.size(); ++i) {
        if (hierarchy[i][3] < 0)
            continue;
        const size_t before = holes.Candidates.size();
        AddCandidates(contours[i], maxArea, true, holes.Candidates);
        holes.Giving += holes.Candidates.size() > before ? 1 : 0;
    }
    return holes;
}

// Two kinds of candidates: the regions that edges enclose, and the holes in the large regions
// (the remote's body): a hole holds a whole button even where its label touches the rim and
// cuts its face in parts.
std::vector<TCandidate> Regions(const cv::Mat& edges, int width) {
    cv::Mat open = edges == 0;
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(open, labels, stats, centroids, 4, CV_32S);
    const double maxArea = kMaxButtonShare * edges.cols * edges.rows;
    std::vector<TCandidate> found;
    for (int label = 1; label < count; ++label) {
        const cv::Rect box(
            stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
            stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
        const double area = stats.at<int>(label, cv::CC_STAT_AREA);
        if (area < kMinButtonArea)
            continue;
        const cv::Mat mask = labels(box) == label;
        if (area > maxArea) {
            for (TCandidate& c : Holes(mask, box.tl(), maxArea).Candidates)
                found.push_back(std::move(c));
            continue;
        }
        if (box.x == 0 || box.y == 0 || box.br().x >= edges.cols || box.br().y >= edges.rows)
            continue; // the background around the remote
        THoles holes = Holes(mask, box.tl(), maxArea);
        const bool panel = holes.Giving >= kPanelKeys && !holes.Ring;
        if (panel) {
            for (TCandidate& c : holes.Candidates) {
                c.InPanel = true;
                found.push_back(std::move(c));
            }
        }
        // A panel's own outline stays a candidate, as a key whose label left holes in it.
        const size_t before = found.size();
        AddClosedRegion(mask, box.tl(), width, maxArea, found);
        for (size_t i = before; i < found.size(); ++i)
            found[i].Panel = panel;
    }
    return found;
}

// A word printed on the body close to a key, its letters' edges touching the key's rim, closes
// into the key's hole. Where the hole stands for the key, what lies beyond this many edge bands
// from the regions inside it is cut off when it is mostly edges (the word's dilated strokes, not
// a part of the face that its label cut off) and at most this share of the hole.
constexpr double kGluedReach = 1.5, kGluedInk = 0.6, kMostGlued = 0.25;

void CutGluedWords(TCandidate& hole, const std::vector<TCandidate>& candidates,
                   const std::vector<size_t>& inside, const cv::Mat& edges, int width) {
    if (inside.empty())
        return;
    const cv::Rect box = hole.Box;
    const cv::Mat whole = Filled(hole.Contour, box);
    TContour points, hull;
    for (const size_t r : inside)
        points.insert(points.end(), candidates[r].Contour.begin(), candidates[r].Contour.end());
    cv::convexHull(points, hull);
    for (cv::Point& p : hull)
        p -= box.tl();
    cv::Mat near = cv::Mat::zeros(box.size(), CV_8U);
    cv::fillConvexPoly(near, hull, cv::Scalar(255));
    const int reach = int(std::lround(kGluedReach * width));
    cv::dilate(
        near, near,
        cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * reach + 1, 2 * reach + 1)));
    const cv::Mat beyond = whole & ~near;
    const double cut = cv::countNonZero(beyond);
    if (cut == 0 || cut > kMostGlued * cv::countNonZero(whole) ||
        cv::countNonZero(beyond & edges(box)) < kGluedInk * cut)
        return;
    std::vector<TContour> contours;
    cv::findContours(whole & near, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, box.tl());
    const auto largest = std::max_element(contours.begin(), contours.end(),
                                          [](const TContour& a, const TContour& b) {
                                              return cv::contourArea(a) < cv::contourArea(b);
                                          });
    if (largest == contours.end())
        return;
    if (auto key = Candidate(std::move(*largest), hole.Area, true))
        hole = std::move(*key);
}

// A hole of the body and the regions inside it: the hole is one button whose face its label
// cut in parts when those parts cover less than half of it; else the regions are buttons
// touching each other (the arrows around OK) and the hole is left out. A cross-shaped rocker
// inside is the key even when it covers less than half of the hole: the hole is the cross with
// its rim and its shadow, which fills a notch.
std::vector<TCandidate> WholeButtons(std::vector<TCandidate> candidates, const cv::Mat& edges,
                                     int width) {
    std::vector<bool> drop(candidates.size(), false);
    for (size_t h = 0; h < candidates.size(); ++h) {
        if (!candidates[h].Hole)
            continue;
        std::vector<size_t> inside;
        double covered = 0;
        bool cross = false;
        for (size_t r = 0; r < candidates.size(); ++r) {
            if (candidates[r].Hole || candidates[r].RingWhole ||
                !Holds(candidates[h], candidates[r]))
                continue;
            inside.push_back(r);
            // A rocker's arms cover their share of it, the middle between them included.
            covered += candidates[r].Whole / candidates[r].Parts;
            cross = cross || (candidates[r].Parts == 4 && !candidates[r].Hollow &&
                              candidates[r].Whole >= kCrossInHole * candidates[h].Area);
        }
        if (covered < 0.5 * candidates[h].Area && !cross) {
            for (size_t r : inside)
                drop[r] = true;
            CutGluedWords(candidates[h], candidates, inside, edges, width);
        } else {
            drop[h] = true;
        }
    }
    std::vector<TCandidate> kept;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (!drop[i])
            kept.push_back(std::move(candidates[i]));
    return kept;
}

// A key found whole (a hole of the body or a region the edges enclose) where no ring of arrow keys
// was found, because the edges of its arrows and its middle key's label ran together or the noise
// broke the thin gap around its middle, is looked at again by shade. A ring found so takes its
// place when it is as large as rings are, or its arms bear arrows; else it is a key with a round
// mark. It is judged by its whole area: a hole's holds its rim, as the other keys' holes do.
std::vector<TCandidate> RingsByShade(std::vector<TCandidate> candidates, const cv::Mat& rgb) {
    if (candidates.empty())
        return candidates;
    const double ring = kRingOverTypical * TypicalArea(candidates);
    const double leastRegion = kLeastRingRegion * TypicalArea(candidates);
    const double maxArea = kMaxButtonShare * rgb.cols * rgb.rows;
    std::vector<bool> holdsRing(candidates.size(), false);
    for (size_t h = 0; h < candidates.size(); ++h)
        for (const TCandidate& c : candidates)
            holdsRing[h] = holdsRing[h] || (c.RingWhole && Holds(candidates[h], c));
    std::vector<TCandidate> kept, rings;
    for (size_t i = 0; i < candidates.size(); ++i) {
        TCandidate& c = candidates[i];
        std::vector<TCandidate> parts;
        if (c.Parts == 1 && !holdsRing[i] && (c.Hole || c.Whole >= leastRegion))
            if (std::optional<TRingFace> face = RingByShade(c.Contour, rgb))
                AddRing(std::move(face->Outer), face->Hole, face->Plain, face->Origin, c.Whole,
                        maxArea, parts);
        const bool marked =
            std::any_of(parts.begin(), parts.end(), [](const TCandidate& p) { return p.Marked; });
        if (!parts.empty() && (c.Whole >= ring || marked))
            rings.insert(rings.end(), std::make_move_iterator(parts.begin()),
                         std::make_move_iterator(parts.end()));
        else
            kept.push_back(std::move(c));
    }
    kept.insert(kept.end(), std::make_move_iterator(rings.begin()),
                std::make_move_iterator(rings.end()));
    return kept;
}

// Leaves out glyph holes and highlights inside buttons, frames and panels around groups of buttons,
// and marks much smaller than the typical button. A ring about the size of a typical key with
// plain arms is a key with a mark printed on it or a flat top, not a ring of arrow keys: its arms
// go and its whole outline stays, holding the mark as any key does. Packed rings are only half as
// large again; rings among long keys no larger than them, and only their arrows tell them.
std::vector<TCandidate> Buttons(std::vector<TCandidate> candidates) {
    if (candidates.empty())
        return candidates;
    const double ring = kRingOverTypical * TypicalArea(candidates);
    // A ring is its arms or, when small and plain, one key.
    std::erase_if(candidates, [&](const TCandidate& c) {
        const bool arrows = c.Marked || c.Whole >= ring;
        return (c.Hollow && !arrows) || (c.RingWhole && arrows);
    });
    // A panel's keys are about as large as the keys elsewhere; a label's letters are far smaller.
    const double panelKey = kPanelKeyShare * TypicalArea(candidates);
    std::erase_if(candidates, [&](const TCandidate& c) { return c.InPanel && c.Whole < panelKey; });
    std::sort(candidates.begin(), candidates.end(),
              [](const TCandidate& a, const TCandidate& b) { return a.Area > b.Area; });
    const double keySize = kMinTypicalShare * TypicalArea(candidates);
    const auto nested = [&](size_t outer) {
        std::vector<size_t> inside;
        for (size_t inner = outer + 1; inner < candidates.size(); ++inner)
            if (Holds(candidates[outer], candidates[inner]))
                inside.push_back(inner);
        return inside;
    };
    std::vector<bool> drop(candidates.size(), false);
    for (size_t outer = 0; outer < candidates.size(); ++outer) {
        const std::vector<size_t> inside = nested(outer);
        // A panel of another shade holding several keys, however small they are beside it.
        const auto keys = std::count_if(inside.begin(), inside.end(),
                                        [&](size_t i) { return candidates[i].Whole >= keySize; });
        if (keys >= 2) {
            drop[outer] = true;
            continue;
        }
        for (size_t inner : inside) {
            // Too small beside it, or beside any key (a large icon on a key), it is a mark.
            if (candidates[inner].Area < kNestedShare * candidates[outer].Area ||
                candidates[inner].Whole < keySize)
                drop[inner] = true;
            else
                drop[outer] = true;
        }
    }
    std::vector<TCandidate> kept;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (!drop[i])
            kept.push_back(std::move(candidates[i]));
    if (kept.empty())
        return kept;
    const double share = kMinTypicalShare * TypicalArea(kept);
    std::erase_if(kept, [&](const TCandidate& c) { return c.Whole < share; });
    return kept;
}

// Leaves out the infrared window at the top or bottom end of the remote: a bar beyond every key,
// alone in its row, several times wider than thick and thinner than keys are.
void DropInfraredWindows(std::vector<TCandidate>& buttons) {
    if (buttons.size() < 3)
        return;
    std::vector<float> sides;
    for (const TCandidate& c : buttons)
        sides.push_back(std::min(c.Box.width, c.Box.height));
    const auto middle = sides.begin() + std::ptrdiff_t(sides.size() / 2);
    std::nth_element(sides.begin(), middle, sides.end());
    const float thickest = kWindowThickness * *middle;
    const auto byTop = [](const TCandidate& a, const TCandidate& b) { return a.Box.y < b.Box.y; };
    const auto byBottom = [](const TCandidate& a, const TCandidate& b) {
        return a.Box.br().y < b.Box.br().y;
    };
    const auto isWindow = [&](const TCandidate& c) {
        const bool alone = std::none_of(buttons.begin(), buttons.end(), [&](const TCandidate& o) {
            return &o != &c && o.Box.y < c.Box.br().y && c.Box.y < o.Box.br().y;
        });
        return alone && c.Box.width >= kWindowElongation * c.Box.height && c.Box.height <= thickest;
    };
    const auto top = std::min_element(buttons.begin(), buttons.end(), byTop);
    const auto bottom = std::max_element(buttons.begin(), buttons.end(), byBottom);
    const bool dropTop = isWindow(*top), dropBottom = bottom != top && isWindow(*bottom);
    if (dropBottom)
        buttons.erase(bottom);
    if (dropTop)
        buttons.erase(top);
}

// The candidates that are not buttons found already: a button and a candidate that hold each
// other's middle, the smaller at least half as large as the other, are one key found twice.
std::vector<TCandidate> NotFoundYet(std::vector<TCandidate> candidates,
                                    const std::vector<TCandidate>& buttons) {
    std::erase_if(candidates, [&](const TCandidate& c) {
        return std::any_of(buttons.begin(), buttons.end(), [&](const TCandidate& b) {
            return Holds(b, c) && Holds(c, b) &&
                   2 * std::min(b.Area, c.Area) >= std::max(b.Area, c.Area);
        });
    });
    return candidates;
}

// A candidate found at the working size on a part of the picture, in the picture's own pixels.
void MoveToPicture(TCandidate& c, double factor, cv::Point offset) {
    for (cv::Point& p : c.Contour)
        p = cv::Point(cvRound(p.x * factor), cvRound(p.y * factor)) + offset;
    c.Area *= factor * factor;
    c.Whole *= factor * factor;
    c.Box = cv::boundingRect(c.Contour);
    c.Centre = c.Centre * float(factor) + cv::Point2f(offset);
}

// The buttons inside `part` of the picture, in the picture's own pixels, and the half width of
// the edge band they were found with. A larger part is searched at a working size: its rims are
// as many pixels wide as on the pictures the steps are tuned for, and the time stays bounded.
std::vector<TCandidate> Search(const cv::Mat& rgb, const cv::Rect& part, float& band) {
    cv::Mat work = rgb(part);
    const double shrink = std::min(1.0, double(kWorkingSide) / std::max(part.width, part.height));
    if (shrink < 1)
        cv::resize(work, work, cv::Size(), shrink, shrink, cv::INTER_AREA);
    const int width = EdgeWidth(work);
    const auto enclosed = [&](const cv::Mat& edges) {
        return Buttons(RingsByShade(WholeButtons(Regions(edges, width), edges, width), work));
    };
    const cv::Mat edges = Edges(work, width);
    std::vector<TCandidate> buttons = enclosed(edges);
    // A thin groove or printed line around a key of the case's own colour is worn away before
    // the edges, and on the side away from its shadow nothing else parts the key from the case:
    // the faces that the thin lines close as well are searched again.
    const cv::Mat thinLines = ThinLines(work);
    AddInPlaceOfPieces(NotFoundYet(enclosed(edges | thinLines), buttons), buttons);
    DropInfraredWindows(buttons);
    AddOutlinedKeys(thinLines, buttons);
    SplitTwoWayKeys(work, buttons);
    for (TCandidate& c : buttons)
        MoveToPicture(c, 1 / shrink, part.tl());
    band = float(width / shrink) / 2;
    return buttons;
}

// The part of the picture around the buttons found, when it is at most half the picture: a
// remote small in a large photo. Searched on its own it is searched at a finer working size, and
// its body is large beside that part, as a body is, where beside the whole photo it has the size
// of a large key.
std::optional<cv::Rect> RemotePart(const std::vector<TCandidate>& buttons, cv::Size picture) {
    if (buttons.empty())
        return std::nullopt;
    cv::Rect around = buttons.front().Box;
    for (const TCandidate& c : buttons)
        around |= c.Box;
    // Room for the body's edge and the ground beyond it, so that no key touches the border.
    const cv::Size margin(around.width / 4, around.height / 4);
    around = cv::Rect(around.tl() - cv::Point(margin), around.size() + margin + margin) &
             cv::Rect(cv::Point(0, 0), picture);
    if (2 * around.area() > picture.area())
        return std::nullopt;
    return around;
}

} // namespace

std::vector<TButtonOutline> FindButtons(const QImage& picture) {
    if (picture.isNull() || picture.width() < 8 || picture.height() < 8)
        return {};
    const cv::Mat rgb = RgbMat(picture);
    float band = 0;
    std::vector<TCandidate> buttons = Search(rgb, cv::Rect(0, 0, rgb.cols, rgb.rows), band);
    if (const std::optional<cv::Rect> part = RemotePart(buttons, rgb.size()))
        buttons = Search(rgb, *part, band);
    // Reading order: a row holds the buttons whose centres lie within half the height of the
    // row's first button; rows top to bottom, each left to right.
    std::sort(buttons.begin(), buttons.end(),
              [](const TCandidate& a, const TCandidate& b) { return a.Centre.y < b.Centre.y; });
    std::vector<std::pair<int, TButtonOutline>> rowed;
    float rowTop = 0, rowReach = -1;
    int row = 0;
    for (const TCandidate& c : buttons) {
        if (c.Centre.y > rowTop + rowReach) {
            ++row;
            rowTop = c.Centre.y;
            rowReach = float(c.Box.height) / 2;
        }
        rowed.emplace_back(row, FittedOutline(c.Contour, c.Area, c.Centre, c.Hollow, band));
        rowed.back().second.Rocker = c.Rocker;
        rowed.back().second.RingArm = c.Hollow;
    }
    std::stable_sort(rowed.begin(), rowed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.Box.Left < b.second.Box.Left;
    });
    std::vector<TButtonOutline> outlines;
    for (auto& [_, outline] : rowed)
        outlines.push_back(std::move(outline));
    return outlines;
}

} // namespace mm
