/*
 * Measures outlines by their boxes and projects them onto directions of the remote. One turn
 * formula serves both the points and the upright axes, so the sign of the angle has to agree
 * between them. Rectangles are built from a centre and two unit directions, which lets them lie at
 * a slant.
 */
#include "OutlinePlaces.h"

#include <QPolygonF>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace mm {

double LongSide(const TButtonOutline& outline) {
    return std::max(outline.Box.Right - outline.Box.Left, outline.Box.Bottom - outline.Box.Top);
}

double ShortSide(const TButtonOutline& outline) {
    return std::min(outline.Box.Right - outline.Box.Left, outline.Box.Bottom - outline.Box.Top);
}

QPointF Middle(const TButtonOutline& outline) {
    return {(outline.Box.Left + outline.Box.Right) / 2.0,
            (outline.Box.Top + outline.Box.Bottom) / 2.0};
}

// With y pointing down, 90 degrees takes (1, 0) to (0, -1), that is, from right to up.
QPointF Turned(QPointF p, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return {p.x() * std::cos(a) + p.y() * std::sin(a), -p.x() * std::sin(a) + p.y() * std::cos(a)};
}

TButtonOutline RectangleAt(QPointF centre, QPointF along, QPointF across, double alongSize,
                           double acrossSize) {
    TButtonOutline region;
    QPolygonF corners;
    // The signs go around the rectangle, so that the points form a polygon that does not cross
    // itself.
    for (const auto& [u, v] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        const QPointF p = centre + along * (u * alongSize / 2) + across * (v * acrossSize / 2);
        region.Points.push_back({int32_t(std::lround(p.x())), int32_t(std::lround(p.y()))});
        corners << p;
    }
    // The box is widened to whole pixels. QRect's right and bottom are the last pixels inside,
    // hence the added one: corners from 10.2 to 19.6 give 10 and 20.
    const QRect box = corners.boundingRect().toAlignedRect();
    region.Box = {box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return region;
}

TUpright UprightExtent(const TButtonOutline& outline, double degrees) {
    TUpright r;
    // Turning back by the angle gives the picture's directions that become down and right once it
    // is upright: for 90 degrees, down is (-1, 0), and a box from X 10 to 30 reaches from -30 to
    // -10.
    r.Down = Turned(QPointF(0, 1), -degrees);
    r.Right = Turned(QPointF(1, 0), -degrees);
    // An ellipse or a rectangle holds only two corners of its box.
    const TRect& b = outline.Box;
    const std::vector<TPoint> corners = {
        {b.Left, b.Top}, {b.Right, b.Top}, {b.Right, b.Bottom}, {b.Left, b.Bottom}};
    const bool polygon = outline.Shape == TSpotShape::Polyline && !outline.Points.empty();
    for (const TPoint& p : polygon ? outline.Points : corners) {
        const QPointF point(p.X, p.Y);
        r.Top = std::min(r.Top, QPointF::dotProduct(point, r.Down));
        r.Bottom = std::max(r.Bottom, QPointF::dotProduct(point, r.Down));
        r.Left = std::min(r.Left, QPointF::dotProduct(point, r.Right));
        r.RightEnd = std::max(r.RightEnd, QPointF::dotProduct(point, r.Right));
    }
    return r;
}

} // namespace mm
