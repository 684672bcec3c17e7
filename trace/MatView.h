#pragma once
// A grey QImage seen as an OpenCV matrix, without a copy.
#include <QImage>
#include <opencv2/core.hpp>

namespace mm {

// A view of an 8-bit grey image, which must outlive it.
inline cv::Mat MatOf(const QImage& grey) {
    return cv::Mat(grey.height(), grey.width(), CV_8U, const_cast<uchar*>(grey.constBits()),
                   static_cast<size_t>(grey.bytesPerLine()));
}

} // namespace mm
