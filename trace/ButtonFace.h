#pragma once
// The face of one button as the label reader wants it: grey, cut inside the outline so that
// the rim stays out, and with the face's own shading taken out.
#include "ButtonFinder.h"

#include <QImage>
#include <vector>

namespace mm {

struct TButtonFace {
    QImage Grey;   // outside the face, the face's own level
    QImage Inside; // white on the face, black around it (the rim and what lies beyond)
};

// Null images when the outline holds too few pixels of the picture to read. The face is turned
// by `degrees` counter-clockwise as the picture shows it: a remote turned clockwise by as much
// has its letters upright again. The keys `leftOut`, with their rims and shadows, are no part of
// the face: a place on the body beside a key, read for a word printed there, may reach them.
TButtonFace ButtonFace(const QImage& picture, const TButtonOutline& outline, double degrees = 0,
                       const std::vector<TButtonOutline>& leftOut = {});

} // namespace mm
