#pragma once
// How far the remote is turned in the photo, so that the labels are read upright: a remote shot
// at a slant or lying on its side has its words at the same slant.
#include "ButtonFinder.h"
#include "KeyMatch.h"
#include "LabelReader.h"

#include <QImage>
#include <vector>

namespace mm {

// The slant of the rows and columns that the buttons' centres form, in degrees within
// (-45, 45], positive when the remote is turned clockwise as the picture shows it; 0 for fewer
// than three buttons or no clear slant.
double LayoutAngle(const std::vector<TButtonOutline>& outlines);

// The faces read to choose between two ways of turning them: a few spread over the outlines, by
// their index.
std::vector<size_t> FaceSample(size_t outlines);

// The angle by which the faces are turned back to read them: the layout's slant, or a quarter
// turn more either way when the buttons lie in a layout wider than tall (a remote on its side)
// and a sample of faces reads better so: names more of the `keys`, or as many and more surely.
double UprightAngle(const QImage& picture, const std::vector<TButtonOutline>& outlines,
                    TLabelReader& reader, const std::vector<TTraceKey>& keys);

} // namespace mm
