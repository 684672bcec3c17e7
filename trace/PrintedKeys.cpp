#include "PrintedKeys.h"
#include "Levels.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace mm {

namespace {

// A thin printed line stands this many levels from what lies on both sides of it, and this many
// times the noise's median level.
constexpr double kMinLineDepth = 16;
constexpr double kLineOverNoise = 5;

// The level of the picture's finest detail that a median of five pixels takes away: thin lines,
// and the noise, whose median level is its strength.
cv::Mat ThinDetail(const cv::Mat& rgb, double* noise) {
    cv::Mat grey, plain, detail;
    cv::cvtColor(rgb, grey, cv::COLOR_RGB2GRAY);
    cv::medianBlur(grey, plain, 5);
    cv::absdiff(grey, plain, detail);
    *noise = MedianLevel(detail);
    return detail;
}

} // namespace

cv::Mat ThinLines(const cv::Mat& rgb) {
    double noise = 0;
    const cv::Mat detail = ThinDetail(rgb, &noise);
    return detail > std::max(kMinLineDepth, kLineOverNoise * noise);
}

// Keys of a flat keypad printed as a thin line on the case (a membrane, a card remote): the
// median before the edges wipes such a line out with the noise. Each closed thin line whose
// inside has a key's size and lies in no larger button found is a key, in place of what was
// found inside it.
void AddOutlinedKeys(const cv::Mat& thinLines, std::vector<TCandidate>& buttons) {
    cv::Mat labels, stats, centroids;
    const int count =
        cv::connectedComponentsWithStats(thinLines, labels, stats, centroids, 8, CV_32S);
    const double maxArea = kMaxButtonShare * thinLines.cols * thinLines.rows;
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
    AddInPlaceOfPieces(std::move(insides), buttons);
}

void AddInPlaceOfPieces(std::vector<TCandidate> keys, std::vector<TCandidate>& buttons) {
    if (keys.empty())
        return;
    // The buttons and the keys found another way together: where keys are outlined, what was
    // found are mostly pieces of their labels.
    std::vector<TCandidate> all = keys;
    all.insert(all.end(), buttons.begin(), buttons.end());
    const double typical = TypicalArea(all);
    for (TCandidate& inside : keys) {
        if (inside.Area < kMinTypicalShare * typical || inside.Area > typical / kMinTypicalShare)
            continue;
        // Within a larger button found, it is a mark printed on it; holding smaller ones, it
        // is the key whose label those are pieces of.
        if (std::any_of(buttons.begin(), buttons.end(), [&](const TCandidate& b) {
                return b.Area > inside.Area && Holds(b, inside);
            }))
            continue;
        // Small pieces along its line are corners cut off by it, no keys.
        std::erase_if(buttons, [&](const TCandidate& b) {
            return Holds(inside, b) || (4 * b.Area < inside.Area &&
                                        std::fabs(cv::pointPolygonTest(inside.Contour, b.Centre,
                                                                       true)) <= std::sqrt(b.Area));
        });
        buttons.push_back(std::move(inside));
    }
}

} // namespace mm
