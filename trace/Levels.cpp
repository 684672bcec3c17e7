/*
 * Finds medians by counting values per level instead of sorting: a picture is first counted into
 * 256 levels, then the counts are summed upwards to the middle.
 */
#include "Levels.h"

#include <numeric>

namespace mm {

int MedianOfCounts(const std::vector<int>& counts) {
    const long long total = std::accumulate(counts.begin(), counts.end(), 0LL);
    long long below = 0;
    // With an even split the lower level wins: counts {1, 1} give 0.
    for (size_t level = 0; level < counts.size(); ++level) {
        below += counts[level];
        // Without the second test an empty histogram would pass at once, as 0 >= 0.
        if (2 * below >= total && below > 0)
            return int(level);
    }
    return 0;
}

int MedianLevel(const cv::Mat& grey, const cv::Mat& mask) {
    std::vector<int> counts(256, 0);
    for (int y = 0; y < grey.rows; ++y) {
        const uchar* level = grey.ptr<uchar>(y);
        const uchar* set = mask.empty() ? nullptr : mask.ptr<uchar>(y);
        for (int x = 0; x < grey.cols; ++x)
            if (set == nullptr || set[x] != 0)
                ++counts[level[x]];
    }
    return MedianOfCounts(counts);
}

} // namespace mm
