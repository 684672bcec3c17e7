#include "LabelReader.h"
#include "EdgeMarks.h"
#include "MatView.h"

#include <opencv2/imgproc.hpp>
#include <tesseract/baseapi.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

namespace mm {

namespace {

// Tesseract reads best with letters about this many pixels tall; the large form scales them
// this many times as tall.
constexpr int kLetterHeight = 36;
constexpr double kLargeLetters = 1.5;
constexpr int kMargin = 12;
// The letters' box is grown by this on each side, for their antialiased edges.
constexpr int kEdgeMargin = 2;
// Printed letters stand at least this far in lightness from their face; a plain face's noise
// and the marks of a photo's compression a few levels. Letters printed in a colour about as light
// as their face (red on grey) stand less than kSureInkContrast off, and so may an icon's edge
// or a plain face's noise: what is read there counts as doubtful.
constexpr double kMinInkContrast = 16, kSureInkContrast = 24;
// The dark rim an outline may take in around its key: this share of the face's smaller side.
constexpr double kRimBand = 0.13;
// A label runs over at most this many lines, each less than this many times as tall as another;
// a line this many times as tall as the next is the label, the other small print.
constexpr int kMostLines = 3;
constexpr double kLineHeights = 1.3;
// The lines' middles lie at most this part of the wider one's width apart.
constexpr double kLinesOffCentre = 0.2;
// Below this mean confidence (0..100) a reading is doubtful: an icon's strokes, a rim.
constexpr int kMinConfidence = 40;
// A lone mark inking this part of its hull or more is solid; its hull is a triangle when it
// keeps three corners simplified to this part of its length.
constexpr double kSolidInk = 0.9, kTriangleCorners = 0.06;

// What a key's name may hold: letters, digits, a few signs and any non-ASCII character but
// the quotes and dashes that Tesseract makes of a rim or an icon's strokes.
std::string Cleaned(const char* text) {
    const QString read = QString::fromUtf8(text ? text : "");
    static const QString kept = "+-/&#*.!";
    static const QString noise =
        QStringLiteral("\u2018\u2019\u201C\u201D\u2014\u2013\u00AB\u00BB\u00A2");
    QString out;
    for (const QChar c : read) {
        const bool ascii = c.unicode() < 0x80;
        if (c.isSpace())
            out += ' ';
        else if ((ascii && (c.isLetterOrNumber() || kept.contains(c))) ||
                 (!ascii && !noise.contains(c)))
            out += c;
    }
    out = out.simplified();
    // Signs alone are no label.
    for (const QChar c : out)
        if (c.isLetterOrNumber())
            return out.toStdString();
    return {};
}

// Dark letters on white, the face whatever its colour becoming the white majority. The
// contrast, when asked, is the gap between the mean lightness of the two sides.
cv::Mat Binary(const cv::Mat& grey, double* contrast = nullptr) {
    cv::Mat smooth, binary;
    // Sensor noise would otherwise survive the threshold as specks around the letters.
    cv::GaussianBlur(grey, smooth, cv::Size(0, 0), 1.0);
    cv::threshold(smooth, binary, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    if (contrast)
        *contrast = std::fabs(cv::mean(smooth, binary)[0] - cv::mean(smooth, binary == 0)[0]);
    if (size_t(cv::countNonZero(binary)) < binary.total() / 2)
        binary = 255 - binary;
    return binary;
}

// How much of a label's blur is taken away before it is thresholded (an unsharp mask's amount).
constexpr double kSharpening = 1.5;

// Dark letters on white as Binary gives them, parted this part of the way from the ink's mean
// level to the face's instead of at Otsu's threshold, which lies about half way.
constexpr double kThinLevel = 0.35;

cv::Mat ThinBinary(const cv::Mat& grey) {
    cv::Mat smooth;
    cv::GaussianBlur(grey, smooth, cv::Size(0, 0), 1.0);
    const cv::Mat ink = Binary(grey) == 0;
    const double inkLevel = cv::mean(smooth, ink)[0], faceLevel = cv::mean(smooth, ~ink)[0];
    const double level = inkLevel + kThinLevel * (faceLevel - inkLevel);
    return inkLevel < faceLevel ? smooth > level : smooth < level;
}

// Where the label is printed, and on how many lines.
struct TLetters {
    cv::Rect Box;
    int Lines = 0;
};

// The box of the printed label: of the lines that the marks form, the one whose marks are
// tallest together, weighed by how near the face's middle it lies, up and down and across, so
// that a highlight or a screw above or below the word, however tall, stays out (small bold
// letters run together into one mark, shorter than a highlight), and small print at a word's
// side ("fn" by a word on the body) gives way to the word, printed centred; then, unless larger
// letters lie just above or below it (it is small print), the lines of letters as tall just above
// and below it and across the same part of the face ("TIME" over "SHIFT"). Empty without any mark.
TLetters LabelLetters(const cv::Mat& ink, const cv::Mat& inside) {
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);
    const auto box = [&](int i) {
        return cv::Rect(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                        stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT));
    };
    const std::vector<bool> rim = AlongTheEdge(labels, stats, count, inside);
    std::vector<bool> frame(size_t(std::max(count, 1)), false);
    // A mark that spans most of the face and whose box holds another mark's is a frame, never a
    // letter: a circle left of the rim around the word, or the gap around the middle key of a
    // ring. (A character's part enclosing another, as in many Chinese ones, is far smaller.)
    for (int i = 1; i < count; ++i) {
        const cv::Rect outer = box(i);
        if (outer.height * 5 < ink.rows * 3 && outer.width * 5 < ink.cols * 4)
            continue;
        for (int j = 1; j < count && !frame[size_t(i)]; ++j)
            frame[size_t(i)] = j != i && (outer & box(j)) == box(j) && box(j) != outer;
    }
    // The marks on the line of the given one: those sharing at least half their height with it.
    const auto line = [&](int seed, double* weight) {
        cv::Rect letters = box(seed);
        double height = 0;
        for (int i = 1; i < count; ++i) {
            const cv::Rect mark = box(i);
            const int shared =
                std::min(mark.br().y, box(seed).br().y) - std::max(mark.y, box(seed).y);
            if (!frame[size_t(i)] && 2 * shared >= mark.height) {
                letters |= mark;
                height += mark.height;
            }
        }
        const double off = std::fabs(letters.y + letters.height / 2.0 - ink.rows / 2.0);
        const double across = std::fabs(letters.x + letters.width / 2.0 - ink.cols / 2.0);
        *weight = height * (1 - off / std::max(1, ink.rows)) * (1 - across / std::max(1, ink.cols));
        return letters;
    };
    std::vector<cv::Rect> lines;
    cv::Rect best;
    double bestWeight = 0;
    for (int i = 1; i < count; ++i) {
        if (frame[size_t(i)] || rim[size_t(i)])
            continue;
        double weight = 0;
        lines.push_back(line(i, &weight));
        if (weight > bestWeight) {
            best = lines.back();
            bestWeight = weight;
        }
    }
    if (best.empty())
        return {};
    // Lines of one label lie centred under or over each other, as labels are printed (a
    // highlight lies off to one side), and close by.
    const auto beside = [&](const cv::Rect& first, const cv::Rect& other) {
        const int gap = std::max(other.y - first.br().y, first.y - other.br().y);
        const double off =
            std::fabs((other.x + other.br().x) / 2.0 - (first.x + first.br().x) / 2.0);
        return gap >= 0 && gap <= std::max(first.height, other.height) &&
               off <= kLinesOffCentre * std::max(other.width, first.width);
    };
    // Small print beside larger letters (the letters under a phone key's digit) gives way to them.
    for (const cv::Rect& other : lines)
        if (beside(best, other) && other.height >= kLineHeights * best.height) {
            best = other;
            break;
        }
    // The lines of letters as tall beside it belong to the label.
    TLetters letters{best, 1};
    for (bool grown = true; grown && letters.Lines < kMostLines;) {
        grown = false;
        for (const cv::Rect& other : lines)
            if (beside(letters.Box, other) && other.height * kLineHeights > best.height &&
                other.height < kLineHeights * best.height) {
                letters.Box |= other;
                ++letters.Lines;
                grown = true;
                break;
            }
    }
    letters.Box =
        cv::Rect(letters.Box.x - kEdgeMargin, letters.Box.y - kEdgeMargin,
                 letters.Box.width + 2 * kEdgeMargin, letters.Box.height + 2 * kEdgeMargin);
    return letters;
}

// Whether the ink of the letters' box is one filled triangle: an arrow printed on the key. Small
// bold letters run together into solid marks too, but their hulls are rounded boxes.
bool FilledTriangle(const cv::Mat& ink) {
    std::vector<std::vector<cv::Point>> marks;
    cv::findContours(ink.clone(), marks, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    if (marks.size() != 1 || marks.front().size() < 3)
        return false;
    std::vector<cv::Point> hull, corners;
    cv::convexHull(marks.front(), hull);
    cv::approxPolyDP(hull, corners, kTriangleCorners * cv::arcLength(hull, true), true);
    return corners.size() == 3 && cv::countNonZero(ink) >= kSolidInk * cv::contourArea(hull);
}

// Dark on light, stretched to the full range: the characters as they are, for Tesseract to
// threshold itself. The strokes of a Chinese character lie a pixel apart on a small key, and the
// blur and threshold that clean Latin letters of noise run them together.
cv::Mat DarkOnLight(const cv::Mat& grey, bool inkIsLight) {
    cv::Mat out = inkIsLight ? 255 - grey : grey.clone();
    cv::normalize(out, out, 0, 255, cv::NORM_MINMAX);
    return out;
}

// The face thresholded again with the pixels of `hidden` painted in the mean level of `kept`.
cv::Mat PaintedOver(cv::Mat& view, const cv::Mat& hidden, const cv::Mat& kept, double* contrast) {
    view = view.clone();
    view.setTo(cv::mean(view, kept)[0], hidden);
    return Binary(view, contrast) == 0;
}

// The letters cut out and scaled to `letterHeight` pixels a line, on a white margin, and
// the lines they run over; empty for a plain face. Dense characters are left grey, the others
// made black and white.
struct TReading {
    cv::Mat Image;
    int Lines = 0;
    double Tall = 0;     // the letters' height, a part of the face's
    double Contrast = 0; // between the letters' lightness and the face's
};

TReading ReadingImage(const TButtonFace& face, bool dense, bool thin, bool sharpen,
                      double letterHeight) {
    const QImage grey = face.Grey.convertToFormat(QImage::Format_Grayscale8);
    const QImage inside = face.Inside.convertToFormat(QImage::Format_Grayscale8);
    cv::Mat view = MatOf(grey);
    const cv::Mat in = MatOf(inside) > 127;
    double contrast = 0;
    cv::Mat ink = Binary(view, &contrast) == 0;
    if (contrast < kSureInkContrast) {
        // An outline drawn a little outside its key takes in the key's dark rim, and the rim
        // takes the threshold from thin light letters: look again at the face's core alone.
        const int band = std::max(2, int(std::lround(kRimBand * std::min(view.cols, view.rows))));
        cv::Mat core;
        cv::erode(
            in, core,
            cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * band + 1, 2 * band + 1)));
        cv::Mat painted = view;
        double coreContrast = 0;
        const cv::Mat coreInk = PaintedOver(painted, ~core, core, &coreContrast);
        if (coreContrast >= contrast) {
            view = painted;
            ink = coreInk;
            contrast = coreContrast;
        }
        if (contrast < kMinInkContrast)
            return {}; // a plain face, parted by its noise alone
    }
    TLetters found = LabelLetters(ink, in);
    if (found.Box.empty()) {
        // A highlight on the face, far lighter than the rest, takes the threshold from thin
        // letters: look again with it painted over in the face's own level.
        ink = PaintedOver(view, ink, in & ~ink, &contrast);
        if (contrast < kMinInkContrast)
            return {};
        found = LabelLetters(ink, in);
    }
    const cv::Rect letters = found.Box & cv::Rect(0, 0, view.cols, view.rows);
    if (letters.empty())
        return {};
    const double scale = std::clamp(letterHeight * found.Lines / letters.height, 1.0, 8.0);
    cv::Mat scaled;
    cv::resize(view(letters), scaled, cv::Size(), scale, scale, cv::INTER_CUBIC);
    if (sharpen) {
        // Less the label blurred by one of the photo's pixels: a blurred letter's strokes stand
        // apart again, where the threshold would swell them into a blob.
        cv::Mat soft;
        cv::GaussianBlur(scaled, soft, cv::Size(0, 0), scale);
        cv::addWeighted(scaled, 1 + kSharpening, soft, -kSharpening, 0, scaled);
    }
    const cv::Mat binary = thin ? ThinBinary(scaled) : Binary(scaled);
    if (FilledTriangle(binary == 0))
        return {};
    const cv::Mat inked = ink(letters);
    cv::Mat reading = dense ? DarkOnLight(scaled, cv::mean(view(letters), inked)[0] >
                                                      cv::mean(view(letters), inked == 0)[0])
                            : binary;
    cv::copyMakeBorder(reading, reading, kMargin, kMargin, kMargin, kMargin, cv::BORDER_CONSTANT,
                       255);
    const double tall =
        double(letters.height - 2 * kEdgeMargin) / std::max(1, cv::boundingRect(in).height);
    return {reading, found.Lines, std::clamp(tall, 0.0, 1.0), contrast};
}

} // namespace

