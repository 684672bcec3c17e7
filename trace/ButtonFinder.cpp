// Buttons are the closed regions that edges enclose: edges are taken on lightness and on both
// colour axes, so a button of any colour stands out on a dark or light body, and each channel
// is normalised locally first, so light falling from one side does not hide one half.
#include "ButtonFinder.h"
#include "KeyParts.h"
#include "OutlineFit.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace mm {

namespace {

struct TCandidate {
    TContour Contour;
    double Area = 0; // inside the outer contour
    cv::Rect Box;
    cv::Point2f Centre;
    bool Hole = false;   // a hole in the body's or a ring's region, holding the button's rim too
    double Whole = 0;    // the area of the key it belongs to: itself, or a whole piece for an arm
    int Parts = 1;       // of that key: 1, or the arms of a rocker or ring
    bool Hollow = false; // a ring's arm, whose hull would cover the middle key
};

// Sizes relative to the picture: a button covers at most this part of it.
constexpr double kMaxButtonShare = 1.0 / 12;
constexpr double kMinButtonArea = 60;
constexpr double kMinSolidity = 0.8;   // area over the convex hull's: crescents are shadows
constexpr double kMaxElongation = 4.5; // long side over short side
// Smaller than this part of the typical candidate: a printed mark or a glyph's hole.
constexpr double kMinTypicalShare = 0.15;
// A ring of arrow keys is at least this many times as large as a typical key.
constexpr double kRingOverTypical = 2.0;
// A region nested in a bigger one and smaller than this part of it is a highlight or glyph on
// that button; a bigger nested one makes the outer region a frame around buttons.
constexpr double kNestedShare = 0.08;
// Edges are drawn 3 pixels wide, and 5 on pictures whose short side reaches this: wide enough to
// close the gaps that a highlight or a dim side leaves in a rim, narrow enough on small pictures
// not to swallow small keys. The band eats half its width of each side of a region.
constexpr int kWideEdgesFrom = 480;
// Edges start at these many times the noise's gradient, on lightness and on the colour axes.
constexpr double kNoiseOverLightness = 1.75;
constexpr double kNoiseOverColour = 2;
// A thin printed line stands this many levels from what lies on both sides of it, and this many
// times the noise's median level.
constexpr double kMinLineDepth = 16;
constexpr double kLineOverNoise = 5;
// Photos are searched with their long side at most this many pixels.
constexpr int kWorkingSide = 1200;

cv::Mat RgbMat(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    cv::Mat view(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                 static_cast<size_t>(rgb.bytesPerLine()));
    return view.clone();
}

int EdgeWidth(const cv::Mat& rgb) {
    return std::min(rgb.cols, rgb.rows) >= kWideEdgesFrom ? 5 : 3;
}

// The median strength of the gradient over the picture, as Canny measures it: most of a photo is
// plain (the ground, the body, the faces), so this is the strength of its noise.
double MedianGradient(const cv::Mat& channel) {
    cv::Mat dx, dy;
    cv::Sobel(channel, dx, CV_16S, 1, 0, 3);
    cv::Sobel(channel, dy, CV_16S, 0, 1, 3);
    // Every other pixel of every other row is plenty for a median, counted in whole levels.
    std::vector<int> counts(1 + 4 * 255 * 2, 0);
    int sampled = 0;
    for (int y = 0; y < channel.rows; y += 2) {
        const short* gx = dx.ptr<short>(y);
        const short* gy = dy.ptr<short>(y);
        for (int x = 0; x < channel.cols; x += 2, ++sampled)
            ++counts[size_t(std::lround(std::hypot(double(gx[x]), double(gy[x]))))];
    }
    int below = 0;
    for (size_t level = 0; level < counts.size(); ++level) {
        below += counts[level];
        if (2 * below >= sampled)
            return double(level);
    }
    return 0;
}

cv::Mat Edges(const cv::Mat& rgb, int width) {
    // A median of five pixels wears down the sensor's noise and the thin strokes of a label
    // printed on a button, while it keeps the rim where it is and the dark gap of two pixels or
    // more around a key, all that parts a white key from a white case. It is not widened on
    // larger pictures: they are searched at the working size.
    const int side = std::min(rgb.cols, rgb.rows);
    cv::Mat plain;
    cv::medianBlur(rgb, plain, 5);
    cv::Mat lab;
    cv::cvtColor(plain, lab, cv::COLOR_RGB2Lab);
    std::vector<cv::Mat> channels;
    cv::split(lab, channels);
    const double sigma = std::max(1.0, side / 600.0);
    cv::Mat edges = cv::Mat::zeros(rgb.size(), CV_8U);
    for (size_t c = 0; c < channels.size(); ++c) {
        cv::Mat smooth, found;
        cv::GaussianBlur(channels[c], smooth, cv::Size(0, 0), sigma);
        if (c == 0)
            cv::createCLAHE(2.0, cv::Size(8, 8))->apply(smooth, smooth);
        // The colour axes span a narrower range than lightness; on lightness the rim of a dark
        // key on a dark body, on its lit side, is a step of about 20. A noisy photo (a dim room,
        // a small sensor) needs more: its noise would close regions of its own everywhere.
        const bool lightness = c == 0;
        const double low =
            std::max(lightness ? 20.0 : 14.0,
                     (lightness ? kNoiseOverLightness : kNoiseOverColour) * MedianGradient(smooth));
        cv::Canny(smooth, found, low, low * 2.5, 3, true);
        edges |= found;
    }
    cv::dilate(edges, edges,
               cv::getStructuringElement(width > 3 ? cv::MORPH_ELLIPSE : cv::MORPH_RECT,
                                         cv::Size(width, width)));
    return edges;
}

// A button's candidate when its outline has a button's size and shape. An arm of a key made in
// one piece with others has its shape from that piece: a ring's arm is hollowed by the middle.
std::optional<TCandidate> Candidate(TContour contour, double maxArea, bool hole, bool arm = false) {
    const double area = cv::contourArea(contour);
    if (area < kMinButtonArea || area > maxArea)
        return std::nullopt;
    TContour hull;
    cv::convexHull(contour, hull);
    if (!arm && area < kMinSolidity * cv::contourArea(hull))
        return std::nullopt;
    const cv::RotatedRect rect = cv::minAreaRect(contour);
    const float shortSide = std::min(rect.size.width, rect.size.height);
    if (shortSide < 4 || std::max(rect.size.width, rect.size.height) > kMaxElongation * shortSide)
        return std::nullopt;
    const cv::Rect box = cv::boundingRect(contour);
    return TCandidate{std::move(contour), area, box, rect.center, hole, area};
}

// The arms of a key made in one piece with others, each a candidate judged against other
// buttons by the size of the whole piece.
void AddArms(std::vector<TContour> arms, double whole, double maxArea, bool hole, bool hollow,
             std::vector<TCandidate>& found) {
    const int parts = int(arms.size());
    for (TContour& arm : arms) {
        if (auto c = Candidate(std::move(arm), maxArea, hole, true)) {
            c->Whole = whole;
            c->Parts = parts;
            c->Hollow = hollow;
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

// A region's candidates from its outlines (outer ones and their holes, as findContours gives
// them): its largest outline, or, for a ring of arrow keys, the ring's four arms and its hole,
// which holds the middle key whole even where that key's label cuts its face in parts.
void AddRegion(std::vector<TContour> contours, const std::vector<cv::Vec4i>& hierarchy,
               double maxArea, std::vector<TCandidate>& found) {
    const auto larger = [&](int a, int b) {
        return b < 0 || cv::contourArea(contours[size_t(a)]) > cv::contourArea(contours[size_t(b)]);
    };
    int outer = -1;
    for (int i = 0; i < int(contours.size()); ++i)
        if (hierarchy[size_t(i)][3] < 0 && larger(i, outer))
            outer = i;
    if (outer < 0)
        return;
    int hole = -1;
    for (int i = hierarchy[size_t(outer)][2]; i >= 0; i = hierarchy[size_t(i)][0])
        if (larger(i, hole))
            hole = i;
    TContour& outline = contours[size_t(outer)];
    if (hole >= 0 && IsRing(outline, contours[size_t(hole)])) {
        const double whole = cv::contourArea(outline);
        if (whole > maxArea)
            return;
        AddArms(RingArms(outline, contours[size_t(hole)]), whole, maxArea, false, true, found);
        AddCandidates(std::move(contours[size_t(hole)]), maxArea, true, found);
        return;
    }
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
    AddRegion(std::move(contours), hierarchy, maxArea, found);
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
            std::vector<TContour> contours;
            std::vector<cv::Vec4i> hierarchy;
            cv::findContours(mask, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE,
                             box.tl());
            for (size_t i = 0; i < contours.size(); ++i)
                if (hierarchy[i][3] >= 0)
                    AddCandidates(std::move(contours[i]), maxArea, true, found);
            continue;
        }
        if (box.x == 0 || box.y == 0 || box.br().x >= edges.cols || box.br().y >= edges.rows)
            continue; // the background around the remote
        AddClosedRegion(mask, box.tl(), width, maxArea, found);
    }
    return found;
}

// A hole of the body and the regions inside it: the hole is one button whose face its label
// cut in parts when those parts cover less than half of it; else the regions are buttons
// touching each other (the arrows around OK) and the hole is left out.
std::vector<TCandidate> WholeButtons(std::vector<TCandidate> candidates) {
    std::vector<bool> drop(candidates.size(), false);
    for (size_t h = 0; h < candidates.size(); ++h) {
        if (!candidates[h].Hole)
            continue;
        std::vector<size_t> inside;
        double covered = 0;
        for (size_t r = 0; r < candidates.size(); ++r) {
            if (candidates[r].Hole ||
                cv::pointPolygonTest(candidates[h].Contour, candidates[r].Centre, false) < 0)
                continue;
            inside.push_back(r);
            // A rocker's arms cover their share of it, the middle between them included.
            covered += candidates[r].Whole / candidates[r].Parts;
        }
        if (covered < 0.5 * candidates[h].Area) {
            for (size_t r : inside)
                drop[r] = true;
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

// The area of a typical button: the upper quartile, so that printed words and marks, however
// many, do not set it.
// The arms of rings stay out of it, as a ring is far larger than the keys around it.
double TypicalArea(const std::vector<TCandidate>& candidates) {
    std::vector<double> areas;
    for (const TCandidate& c : candidates)
        if (!c.Hollow)
            areas.push_back(c.Whole);
    if (areas.empty())
        return candidates.empty() ? 0 : candidates.front().Whole;
    const auto quartile = areas.begin() + std::ptrdiff_t(areas.size() * 3 / 4);
    std::nth_element(areas.begin(), quartile, areas.end());
    return *quartile;
}

// Leaves out glyph holes and highlights inside buttons, frames and panels around groups of buttons,
// and marks much smaller than the typical button. A ring no larger than a few typical keys is a key
// with a round mark printed on it or a flat top, not a ring of arrow keys: its arms go, and
// what stays is the mark, as for any key holding a large one.
std::vector<TCandidate> Buttons(std::vector<TCandidate> candidates) {
    if (candidates.empty())
        return candidates;
    const double ring = kRingOverTypical * TypicalArea(candidates);
    std::erase_if(candidates, [&](const TCandidate& c) { return c.Hollow && c.Whole < ring; });
    std::sort(candidates.begin(), candidates.end(),
              [](const TCandidate& a, const TCandidate& b) { return a.Area > b.Area; });
    const double keySize = kMinTypicalShare * TypicalArea(candidates);
    const auto nested = [&](size_t outer) {
        std::vector<size_t> inside;
        for (size_t inner = outer + 1; inner < candidates.size(); ++inner)
            if (cv::pointPolygonTest(candidates[outer].Contour, candidates[inner].Centre, false) >=
                0)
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
            if (candidates[inner].Area < kNestedShare * candidates[outer].Area)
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

// The level of the picture's finest detail that a median of five pixels takes away: thin lines,
// and the noise, whose median level is its strength.
cv::Mat ThinDetail(const cv::Mat& rgb, double* noise) {
    cv::Mat grey, plain, detail;
    cv::cvtColor(rgb, grey, cv::COLOR_RGB2GRAY);
    cv::medianBlur(grey, plain, 5);
    cv::absdiff(grey, plain, detail);
    std::vector<int> counts(256, 0);
    for (int y = 0; y < detail.rows; ++y)
        for (const uchar* p = detail.ptr<uchar>(y); p != detail.ptr<uchar>(y) + detail.cols; ++p)
            ++counts[*p];
    int below = 0, level = 0;
    while (level < 255 && 2 * (below += counts[size_t(level)]) < int(detail.total()))
        ++level;
    *noise = level;
    return detail;
}

// Keys of a flat keypad printed as a thin line on the case (a membrane, a card remote): the
// median before the edges wipes such a line out with the noise. Each closed thin line whose
// inside has a key's size and lies in no larger button found is a key, in place of what was
// found inside it.
void AddOutlinedKeys(const cv::Mat& rgb, std::vector<TCandidate>& buttons) {
    double noise = 0;
    const cv::Mat detail = ThinDetail(rgb, &noise);
    cv::Mat labels, stats, centroids;
    const int count =
        cv::connectedComponentsWithStats(detail > std::max(kMinLineDepth, kLineOverNoise * noise),
                                         labels, stats, centroids, 8, CV_32S);
    const double maxArea = kMaxButtonShare * rgb.cols * rgb.rows;
    std::vector<TCandidate> insides;
    for (int i = 1; i < count; ++i) {
        const cv::Rect box(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                           stats.at<int>(i, cv::CC_STAT_WIDTH),
                           stats.at<int>(i, cv::CC_STAT_HEIGHT));
        if (double(box.area()) < kMinButtonArea)
            continue;
        std::vector<TContour> contours;
        std::vector<cv::Vec4i> hierarchy;
        cv::findContours(labels(box) == i, contours, hierarchy, cv::RETR_CCOMP,
                         cv::CHAIN_APPROX_SIMPLE, box.tl());
        for (size_t h = 0; h < contours.size(); ++h) {
            // A line's inside: a hole that fills most of what its line encloses.
            const int outer = hierarchy[h][3];
            if (outer < 0 ||
                2 * cv::contourArea(contours[h]) < cv::contourArea(contours[size_t(outer)]))
                continue;
            if (auto c = Candidate(std::move(contours[h]), maxArea, false))
                insides.push_back(std::move(*c));
        }
    }
    if (insides.empty())
        return;
    // The keys found and the insides together: where the keys are printed, what was found are
    // mostly pieces of their labels.
    std::vector<TCandidate> all = insides;
    all.insert(all.end(), buttons.begin(), buttons.end());
    const double typical = TypicalArea(all);
    const auto holds = [](const TCandidate& outer, const TCandidate& inner) {
        return cv::pointPolygonTest(outer.Contour, inner.Centre, false) >= 0;
    };
    for (TCandidate& inside : insides) {
        if (inside.Area < kMinTypicalShare * typical || inside.Area > typical / kMinTypicalShare)
            continue;
        // Within a larger button found, it is a mark printed on it; holding smaller ones, it
        // is the key whose label those are pieces of.
        if (std::any_of(buttons.begin(), buttons.end(), [&](const TCandidate& b) {
                return b.Area > inside.Area && holds(b, inside);
            }))
            continue;
        // Small pieces along its line are corners cut off by it, no keys.
        std::erase_if(buttons, [&](const TCandidate& b) {
            return holds(inside, b) || (4 * b.Area < inside.Area &&
                                        std::fabs(cv::pointPolygonTest(inside.Contour, b.Centre,
                                                                       true)) <= std::sqrt(b.Area));
        });
        buttons.push_back(std::move(inside));
    }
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
    std::vector<TCandidate> buttons = Buttons(WholeButtons(Regions(Edges(work, width), width)));
    AddOutlinedKeys(work, buttons);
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
