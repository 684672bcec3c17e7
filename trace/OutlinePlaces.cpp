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

QPointF Turned(QPointF p, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return {p.x() * std::cos(a) + p.y() * std::sin(a), -p.x() * std::sin(a) + p.y() * std::cos(a)};
}

TButtonOutline RectangleAt(QPointF centre, QPointF along, QPointF across, double alongSize,
                           double acrossSize) {
    TButtonOutline region;
    QPolygonF corners;
    for (const auto& [u, v] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        const QPointF p = centre + along * (u * alongSize / 2) + across * (v * acrossSize / 2);
        region.Points.push_back({int32_t(std::lround(p.x())), int32_t(std::lround(p.y()))});
        corners << p;
    }
    const QRect box = corners.boundingRect().toAlignedRect();
    region.Box = {box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return region;
}

} // namespace mm