struct TLabelReader::TEngine {
    tesseract::TessBaseAPI api;
};

TLabelReader::TLabelReader(bool chinese) : engine_(std::make_unique<TEngine>()), chinese_(chinese) {
    const char* languages = chinese ? "eng+chi_sim" : "eng";
    if (engine_->api.Init(nullptr, languages, tesseract::OEM_LSTM_ONLY) != 0)
        throw TraceError(std::string("the OCR data for ") + languages + " could not be loaded");
    engine_->api.SetVariable("debug_file", "/dev/null");
}

TLabelReader::~TLabelReader() {
    engine_->api.End();
}

// One word or a short phrase ("TIME SHIFT") per button, on one line or a few.
TLabel TLabelReader::Read(const TButtonFace& face, TReadForm form) {
    if (face.Grey.width() < 4 || face.Grey.height() < 4 || face.Inside.size() != face.Grey.size())
        return {};
    const bool thin = form == TReadForm::Thin;
    // Latin letters are sharpened first; a Chinese character's strokes lie a pixel apart and
    // would ring into each other, and the thin form parts the letters as the photo has them.
    const TReading reading = ReadingImage(
        face, !thin && chinese_ != (form == TReadForm::Other), thin, !chinese_ && !thin,
        form == TReadForm::Large ? kLargeLetters * kLetterHeight : kLetterHeight);
    const cv::Mat& image = reading.Image;
    if (image.empty())
        return {}; // a plain face: nothing printed
    engine_->api.SetPageSegMode(reading.Lines > 1 ? tesseract::PSM_SINGLE_BLOCK
                                                  : tesseract::PSM_SINGLE_LINE);
    engine_->api.SetImage(image.data, image.cols, image.rows, 1, int(image.step));
    const std::unique_ptr<char[]> text(engine_->api.GetUTF8Text());
    const int confidence = engine_->api.MeanTextConf();
    const bool sure = confidence >= kMinConfidence && reading.Contrast >= kSureInkContrast;
    return {Cleaned(text.get()), sure, reading.Tall, confidence};
}

} // namespace mm
