#pragma once
// Where outlines lie and the places beside them that are read for words printed on the body.
#include "ButtonFinder.h"

#include <QPointF>
#include <limits>

namespace mm {

double LongSide(const TButtonOutline& outline);
double ShortSide(const TButtonOutline& outline);
QPointF Middle(const TButtonOutline& outline);

// A point turned counter-clockwise as the picture shows it (its y axis pointing down).
QPointF Turned(QPointF p, double degrees);

// How far an outline reaches along the remote standing upright: down and right as `degrees`
// turn the picture upright.
struct TUpright {
    QPointF Down, Right;
    double Top = std::numeric_limits<double>::max(), Bottom = -Top;
    double Left = Top, RightEnd = -Top;
    double Height() const { return Bottom - Top; }
};

TUpright UprightExtent(const TButtonOutline& outline, double degrees);

// A rectangle of the picture to read, as an outline: centred on `centre`, `alongSize` long in
// the direction `along` and `acrossSize` long in the direction `across` (both of unit length).
TButtonOutline RectangleAt(QPointF centre, QPointF along, QPointF across, double alongSize,
                           double acrossSize);

} // namespace mm
