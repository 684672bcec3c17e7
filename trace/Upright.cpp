#include "Upright.h"

#include "ButtonFace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mm {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
// Below this slant the faces are read as they are: the OCR reads words turned a few degrees,
// and turning them costs a little sharpness.
constexpr double kLeastTurn = 5;
// How many times the alignment of upright a slant needs.
constexpr double kSlantOverUpright = 1.5;
// Centres this part of a key's side apart across a row count as in it.
constexpr double kAlignedShare = 0.2;
constexpr double kAngleStep = 0.5;
// At most this many buttons are weighed for the slant.
constexpr size_t kMostForSlant = 200;
// A layout this much wider than tall is a remote on its side (or a key fob, read as it is).
constexpr double kSideways = 1.2;
// Faces read in each way to choose between them.
constexpr size_t kSample = 6;

struct TCentre {
    double X, Y;
};

TCentre CentreOf(const TButtonOutline& outline) {
    return {(outline.Box.Left + outline.Box.Right) / 2.0,
            (outline.Box.Top + outline.Box.Bottom) / 2.0};
}

// How well a sample of the faces reads, turned by the angle: keys named first, as a face read
// the wrong way round is often read with confidence all the same; then sure readings.
int ReadingScore(const QImage& picture, const std::vector<TButtonOutline>& outlines, double degrees,
                 TLabelReader& reader, const std::vector<TTraceKey>& keys) {
    const std::vector<size_t> sample = FaceSample(outlines.size());
    std::vector<std::string> texts;
    std::vector<bool> doubtful;
    int sure = 0;
    for (const size_t i : sample) {
        const TLabel label = reader.Read(ButtonFace(picture, outlines[i], degrees));
        sure += label.Sure && !label.Text.empty() ? 1 : 0;
        texts.push_back(GbkFromUtf8(label.Text));
        doubtful.push_back(!label.Sure);
    }
    return KeysGiven(MatchKeys(texts, keys, doubtful)) * int(sample.size() + 1) + sure;
}

} // namespace

std::vector<size_t> FaceSample(size_t outlines) {
    const size_t step = std::max<size_t>(1, outlines / kSample);
    std::vector<size_t> sample;
    for (size_t i = 0; i < outlines; i += step)
        sample.push_back(i);
    return sample;
}

double LayoutAngle(const std::vector<TButtonOutline>& outlines) {
    if (outlines.size() < 3)
        return 0;
    // Every pair of buttons is weighed at every angle: on a picture that gives very many
    // outlines, a sample spread over them in reading order keeps the work bounded.
    const size_t step = (outlines.size() + kMostForSlant - 1) / kMostForSlant;
    std::vector<TCentre> centres;
    std::vector<double> sides;
    for (size_t i = 0; i < outlines.size(); i += step) {
        const TRect& box = outlines[i].Box;
        centres.push_back(CentreOf(outlines[i]));
        sides.push_back(std::min(box.Right - box.Left, box.Bottom - box.Top));
    }
    std::nth_element(sides.begin(), sides.begin() + std::ptrdiff_t(sides.size() / 2), sides.end());
    const double tolerance = std::max(1.0, kAlignedShare * sides[sides.size() / 2]);
    // How well the buttons line up in rows and columns turned by the angle: every pair in a row
    // or a column counts, the more the nearer it lies to it. A rocker's arms lie in the rows and
    // columns of the keys around them, where on each other's diagonals they would mislead a
    // count of directions to the nearest neighbours.
    const auto alignment = [&](double degrees) {
        const double c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
        const auto near = [&](double d) { return std::max(0.0, 1 - std::fabs(d) / tolerance); };
        double score = 0;
        for (size_t i = 0; i < centres.size(); ++i)
            for (size_t j = i + 1; j < centres.size(); ++j) {
                const double dx = centres[j].X - centres[i].X, dy = centres[j].Y - centres[i].Y;
                score += near(dx * c + dy * s) + near(dy * c - dx * s);
            }
        return score;
    };
    const double upright = alignment(0);
    double best = 0, bestScore = upright;
    for (double degrees = -45 + kAngleStep; degrees <= 45; degrees += kAngleStep) {
        const double score = alignment(degrees);
        if (score > bestScore) {
            best = degrees;
            bestScore = score;
        }
    }
    // A remote stands upright far more often than not: a slant wins only by a clear margin.
    return bestScore >= kSlantOverUpright * upright ? best : 0;
}

double UprightAngle(const QImage& picture, const std::vector<TButtonOutline>& outlines,
                    TLabelReader& reader, const std::vector<TTraceKey>& keys) {
    double angle = LayoutAngle(outlines);
    if (std::fabs(angle) < kLeastTurn)
        angle = 0;
    // The layout's extent along the remote's own axes.
    const double c = std::cos(angle * kDegree), s = std::sin(angle * kDegree);
    double left = HUGE_VAL, right = -HUGE_VAL, top = HUGE_VAL, bottom = -HUGE_VAL;
    for (const TButtonOutline& outline : outlines) {
        const TCentre p = CentreOf(outline);
        const double x = p.X * c + p.Y * s, y = -p.X * s + p.Y * c;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if (outlines.size() < 3 || right - left <= kSideways * (bottom - top))
        return angle;
    double chosen = angle;
    int best = ReadingScore(picture, outlines, angle, reader, keys);
    for (const double turn : {90.0, -90.0}) {
        const int score = ReadingScore(picture, outlines, angle + turn, reader, keys);
        if (score > best) {
            best = score;
            chosen = angle + turn;
        }
    }
    return chosen;
}

} // namespace mm
