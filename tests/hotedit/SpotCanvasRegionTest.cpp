// The pixels the spot canvas reports as changed: the window repaints only those, so every pixel
// an overlay's change inverts must lie among them, and for the band of drawing mode they stay
// a few thin strips rather than the box around the crosshair.
#include "PictureSupport.h"
#include "hotedit/core/SpotCanvas.h"

#include <gtest/gtest.h>

namespace mm {
namespace {

// A 60 x 40 picture at 200 %, seen through a window on part of it.
const QRect kVisible{20, 10, 70, 50};

TSpotOverlays Band(TPoint pointer, TSpotShape shape, std::vector<TPoint> outline) {
    outline.push_back(pointer);
    const bool rectangle = shape != TSpotShape::Polyline;
    return {
        std::nullopt, std::nullopt,
        TBand{pointer, TFigure{shape, rectangle ? std::vector{outline.front(), pointer} : outline,
                               !rectangle}}};
}

// The pixels that differ between two buffers, in paint-area coordinates: the buffers' top left
// lies at `origin`.
QRegion Differing(const QImage& before, const QImage& after, QPoint origin = kVisible.topLeft()) {
    QRegion differing;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                differing += QRect(origin + QPoint(x, y), QSize(1, 1));
    return differing;
}

TEST(SpotCanvasRegion, HoldsEveryPixelAChangeOfOverlaysInverts) {
    const TFigure outline{TSpotShape::Polyline, {{25, 15}, {80, 20}, {40, 55}}, true};
    const struct {
        const char* name;
        TSpotOverlays from, to;
    } cases[] = {
        {"a rectangle's band appears", {}, Band({60, 40}, TSpotShape::Rectangle, {{30, 20}})},
        {"the rectangle's band moves by one pixel",
         Band({60, 40}, TSpotShape::Rectangle, {{30, 20}}),
         Band({61, 41}, TSpotShape::Rectangle, {{30, 20}})},
        // The far edges are drawn one pixel inside the corners, left of and above the pointer.
        {"the pointer crosses the anchor corner", Band({60, 40}, TSpotShape::Rectangle, {{30, 20}}),
         Band({22, 12}, TSpotShape::Rectangle, {{30, 20}})},
        {"an ellipse's band moves", Band({60, 40}, TSpotShape::Ellipse, {{30, 20}}),
         Band({75, 33}, TSpotShape::Ellipse, {{30, 20}})},
        {"a polyline's dotted lines swing",
         Band({60, 40}, TSpotShape::Polyline, {{25, 15}, {80, 20}}),
         Band({30, 58}, TSpotShape::Polyline, {{25, 15}, {80, 20}})},
        {"steep and flat lines", Band({21, 59}, TSpotShape::Polyline, {{89, 11}, {88, 58}}),
         Band({89, 12}, TSpotShape::Polyline, {{89, 11}, {21, 11}})},
        {"the crosshair on the visible part's edges",
         Band({20, 59}, TSpotShape::Rectangle, {{89, 10}}),
         Band({89, 10}, TSpotShape::Rectangle, {{20, 59}})},
        {"points far outside",
         Band({40, 30}, TSpotShape::Polyline, {{INT32_MIN, 30}, {50, INT32_MAX}}),
         Band({41, 31}, TSpotShape::Polyline, {{INT32_MIN, 30}, {50, INT32_MAX}})},
        {"the outline and handle come", {}, {outline, TPoint{40, 55}, std::nullopt}},
        {"the handle moves",
         {outline, TPoint{40, 55}, std::nullopt},
         {outline, TPoint{80, 20}, std::nullopt}},
    };
    const QImage picture = test::TestPicture(60, 40);
    for (const auto& c : cases) {
        TSpotCanvas canvas;
        canvas.SetPicture(picture, {0, 0, 120, 80}, {120, 80});
        canvas.Render(kVisible, c.from);
        const QImage before = canvas.Buffer();
        const QRegion changed = canvas.Show(c.to);
        const QRegion differing = Differing(before, canvas.Buffer());
        EXPECT_FALSE(differing.isEmpty()) << c.name;
        EXPECT_TRUE((differing - changed).isEmpty()) << c.name;
    }
}

TEST(SpotCanvasRegion, ABandMoveIsThinStripsNotTheBoxAroundTheCrosshair) {
    TSpotCanvas canvas;
    canvas.SetPicture(test::TestPicture(60, 40), {0, 0, 120, 80}, {120, 80});
    canvas.Render(kVisible, Band({60, 40}, TSpotShape::Rectangle, {{30, 20}}));
    const QRegion changed = canvas.Show(Band({63, 42}, TSpotShape::Rectangle, {{30, 20}}));
    // Two crosshairs and two rectangles of one-pixel lines, each line a strip of three.
    qint64 pixels = 0;
    for (const QRect& r : changed& kVisible)
        pixels += qint64{r.width()} * r.height();
    EXPECT_LE(pixels, 3 * 2 * 2 * (kVisible.width() + kVisible.height()) * 2);
    EXPECT_LT(pixels, qint64{kVisible.width()} * kVisible.height() / 2);
}

TEST(SpotCanvasRegion, ASlantingBandLineIsAStripAlongItNotTheBoxBetweenItsEnds) {
    const QRect visible(0, 0, 400, 400);
    TSpotCanvas canvas;
    canvas.SetPicture(test::TestPicture(400, 400), {0, 0, 400, 400}, {400, 400});
    canvas.Render(visible, {});
    const QImage before = canvas.Buffer();
    const TFigure line{TSpotShape::Polyline, {{10, 10}, {390, 300}}, false};
    const QRegion changed = canvas.Show({std::nullopt, std::nullopt, TBand{std::nullopt, line}});
    EXPECT_TRUE((Differing(before, canvas.Buffer(), visible.topLeft()) - changed).isEmpty());
    qint64 pixels = 0;
    for (const QRect& r : changed)
        pixels += qint64{r.width()} * r.height();
    EXPECT_LT(pixels, 380 * 290 / 4);
}

} // namespace
} // namespace mm
