#include "ButtonFace.h"
#include "MatView.h"

#include <opencv2/imgproc.hpp>

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace mm {

namespace {

// The outline's shape, drawn at `keep` times its size about its middle.
QPainterPath Path(const TButtonOutline& outline, double keep) {
    const TRect& b = outline.Box;
    const QRectF box(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top);
    const QPointF centre = box.center();
    QPainterPath path;
    if (outline.Shape == TSpotShape::Polyline) {
        QPolygonF polygon;
        for (const TPoint& p : outline.Points)
            polygon << centre + (QPointF(p.X, p.Y) - centre) * keep;
        path.addPolygon(polygon);
        path.closeSubpath();
    } else {
        const QRectF inner(centre - QPointF(box.width(), box.height()) * keep / 2,
                           box.size() * keep);
        if (outline.Shape == TSpotShape::Ellipse)
            path.addEllipse(inner);
        else
            path.addRect(inner);
    }
    return path;
}

// The outline drawn a little inside itself, so that the rim stays out of the face.
QPainterPath Inner(const TButtonOutline& outline) {
    return Path(outline, outline.Shape == TSpotShape::Rectangle ? 0.9 : 0.84);
}

// A key's rim and shadow reach this part of its short side beyond its outline, and this many
// pixels at least.
constexpr double kRimReach = 0.06;
constexpr double kLeastRimReach = 2;
// A face is read at most this many pixels across its short side: a large photo's faces are
// shrunk to it, their letters still taller than the reader wants them, and the time to fit
// the face's shading stays bounded.
constexpr int kLargestFace = 200;

// The face's lightness less its shading: a dome lit from one side runs from white to grey,
// and a threshold would part its two halves instead of the letters from the face. A smooth
// surface (of second degree in x and y) is fitted to the face, fitted again without the pixels
// far off it, which are the letters, and taken away; what lies outside the face takes the
// face's level, so that only the letters stand out.
cv::Mat Flattened(const cv::Mat& grey, const cv::Mat& inside) {
    std::vector<cv::Point> points;
    cv::findNonZero(inside, points);
    cv::Mat flat(grey.size(), CV_8U, cv::Scalar(255));
    if (points.size() < 12)
        return flat;
    const double halfW = std::max(1.0, grey.cols / 2.0), halfH = std::max(1.0, grey.rows / 2.0);
    const auto terms = [&](cv::Point p, double* row) {
        const double x = (p.x - halfW) / halfW, y = (p.y - halfH) / halfH;
        const double values[6] = {1, x, y, x * x, x * y, y * y};
        std::copy(values, values + 6, row);
    };
    std::vector<bool> used(points.size(), true);
    cv::Mat coefficients;
    std::vector<double> residuals(points.size());
    for (int pass = 0; pass < 2; ++pass) {
        const int rows = int(std::count(used.begin(), used.end(), true));
        cv::Mat a(rows, 6, CV_64F), b(rows, 1, CV_64F);
        for (size_t i = 0, r = 0; i < points.size(); ++i) {
            if (!used[i])
                continue;
            terms(points[i], a.ptr<double>(int(r)));
            b.at<double>(int(r)) = grey.at<uchar>(points[i]);
            ++r;
        }
        cv::solve(a, b, coefficients, cv::DECOMP_SVD);
        double sum = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            double row[6];
            terms(points[i], row);
            double fitted = 0;
            for (int k = 0; k < 6; ++k)
                fitted += row[k] * coefficients.at<double>(k);
            residuals[i] = grey.at<uchar>(points[i]) - fitted;
            sum += used[i] ? residuals[i] * residuals[i] : 0;
        }
        const double spread = std::sqrt(sum / std::max(1, rows));
        for (size_t i = 0; i < points.size(); ++i)
            used[i] = std::fabs(residuals[i]) <= 2 * spread;
        if (std::count(used.begin(), used.end(), true) < 12)
            break;
    }
    double level = 0;
    for (const cv::Point& p : points)
        level += grey.at<uchar>(p);
    level /= double(points.size());
    flat.setTo(cv::Scalar(cv::saturate_cast<uchar>(level)));
    for (size_t i = 0; i < points.size(); ++i)
        flat.at<uchar>(points[i]) = cv::saturate_cast<uchar>(level + residuals[i]);
    return flat;
}

// The image turned counter-clockwise about its middle, on a canvas that holds it whole.
cv::Mat Turned(const cv::Mat& image, double degrees, int interpolation, int border) {
    const cv::Point2f middle(float(image.cols) / 2, float(image.rows) / 2);
    cv::Mat turn = cv::getRotationMatrix2D(middle, degrees, 1);
    const cv::Rect2f bounds =
        cv::RotatedRect(middle, image.size(), float(-degrees)).boundingRect2f();
    turn.at<double>(0, 2) += bounds.width / 2 - middle.x;
    turn.at<double>(1, 2) += bounds.height / 2 - middle.y;
    cv::Mat out;
    cv::warpAffine(image, out, turn, cv::Size(cvRound(bounds.width), cvRound(bounds.height)),
                   interpolation, border);
    return out;
}

QImage ImageOf(const cv::Mat& grey) {
    QImage image(grey.cols, grey.rows, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.rows; ++y)
        std::copy_n(grey.ptr<uchar>(y), grey.cols, image.scanLine(y));
    return image;
}

} // namespace

TButtonFace ButtonFace(const QImage& picture, const TButtonOutline& outline, double degrees,
                       const std::vector<TButtonOutline>& leftOut) {
    const TRect& b = outline.Box;
    const QRect box =
        QRect(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1)).intersected(picture.rect());
    if (box.width() < 4 || box.height() < 4)
        return {};
    const QImage crop = picture.copy(box).convertToFormat(QImage::Format_Grayscale8);
    QImage mask(crop.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.fillPath(Inner(outline).translated(-box.topLeft()), Qt::white);
        painter.setBrush(Qt::black);
        for (const TButtonOutline& key : leftOut) {
            const TRect& k = key.Box;
            const double reach =
                std::max(kLeastRimReach, kRimReach * std::min(k.Right - k.Left, k.Bottom - k.Top));
            if (!QRectF(k.Left, k.Top, k.Right - k.Left, k.Bottom - k.Top)
                     .adjusted(-reach, -reach, reach, reach)
                     .intersects(QRectF(box)))
                continue;
            painter.setPen(QPen(Qt::black, 2 * reach));
            painter.drawPath(Path(key, 1).translated(-box.topLeft()));
        }
    }
    cv::Mat grey = MatOf(crop), inside = MatOf(mask) > 127;
    const double shrink = double(kLargestFace) / std::min(grey.cols, grey.rows);
    if (shrink < 1) {
        cv::resize(grey, grey, cv::Size(), shrink, shrink, cv::INTER_AREA);
        cv::resize(inside, inside, cv::Size(), shrink, shrink, cv::INTER_NEAREST);
    }
    if (degrees != 0) {
        grey = Turned(grey, degrees, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
        inside = Turned(inside, degrees, cv::INTER_NEAREST, cv::BORDER_CONSTANT);
    }
    return {ImageOf(Flattened(grey, inside)), ImageOf(inside)};
}

} // namespace mm
