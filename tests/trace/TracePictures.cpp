/*
 * Paints made-up pictures of remote controls whose keys are known beforehand, and scores a trace
 * of such a picture against them. DrawPicture lays out a grid of keys on a body and, while it
 * paints each key, records its name and id in a key table and its centre, size and expected id in
 * a button list. It then wears the image down with light, blur, noise and JPEG, and last fits the
 * recorded boxes to the turned remote. Score compares that button list with the spots a trace
 * proposes, and the scores of several pictures can be added up and printed as text.
 */
#include "TracePictures.h"

#include "hotimage/core/Spot.h"
#include "platform/ui/Jpeg.h"
#include "trace/KeyMatch.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <numbers>
#include <random>

namespace mm::test {

namespace {

// Taken by cell number modulo 40, and the number also advances over cells that print no word. So a
// picture leaves out some of these, and one of more than 40 cells starts again at the first.
const char* const kLabels[] = {"POWER", "MUTE", "VOL+", "VOL-",  "MENU",  "OK",   "EXIT",  "INFO",
                               "TV",    "HOME", "BACK", "PLAY",  "STOP",  "REC",  "GUIDE", "1",
                               "2",     "3",    "4",    "5",     "6",     "7",    "8",     "9",
                               "0",     "CH+",  "CH-",  "AV",    "SLEEP", "MODE", "EPG",   "LIST",
                               "FAV",   "TEXT", "ZOOM", "AUDIO", "SUB",   "HELP", "EDIT",  "RED"};

// The words that tell two-way rockers apart, whose keys no other key's name begins with; as many
// as a picture has arrow keys, as a model names each key once.
const char* const kRockerWords[] = {"PR",  "FAN",  "PAGE", "LED",  "SPEED",
                                    "AIR", "TEMP", "DIM",  "BASS", "TILT"};

// The middle keys of rings, whose names no other key has.
const char* const kMiddles[] = {"ENTER", "SET", "SELECT", "GO", "ENT", "DONE", "SEL"};

// DrawPicture casts (row + column) % 4 to this type, so the order of the values sets the pattern
// of shapes, and a fifth value would need a new divisor there.
enum class TKind { Rectangle, Ellipse, Round, Arrow };

// An arrow key pointing up, scaled to the box: a pentagon.
QPolygonF Arrow(const QRectF& box) {
    // The shoulders lie 45% down: in a box 100 by 100 the tip is at (50, 0) and the slanted edges
    // end at y = 45, with straight sides below.
    const double l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
    const double mx = box.center().x();
    return QPolygonF({QPointF(mx, t), QPointF(r, t + box.height() * 0.45), QPointF(r, b),
                      QPointF(l, b), QPointF(l, t + box.height() * 0.45)});
}

// A ring of four arrow keys filling the box, around a hole half its size.
QPainterPath Ring(const QRectF& box) {
    // The hole comes from the path's default odd-even fill: a point inside both ellipses is
    // crossed twice and stays unpainted. With a winding fill the ring would be a full disc.
    QPainterPath ring;
    ring.addEllipse(box);
    ring.addEllipse(QRectF(box.center() - QPointF(box.width(), box.height()) / 4, box.size() / 2));
    return ring;
}

// A cross-shaped rocker filling the box: arms a third of its side wide.
QPolygonF Cross(const QRectF& box) {
    // The twelve corners are listed clockwise from the left corner of the top arm. Their order is
    // the outline, so swapping two of them would make its edges cross.
    const double x0 = box.left(), x1 = box.left() + box.width() / 3,
                 x2 = box.left() + box.width() * 2 / 3, x3 = box.right();
    const double y0 = box.top(), y1 = box.top() + box.height() / 3,
                 y2 = box.top() + box.height() * 2 / 3, y3 = box.bottom();
    return QPolygonF({QPointF(x1, y0), QPointF(x2, y0), QPointF(x2, y1), QPointF(x3, y1),
                      QPointF(x3, y2), QPointF(x2, y2), QPointF(x2, y3), QPointF(x1, y3),
                      QPointF(x1, y2), QPointF(x0, y2), QPointF(x0, y1), QPointF(x1, y1)});
}

// What labels and icons are printed in on a face: dark on a light one, light on a dark one.
QColor InkOn(const QColor& face) {
    // Lightness here is the mean of the strongest and the weakest channel, not perceived
    // brightness, so a pure red or yellow face is at about half and takes the light ink.
    return face.lightness() > 128 ? QColor(25, 25, 25) : QColor(245, 245, 245);
}

// What labels are printed in when they are printed in colour: red on a light face, orange on a
// dark one.
QColor ColouredInkOn(const QColor& face) {
    return face.lightness() > 128 ? QColor(200, 40, 35) : QColor(240, 170, 40);
}

// One of the icons printed on keys in place of a word, a third of the key across, in the key's
// middle.
void DrawIcon(QPainter& painter, const QRectF& key, int which, const QColor& ink) {
    // The radius is a sixth of the shorter side, so an icon 2r across spans a third of it. On a
    // key 60 by 48 that makes r = 8 and the stroke about 2.7 wide; small keys keep a stroke of at
    // least 1.5.
    const double r = std::min(key.width(), key.height()) / 6;
    const QPointF c = key.center();
    const double line = std::max(1.5, r / 3);
    painter.setPen(QPen(ink, line, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(ink);
    // The cell number is passed as `which`, so the seven icons take turns over the cells;
    // remainders 5 and 6 both go to the default branch.
    switch (which % 7) {
    case 0: // power: a ring open at the top, a bar through the gap
        painter.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. Starting
        // at 120 and sweeping 300 ends at 420, which is 60, and leaves the gap from 60 to 120
        // degrees, centred on the top.
        painter.drawArc(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)), 120 * 16, 300 * 16);
        painter.drawLine(c - QPointF(0, 1.2 * r), c);
        break;
    case 1: // play
        painter.drawPolygon(
            QPolygonF({c + QPointF(-0.7 * r, -r), c + QPointF(r, 0), c + QPointF(-0.7 * r, r)}));
        break;
    case 2: // pause
        painter.drawRect(QRectF(c + QPointF(-0.8 * r, -r), QSizeF(0.5 * r, 2 * r)));
        painter.drawRect(QRectF(c + QPointF(0.3 * r, -r), QSizeF(0.5 * r, 2 * r)));
        break;
    case 3: // stop
        painter.drawRect(QRectF(c - QPointF(0.8 * r, 0.8 * r), QSizeF(1.6 * r, 1.6 * r)));
        break;
    case 4: // mute: a loudspeaker and a cross
        painter.drawPolygon(QPolygonF(
            {c + QPointF(-r, -0.35 * r), c + QPointF(-0.5 * r, -0.35 * r), c + QPointF(0, -r),
             c + QPointF(0, r), c + QPointF(-0.5 * r, 0.35 * r), c + QPointF(-r, 0.35 * r)}));
        painter.drawLine(c + QPointF(0.3 * r, -0.4 * r), c + QPointF(r, 0.4 * r));
        painter.drawLine(c + QPointF(0.3 * r, 0.4 * r), c + QPointF(r, -0.4 * r));
        break;
    default: { // fast forward or rewind: two triangles
        // `way` mirrors the x offsets. For remainder 5 the triangles run from -r to 0 and from 0
        // to r with their tips to the right; for 6 the signs flip and the tips point left.
        const double way = which % 7 == 5 ? 1 : -1;
        for (const double at : {-0.5, 0.5})
            painter.drawPolygon(QPolygonF({c + QPointF((at - 0.5) * r * way, -0.7 * r),
                                           c + QPointF((at + 0.5) * r * way, 0),
                                           c + QPointF((at - 0.5) * r * way, 0.7 * r)}));
    }
    }
}

// The small triangle printed on a ring's arm, pointing away from the middle along `way`, its
// half side `r`, in the ink that the face's labels have.
void DrawArrowMark(QPainter& painter, QPointF at, QPointF way, double r, const QColor& face) {
    // `way` has to have length 1, as the tip lies `way * r` ahead of `at` and the base as far
    // behind it. For the upper arm, way (0, -1) gives across (1, 0): the tip is above and the base
    // corners are below, to the right and left.
    const QPointF across(-way.y(), way.x());
    painter.setPen(Qt::NoPen);
    painter.setBrush(InkOn(face));
    painter.drawPolygon(
        QPolygonF({at + way * r, at - way * r + across * r, at - way * r - across * r}));
}

// A two-way rocker narrowing in its middle: two ovals, each three fifths of it long, overlapping.
QPainterPath Waisted(const QRectF& box) {
    // For a box 100 high the ovals cover 0 to 60 and 40 to 100, so they share the middle fifth.
    // They are united into one outline because the pen would otherwise draw both edges across the
    // waist.
    QPainterPath top, bottom;
    const QSizeF oval(box.width(), box.height() * 0.6);
    top.addEllipse(QRectF(box.topLeft(), oval));
    bottom.addEllipse(QRectF(QPointF(box.left(), box.bottom() - oval.height()), oval));
    return top.united(bottom);
}

// Four small plain keys in a row, red, green, yellow and blue, across the cell row `row`, with
// the shadow below them that the other keys have; without labels, they are scored as icons.
void DrawColourKeys(QPainter& painter, const TPictureStyle& style, const QRectF& row,
                    const QTransform& turn, double px, int firstId, TDrawnPicture& drawn) {
    // Each key takes 72% of a quarter of the row's width and 30% of its height, which leaves body
    // showing between neighbours.
    const QColor colours[] = {kRed, kGreen, kYellow, kBlue};
    const double quarter = row.width() / 4;
    const QSizeF size(quarter * 0.72, row.height() * 0.3);
    for (int i = 0; i < 4; ++i) {
        const QPointF centre(row.left() + quarter * (i + 0.5), row.center().y());
        const QRectF box(centre - QPointF(size.width() / 2, size.height() / 2), size);
        const double round = size.height() / 3;
        // The shadow is painted first, so that the key covers all of it but the edge to the lower
        // right.
        if (style.Relief) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(style.Body.darker(160));
            painter.drawRoundedRect(box.translated(3 * px, 4 * px), round, round);
        }
        painter.setPen(QPen(colours[i].darker(170), 1.5 * px));
        painter.setBrush(colours[i]);
        painter.drawRoundedRect(box, round, round);
        // The caller passes the cell number plus one as `firstId`. The ids thus follow on from
        // those of the ordinary keys, and the names cannot meet theirs, which end in lower
        // numbers.
        const int32_t id = firstId + i;
        drawn.Keys.push_back({"ICON" + std::to_string(id), id});
        // The centre goes through the full transform but the size only through the scale;
        // DrawPicture widens the size for the turn at its end. The id 0 tells Score that no text
        // on the key identifies it.
        drawn.Buttons.push_back({turn.map(centre), size * style.Scale, 0});
    }
}

// A wooden table's top: wavy grain lines of several shades and a few dark knots.
void DrawTable(QPainter& painter, QSize size, double px) {
    // The fixed seed gives the same table on each run, so scores can be compared. The numbers are
    // used up in order: one more draw anywhere below changes everything painted after it.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(150, 105, 65));
    // The step between grain lines varies from 3 to 9 px.
    for (double y = 0; y < size.height(); y += 6 * px * (0.5 + unit(random))) {
        QPainterPath grain;
        // The phase covers about one full wave, 2 pi being roughly 6.28, so that neighbouring
        // lines don't swing together.
        const double phase = unit(random) * 6.3, amplitude = 4 * px * unit(random);
        grain.moveTo(0, y);
        for (double x = 0; x <= size.width(); x += 8)
            grain.lineTo(x, y + amplitude * std::sin(x / (60 * px) + phase));
        // A shade from 0 to 39 takes the brown from (120, 80, 45) down to (81, 61, 32), so no
        // channel can leave its range.
        const int shade = int(40 * unit(random));
        painter.setPen(QPen(QColor(120 - shade, 80 - shade / 2, 45 - shade / 3),
                            px * (0.5 + 2 * unit(random))));
        painter.drawPath(grain);
    }
    painter.setPen(QPen(QColor(80, 50, 25), 2 * px));
    painter.setBrush(QColor(105, 70, 38));
    for (int knot = 0; knot < 6; ++knot)
        painter.drawEllipse(QPointF(unit(random) * size.width(), unit(random) * size.height()),
                            (12 + 10 * unit(random)) * px, (6 + 4 * unit(random)) * px);
}

// Brushed metal: thin streaks along the body, a little lighter or darker than it.
void DrawStreaks(QPainter& painter, const QRectF& body, const QColor& colour) {
    // Has its own fixed seed, so the streaks stay the same whether or not a table was drawn before
    // them.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    painter.save();
    QPainterPath outline;
    outline.addRoundedRect(body, 40, 40);
    // The corner radius is that of the body, so that no streak runs out over its rounded corners.
    // The save and restore around the drawing keep this clip from cutting off what is painted
    // later.
    painter.setClipPath(outline, Qt::IntersectClip);
    for (double y = body.top(); y < body.bottom(); y += 0.5 + 2 * unit(random)) {
        // lighter() and darker() take percentages: 102 to 106 changes the body's colour by only 2
        // to 6 percent.
        const QColor streak = unit(random) < 0.5 ? colour.lighter(102 + int(5 * unit(random)))
                                                 : colour.darker(102 + int(5 * unit(random)));
        painter.setPen(QPen(streak, 0.6 + unit(random)));
        painter.drawLine(QPointF(body.left(), y), QPointF(body.right(), y));
    }
    painter.restore();
}

// Adds normally distributed noise to each colour channel on its own, from a fixed seed so that a
// picture comes out the same again. The image has to have 32 bits a pixel, since its lines are
// read as QRgb.
void AddNoise(QImage& image, double deviation) {
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, deviation);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Clamping keeps bright and dark pixels from wrapping round: 250 with a noise of 9.4
            // is 259 and becomes 255.
            const auto channel = [&](int v) { return std::clamp(int(v + noise(random)), 0, 255); };
            line[x] =
                qRgb(channel(qRed(line[x])), channel(qGreen(line[x])), channel(qBlue(line[x])));
        }
    }
}

// The letters a phone keypad prints under a digit, or none.
const char* KeypadLetters(char digit) {
    // The first two entries are placeholders that let the digit itself be the index, so '7' gives
    // entry 7, PQRS. The range check also turns away letters and signs, which makes it fine to ask
    // with any label of one character.
    static const char* const kLetters[] = {"",    "",    "ABC",  "DEF", "GHI",
                                           "JKL", "MNO", "PQRS", "TUV", "WXYZ"};
    return digit >= '2' && digit <= '9' ? kLetters[digit - '0'] : nullptr;
}

// A label of two lines as a key table names it: on one line, the lines parted by a space.
std::string OneLine(std::string label) {
    std::replace(label.begin(), label.end(), '\n', ' ');
    return label;
}

// Encodes the image in memory and decodes it again with DecodeJpeg, so the picture handed out
// carries the block and colour losses of the given quality, as a photo does.
QImage ThroughJpeg(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return DecodeJpeg(bytes.constData(), size_t(bytes.size()));
}

} // namespace

// Paints from the bottom up: table, body, panel, frames, keys, then gloss and light over
// everything. What is drawn later covers what came before, so the order of the blocks matters.
// `style.Faces` has to hold at least one colour, as the cell number is taken modulo its size.
TDrawnPicture DrawPicture(const TPictureStyle& style) {
    TDrawnPicture drawn;
    QImage image(style.Size, QImage::Format_RGB32);
    image.fill(style.Background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF middle(style.Size.width() / 2.0, style.Size.height() / 2.0);
    QTransform turn;
    // Qt applies the call written last first: the picture's middle is moved to the origin, scaled,
    // turned by the angle in degrees and moved back. So the remote turns and grows about the
    // middle and not about the corner.
    turn.translate(middle.x(), middle.y())
        .rotate(style.Angle)
        .scale(style.Scale, style.Scale)
        .translate(-middle.x(), -middle.y());
    if (style.Keystone > 0) {
        // Draws the top corners in by half the keystone share each: at a width of 600 and a
        // keystone of 0.1, `in` is 30 and the top edge runs from 30 to 570, while the bottom edge
        // stays.
        const double w = style.Size.width(), h = style.Size.height(), in = w * style.Keystone / 2;
        QTransform tilt;
        QTransform::quadToQuad(QPolygonF({{0, 0}, {w, 0}, {w, h}, {0, h}}),
                               QPolygonF({{in, 0}, {w - in, 0}, {w, h}, {0, h}}), tilt);
        // Multiplying from the right applies the tilt after the turn, so it is the picture's upper
        // edge that narrows, whichever way the remote lies.
        turn *= tilt;
    }
    // Lines and offsets as on a remote shot 560 pixels across, and as much wider on a larger
    // shot: a photo of higher resolution shows the same remote in more pixels.
    const double px = std::max(1.0, std::min(style.Size.width(), style.Size.height()) / 560.0);
    // Painted before the transform is set, so the table fills the whole picture and does not turn
    // with the remote.
    if (style.Table)
        DrawTable(painter, style.Size, px);
    painter.setTransform(turn);
    // Centred across, with 4% of the height free above and below. A picture 600 by 1000 with a
    // body width of 0.4 has its body at (180, 40), 240 wide and 920 high.
    const QRectF body(style.Size.width() * (1 - style.BodyWidth) / 2, style.Size.height() * 0.04,
                      style.Size.width() * style.BodyWidth, style.Size.height() * 0.92);
    painter.setPen(QPen(style.Body.darker(150), 2));
    painter.setBrush(style.Body);
    painter.drawRoundedRect(body, 40, 40);
    if (style.Brushed)
        DrawStreaks(painter, body, style.Body);
    if (style.Maker) {
        // Saved and restored because the key labels start from the painter's current font and
        // would otherwise inherit the wide letter spacing. The name's band ends 4.2% down the
        // body, above the first row of cells at 5%.
        painter.save();
        QFont maker = painter.font();
        maker.setPixelSize(int(body.height() * 0.022));
        maker.setBold(true);
        maker.setLetterSpacing(QFont::PercentageSpacing, 110);
        painter.setFont(maker);
        painter.setPen(InkOn(style.Body));
        painter.drawText(QRectF(body.left(), body.top() + body.height() * 0.012, body.width(),
                                body.height() * 0.03),
                         Qt::AlignCenter, style.Maker);
        painter.restore();
    }
    // The grid of cells covers 90% of the body each way, which leaves the margin of 5% that is
    // added wherever a cell's place is worked out.
    const double cellW = body.width() * 0.9 / style.Columns;
    const double cellH = body.height() * 0.9 / style.Rows;
    // The panel starts where the last `PanelRows` rows start and ends 2% of the body's height
    // above its lower edge. It goes in before the keys, as it would hide them otherwise.
    if (style.PanelRows > 0) {
        const double top =
            body.top() + body.height() * 0.05 + cellH * (style.Rows - style.PanelRows);
        painter.setPen(QPen(style.Body.darker(150), 1.5 * px));
        painter.setBrush(style.Body.lightness() > 128 ? QColor(150, 152, 155)
                                                      : QColor(185, 187, 190));
        painter.drawRoundedRect(QRectF(body.left() + body.width() * 0.03, top, body.width() * 0.94,
                                       body.bottom() - top - body.height() * 0.02),
                                12, 12);
    }
    if (style.Frames) {
        painter.setPen(
            QPen(style.Body.lightness() > 128 ? QColor(110, 112, 115) : QColor(170, 172, 175),
                 1.5 * px));
        painter.setBrush(Qt::NoBrush);
        // Each frame holds two rows, and an odd last row gets none: of five rows, 0 with 1 and 2
        // with 3 are framed. The 2 px taken off at each end leave 4 px between one frame and the
        // next.
        for (int row = 0; row + 1 < style.Rows; row += 2)
            painter.drawRoundedRect(QRectF(body.left() + body.width() * 0.03,
                                           body.top() + body.height() * 0.05 + cellH * row + 2 * px,
                                           body.width() * 0.94, cellH * 2 - 4 * px),
                                    10 * px, 10 * px);
    }
    // `n` numbers the cells and picks label, face, icon and ids from that; `rockers` counts just
    // the two-way keys, so that their words are used in turn without gaps.
    int n = 0, rockers = 0;
    for (int row = 0; row < style.Rows; ++row) {
        // The colour keys take the place of the whole last row, whatever the number of columns,
        // and end the grid.
        if (style.ColourKeys && row + 1 == style.Rows) {
            DrawColourKeys(painter, style,
                           QRectF(body.left() + body.width() * 0.05,
                                  body.top() + body.height() * 0.05 + cellH * row,
                                  cellW * style.Columns, cellH),
                           turn, px, n + 1, drawn);
            break;
        }
        // `n` advances in the loop's head so that the cells left early by `continue` below still
        // use up their number. Otherwise ids would repeat.
        for (int column = 0; column < style.Columns; ++column, ++n) {
            const QPointF centre(body.left() + body.width() * 0.05 + cellW * (column + 0.5),
                                 body.top() + body.height() * 0.05 + cellH * (row + 0.5));
            // The shapes run along diagonals: row 0 starts with rectangle, ellipse, round, arrow,
            // and row 1 with ellipse, round, arrow, rectangle.
            const TKind kind = TKind((row + column) % 4);
            // An arrow's cell becomes just one kind of compound key. When a style asks for
            // several, crosses win over rings and rings over two-way rockers.
            const bool cross = kind == TKind::Arrow && style.Crosses;
            const bool ring = kind == TKind::Arrow && style.Rings && !cross;
            const bool twoWay = kind == TKind::Arrow && style.TwoWay && !cross && !ring;
            QSizeF size = style.Gap > 0 ? QSizeF(cellW - style.Gap, cellH - style.Gap)
                                        : QSizeF(cellW * 0.7, cellH * 0.55);
            // Round and arrow keys are squares that fit the cell. Without a gap they may take 65%
            // of its height where other keys take 55%: in a cell 100 by 60 the side is the smaller
            // of 70 and 39, so 39.
            if (kind == TKind::Round || kind == TKind::Arrow) {
                const double side =
                    std::min(size.width(), style.Gap > 0 ? size.height() : cellH * 0.65);
                size = QSizeF(side, side);
            }
            if (style.Rings && !ring)
                size *= 0.75; // a ring is much larger than the keys around it
            if (cross || ring)
                size = QSizeF(std::min(cellW, cellH) * 0.9, std::min(cellW, cellH) * 0.9);
            // Narrow and upright, to leave room beside it for the pair's word: a cell 100 by 60
            // gives a rocker 19.2 wide and 54 high.
            if (twoWay)
                size = QSizeF(std::min(cellW * 0.4, cellH * 0.32), cellH * 0.9);
            const QRectF box(centre - QPointF(size.width() / 2, size.height() / 2), size);
            const QColor face = style.Faces[size_t(n) % style.Faces.size()];
            // Draws with whatever pen and brush are set, so that shadow and face share one shape.
            // Crosses, rings and rockers are of kind Arrow too, so they have to be asked for
            // before the plain arrow.
            const auto drawShape = [&](const QRectF& at) {
                if (kind == TKind::Rectangle)
                    painter.drawRoundedRect(at, 6, 6);
                else if (twoWay && style.Waisted)
                    painter.drawPath(Waisted(at));
                else if (twoWay)
                    painter.drawRoundedRect(at, at.width() / 2, at.width() / 2);
                else if (cross)
                    painter.drawPolygon(Cross(at));
                else if (ring)
                    painter.drawPath(Ring(at));
                else if (kind == TKind::Arrow)
                    painter.drawPolygon(Arrow(at));
                else
                    painter.drawEllipse(at);
            };
            if (style.Relief) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(style.Body.darker(160));
                drawShape(box.translated(3 * px, 4 * px));
            }
            // Sets only the pen and brush for a face; the caller draws the shape after it.
            const auto paintFace = [&](const QRectF& at, const QColor& colour) {
                if (style.Domes) {
                    // The brightest point lies a fifth of the key's size up and left of its
                    // middle, as if lit from there. The plain colour is reached at 70% of the
                    // radius, and the rim beyond it darkens.
                    QRadialGradient dome(at.center() - QPointF(at.width(), at.height()) * 0.2,
                                         std::max(at.width(), at.height()) * 0.75);
                    dome.setColorAt(0, colour.lighter(125));
                    dome.setColorAt(0.7, colour);
                    dome.setColorAt(1, colour.darker(140));
                    // The gap between the key and its hole in the case, a shade darker.
                    painter.setPen(QPen(style.Body.darker(125), 1.5 * px));
                    painter.setBrush(dome);
                } else {
                    painter.setPen(QPen(colour.darker(170), 1.5 * px));
                    painter.setBrush(colour);
                }
            };
            // `colour` is the ground the label lies on, from which the ink is chosen, and not the
            // ink itself.
            const auto drawLabel = [&](const QRectF& at, const std::string& label,
                                       const QColor& colour) {
                QFont font = painter.font();
                font.setBold(!style.ThinLabels);
                // Printed well inside the face, as on real keys; a label of two lines ("TIME",
                // "SHIFT") in smaller letters.
                const size_t lines = 1 + size_t(std::count(label.begin(), label.end(), '\n'));
                size_t longest = 0;
                // Finds the longest line in bytes. For "TIME" over "SHIFT", 10 bytes with the
                // break, `from` goes 0, 5, 11 and the lengths are 4 and 5; stepping past the end
                // is what stops the loop.
                for (size_t from = 0; from <= label.size();) {
                    const size_t end = std::min(label.find('\n', from), label.size());
                    longest = std::max(longest, end - from);
                    from = end + 1;
                }
                // The smaller of a height limit and a width limit decides. "MUTE" on a face 60 by
                // 40 may be 14.4 high but only 60 * 0.9 / 4 = 13.5 for its width, so a label size
                // of 1 gives 13 pixels; 9 is the least.
                font.setPixelSize(std::max(
                    9, int(style.LabelSize * std::min(at.height() * (lines > 1 ? 0.27 : 0.36),
                                                      at.width() * 0.9 / double(longest)))));
                painter.setFont(font);
                painter.setPen(style.ColouredInk ? ColouredInkOn(colour) : InkOn(colour));
                painter.drawText(at, Qt::AlignCenter, QString::fromStdString(label));
            };
            paintFace(box, face);
            drawShape(box);
            // A key with a dot or an icon gets no label below, and so counts as an icon.
            const bool dotted = style.Dots && kind == TKind::Round;
            if (dotted) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(200, 30, 30));
                painter.drawEllipse(QRectF(box.center() - QPointF(box.width(), box.height()) * 0.22,
                                           box.size() * 0.44));
            }
            const bool icon = style.Icons && kind == TKind::Round;
            if (icon)
                DrawIcon(painter, box, n, InkOn(face));
            // The highlight and the word "fn" are painted but not recorded: they are marks a trace
            // meets that are no keys of their own.
            if (style.Relief) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(255, 255, 255, 150));
                painter.drawEllipse(QRectF(box.left() + box.width() * 0.12,
                                           box.top() + box.height() * 0.1, box.width() * 0.2,
                                           box.height() * 0.14));
                // A word printed on the body beside the button, as on many remotes.
                QFont small = painter.font();
                small.setPixelSize(9);
                painter.setFont(small);
                painter.setPen(style.Body.lightness() > 128 ? QColor(70, 70, 70)
                                                            : QColor(200, 200, 200));
                painter.drawText(QPointF(box.left(), box.bottom() + 11), "fn");
            }
            // Starts at 1, as 0 in the button list means a key that no text identifies.
            const int32_t id = n + 1;
            if (cross || ring) {
                // Four arrow keys with icons: keys whose names no text on them gives.
                const QPointF arms[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
                for (int arm = 0; arm < 4; ++arm) {
                    // Four ids are set aside for each cell, so the arms of cell 2 have 1008 to
                    // 1011. Rocker ends count the same way, which cannot clash as a cell holds one
                    // or the other; the middles from 2000 on stay clear of both for up to 250
                    // cells.
                    const int32_t armId = 1000 + n * 4 + arm;
                    drawn.Keys.push_back({"ARROW" + std::to_string(armId), armId});
                    // A ring's arm: the quarter between two diagonals, a band a quarter wide.
                    const double reach = cross ? 1.0 / 3 : 0.375;
                    const QSizeF armSize = cross ? size / 3
                                           : arm % 2 == 0
                                               ? QSizeF(size.width() * 0.7, size.height() / 4)
                                               : QSizeF(size.width() / 4, size.height() * 0.7);
                    const QPointF offset(arms[arm].x() * size.width() * reach,
                                         arms[arm].y() * size.height() * reach);
                    // The table has an id for the arm, but the button expects 0, because there is
                    // no word on it to match by.
                    drawn.Buttons.push_back({turn.map(centre + offset), armSize * style.Scale, 0});
                    if (ring)
                        DrawArrowMark(painter, centre + offset, arms[arm], size.width() * 0.05,
                                      face);
                }
                if (ring) {
                    // The middle key is 40% of the ring across and the hole 50%, so a strip of the
                    // body parts the two. Its face is the next one in the list, to set it off from
                    // the ring.
                    const QRectF middle(centre - QPointF(size.width(), size.height()) * 0.2,
                                        size * 0.4);
                    const QColor colour = style.Faces[size_t(n + 1) % style.Faces.size()];
                    paintFace(middle, colour);
                    painter.drawEllipse(middle);
                    const std::string label = kMiddles[size_t(n) % std::size(kMiddles)];
                    drawLabel(middle, label, colour);
                    drawn.Keys.push_back({label, 2000 + n});
                    drawn.Buttons.push_back(
                        {turn.map(centre), middle.size() * style.Scale, 2000 + n});
                }
                continue;
            }
            if (twoWay) {
                // Each end a key with a sign on it, as the volume and channel keys are, and a word
                // naming the pair printed beside the rocker or, on one of every two smooth ones,
                // in its middle.
                const std::string word = kRockerWords[size_t(rockers) % std::size(kRockerWords)];
                // Waisted rockers never carry the word in the middle, where they are narrowest;
                // smooth ones do from the second on, every other time.
                const bool middle = !style.Waisted && rockers % 2 == 1;
                ++rockers;
                for (int end = 0; end < 2; ++end) {
                    const QRectF half(box.left(), box.top() + end * box.height() / 2, box.width(),
                                      box.height() / 2);
                    if (style.Waisted) {
                        painter.setPen(face.darker(112));
                        painter.drawText(half, Qt::AlignCenter, end == 0 ? "+" : "-");
                    } else {
                        // Takes 30% off the half at the side towards the rocker's middle, which
                        // moves the signs apart and makes room for a word there. In a half 30 high
                        // the plus is centred in the upper 21 and the minus in the lower 21.
                        drawLabel(half.adjusted(0, end * half.height() * 0.3, 0,
                                                -(1 - end) * half.height() * 0.3),
                                  end == 0 ? "+" : "-", face);
                    }
                    const int32_t endId = 1000 + n * 4 + end;
                    // The key's name joins the word, printed once for the pair, to the sign on
                    // this end, as in PR+ and PR-. Each end is a button of its own with its own
                    // expected id.
                    drawn.Keys.push_back({word + (end == 0 ? "+" : "-"), endId});
                    drawn.Buttons.push_back(
                        {turn.map(half.center()), half.size() * style.Scale, endId});
                }
                QFont font = painter.font();
                font.setBold(true);
                font.setPixelSize(10);
                painter.setFont(font);
                // The ink has to stand out from what is under the word: the key's face in the
                // middle, the body beside it.
                const QColor ground = middle ? face : style.Body;
                painter.setPen(ground.lightness() > 128 ? QColor(40, 40, 40)
                                                        : QColor(225, 225, 225));
                // A field 40 px wide, 4 px clear of the rocker: on the right of waisted ones, on
                // the left of smooth ones. The alignment below pushes the word against the rocker,
                // so that it is seen to belong there.
                const QRectF beside(style.Waisted ? box.right() + 4 * px : box.left() - 44 * px,
                                    centre.y() - 8 * px, 40 * px, 16 * px);
                painter.drawText(
                    middle ? QRectF(box.left(), centre.y() - 8 * px, box.width(), 16 * px) : beside,
                    (middle          ? Qt::AlignHCenter
                     : style.Waisted ? Qt::AlignLeft
                                     : Qt::AlignRight) |
                        Qt::AlignVCenter,
                    QString::fromStdString(word));
                continue;
            }
            const std::string label =
                kind == TKind::Arrow || dotted || icon
                    ? ""
                    : (style.Labels.empty() ? kLabels[size_t(n) % std::size(kLabels)]
                                            : style.Labels[size_t(n) % style.Labels.size()]);
            // Every key is in the table; an icon's key has a name no text on it gives.
            drawn.Keys.push_back(
                {label.empty() ? "ICON" + std::to_string(n) : GbkFromUtf8(OneLine(label)), id});
            // Expecting 0 for a key without a label keeps it out of the matched count in Score,
            // and lets it count as an icon there.
            drawn.Buttons.push_back({turn.map(centre), size * style.Scale, label.empty() ? 0 : id});
            const char* letters =
                style.KeypadLetters && label.size() == 1 ? KeypadLetters(label.front()) : nullptr;
            if (letters) {
                const QRectF digit(box.left(), box.top(), box.width(), box.height() * 0.72);
                // drawLabel comes first since it leaves the ink's pen set, which the small letters
                // are then drawn with. The digit is centred in the upper 72% of the key, the
                // letters between 60% and 90% of its height.
                drawLabel(digit, label, face);
                QFont small = painter.font();
                small.setPixelSize(std::max(8, int(box.height() * 0.15)));
                painter.setFont(small);
                painter.drawText(QRectF(box.left(), box.top() + box.height() * 0.6, box.width(),
                                        box.height() * 0.3),
                                 Qt::AlignCenter, letters);
            } else if (style.Words != TWordPlace::OnFace && !label.empty()) {
                // The word's field is 45% of the key high, so over the key it ends 5% short of it,
                // and under it starts 10% below. The ink is chosen against the body, as the word
                // is not on the face.
                const double top = style.Words == TWordPlace::Over
                                       ? box.top() - box.height() * 0.5
                                       : box.bottom() + box.height() * 0.1;
                drawLabel(QRectF(box.left() - box.width() * 0.15, top, box.width() * 1.3,
                                 box.height() * 0.45),
                          label, style.Body);
            } else if (!label.empty()) {
                drawLabel(box, label, face);
            }
        }
    }
    if (style.Gloss) {
        QPainterPath remote;
        remote.addRoundedRect(body, 40, 40);
        // Keeps the shine on the remote, off the background around it.
        painter.setClipPath(remote);
        QLinearGradient gloss(body.topLeft(), body.bottomRight());
        const QColor clear(255, 255, 255, 0), shine(255, 255, 255, 80);
        // The close pairs of stops give the slanting stripe nearly sharp edges: it rises from
        // clear to full between 38% and 40% of the diagonal and falls again between 52% and 54%.
        gloss.setColorAt(0.38, clear);
        gloss.setColorAt(0.40, shine);
        gloss.setColorAt(0.52, shine);
        gloss.setColorAt(0.54, clear);
        painter.fillRect(body, gloss);
        // Without this the light and the gradient below would tint only the remote and not the
        // whole picture.
        painter.setClipping(false);
    }
    // The fills that follow are given in picture pixels and have to cover the background as well.
    painter.resetTransform();
    // Multiplying by white changes nothing, so white light is skipped. Any other colour dims each
    // channel by its share.
    if (style.Light != QColor(Qt::white)) {
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.fillRect(image.rect(), style.Light);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // Light falling off to the right: the left edge keeps its brightness, and the right edge is
    // multiplied by 110/255, about 43%.
    if (style.Gradient) {
        QLinearGradient light(0, 0, style.Size.width(), 0);
        light.setColorAt(0, Qt::white);
        light.setColorAt(1, QColor(110, 110, 110));
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.fillRect(image.rect(), light);
    }
    // The painter has to let go of the image before the steps below replace it and write to its
    // pixels directly.
    painter.end();
    // Halving the size and doubling it again loses the fine detail. Noise comes after that, or the
    // blur would smooth it away, and JPEG last, as it acts on the noise too.
    if (style.Blur)
        image = image.scaled(style.Size / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .scaled(style.Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (style.Noise > 0)
        AddNoise(image, style.Noise);
    drawn.Image = ThroughJpeg(image, style.JpegQuality);
    // Each button's box as the picture shows it, turned with the remote; a remote turned so far
    // that the picture cuts keys off.
    const double turned = style.Angle * std::numbers::pi / 180;
    // Absolute values, since a box around a turned key grows alike for turns to either side.
    const double cosine = std::fabs(std::cos(turned)), sine = std::fabs(std::sin(turned));
    for (TExpectedButton& b : drawn.Buttons) {
        // The upright box around a turned rectangle: a key 40 by 20 turned by 30 degrees gives 40
        // * 0.866 + 20 * 0.5 = 44.6 across and 40 * 0.5 + 20 * 0.866 = 37.3 down. Both sums read
        // the old size, which is replaced only once they are done. The centres were turned when
        // they were recorded.
        b.Size = QSizeF(b.Size.width() * cosine + b.Size.height() * sine,
                        b.Size.width() * sine + b.Size.height() * cosine);
        const QPointF half(b.Size.width() / 2, b.Size.height() / 2);
        // A key counts as cut as soon as part of its box is outside the picture; Score then leaves
        // it out of the totals.
        b.Cut = !QRectF(drawn.Image.rect()).contains(QRectF(b.Centre - half, b.Centre + half));
    }
    return drawn;
}

// Makes an expected button from an outline already known, using the box around it. The middle is
// halved as a double, so edges at 10 and 15 give 12.5.
TExpectedButton ButtonOf(const TSpotData& outline, int32_t id) {
    const TRect box = TSpot(outline).GetBounds();
    return {QPointF((box.Left + box.Right) / 2.0, (box.Top + box.Bottom) / 2.0),
            QSizeF(box.Right - box.Left, box.Bottom - box.Top), id};
}

// Adds plain counts, not ratios, so a sum over pictures weighs each button alike. A counter added
// to the score has to be added here as well, or the totals lose it.
TTraceScore& TTraceScore::operator+=(const TTraceScore& other) {
    Buttons += other.Buttons;
    Found += other.Found;
    Proposals += other.Proposals;
    Stray += other.Stray;
    Covering += other.Covering;
    Labelled += other.Labelled;
    Matched += other.Matched;
    Icons += other.Icons;
    IconsRead += other.IconsRead;
    return *this;
}

// Tests each button's centre against each spot. A button is found when at least one spot holds its
// centre and has about its size; `holding` counts the other way, how many button centres each spot
// contains.
TTraceScore Score(const std::vector<TExpectedButton>& buttons, const TTraceResult& result) {
    TTraceScore score;
    score.Proposals = int(result.Spots.size());
    std::vector<int> holding(result.Spots.size(), 0);
    for (const TExpectedButton& button : buttons) {
        const TPoint centre{int32_t(std::lround(button.Centre.x())),
                            int32_t(std::lround(button.Centre.y()))};
        bool found = false, matched = false, read = false;
        for (size_t i = 0; i < result.Spots.size(); ++i) {
            const TSpot spot(result.Spots[i]);
            if (!spot.Contains(centre))
                continue;
            // Counted before the size is checked and before cut buttons are passed over, so a spot
            // on a key at the picture's edge is not called stray.
            ++holding[i];
            const TRect b = spot.GetBounds();
            const double w = b.Right - b.Left, h = b.Bottom - b.Top;
            // Each side may be off by up to a factor of three either way: for a button 40 wide,
            // spots from 14 to 120 wide pass.
            const bool sized = w * 3 >= button.Size.width() && w <= 3 * button.Size.width() &&
                               h * 3 >= button.Size.height() && h <= 3 * button.Size.height();
            found = found || sized;
            // Needs the right size and the right id on the same spot; a well-sized spot and
            // another with the id do not add up to a match.
            matched = matched || (sized && button.ID != 0 && spot.ID == button.ID);
            read = read || (sized && !result.Spots[i].Hint.empty());
        }
        if (button.Cut)
            continue;
        ++score.Buttons;
        // Icons are counted only once found, so the share given a text is one of found icons.
        // Labelled below counts missed buttons too, so a miss also lowers the matched share.
        if (button.ID == 0 && !button.Sign && found) {
            ++score.Icons;
            score.IconsRead += read ? 1 : 0;
        }
        score.Found += found ? 1 : 0;
        score.Labelled += button.ID != 0 ? 1 : 0;
        score.Matched += matched ? 1 : 0;
    }
    // A spot holding no centre is stray and one holding several covers more than one key: counts
    // of 1, 0 and 2 make one stray and one covering.
    for (int h : holding) {
        score.Stray += h == 0 ? 1 : 0;
        score.Covering += h > 1 ? 1 : 0;
    }
    return score;
}

// Reads like "38/40 found, 2/41 stray, 1 covering two, 30/32 matched, 3/6 icons given a text".
// Stray is set against the spots proposed, found against the buttons expected.
std::string ScoreText(const TTraceScore& s) {
    return std::to_string(s.Found) + "/" + std::to_string(s.Buttons) + " found, " +
           std::to_string(s.Stray) + "/" + std::to_string(s.Proposals) + " stray, " +
           std::to_string(s.Covering) + " covering two, " + std::to_string(s.Matched) + "/" +
           std::to_string(s.Labelled) + " matched, " + std::to_string(s.IconsRead) + "/" +
           std::to_string(s.Icons) + " icons given a text";
}

} // namespace mm::test
