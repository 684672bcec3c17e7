#pragma once
// Photos of remotes drawn by code, with every button's place and label known, and the score of
// a trace against them. The tests and the benchmark share them.
#include "hotimage/core/Spot.h"
#include "trace/Trace.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <string>
#include <vector>

namespace mm::test {

// The colours of bodies and keys the pictures are drawn in.
inline const QColor kWhite(235, 235, 232), kGrey(150, 152, 155), kBlack(35, 35, 38),
    kRed(200, 40, 35), kGreen(40, 150, 60), kBlue(40, 70, 190), kYellow(225, 200, 40);

enum class TWordPlace { OnFace, Over, Under };

struct TPictureStyle {
    const char* Name;
    QSize Size;
    int Columns, Rows;
    QColor Background, Body;
    std::vector<QColor> Faces; // taken in turn
    double Angle = 0;          // degrees, the whole remote turned
    bool Gradient = false;     // light falling from the left
    int Noise = 0;             // the sensor noise's standard deviation in levels; 0 for none
    bool Blur = false;
    // Each button's shadow below it and a highlight on its face; words printed on the body.
    bool Relief = false;
    // The arrow keys drawn as cross-shaped rockers, larger than the other keys: each arm is a
    // button of its own.
    bool Crosses = false;
    std::vector<const char*> Labels = {}; // taken in turn; empty for the usual ones
    // Shot at an angle: the top edge narrower than the bottom by this part of the width.
    double Keystone = 0;
    // Pixels between neighbouring buttons, which then fill their cells; 0 for wide spacing.
    int Gap = 0;
    // Faces shaded as rubber domes lit from the top left, their rim soft, set in holes in the
    // case a shade darker than the body.
    bool Domes = false;
    // The arrow keys drawn as a ring of four around a round key ("ENTER", "SET"...), where no
    // cross is, each arm marked with a small triangle pointing outwards.
    bool Rings = false;
    // The arrow keys drawn as two-way rockers where no cross or ring is: a tall pill with "+" at
    // its top and "-" at its bottom, each end a key of its own.
    bool TwoWay = false;
    // The two-way rockers narrowing in their middle, their signs moulded in a shade darker than
    // the face, where no ink tells their ends apart.
    bool Waisted = false;
    // The digit keys carry a phone keypad's letters in small print under the digit ("2" over
    // "ABC").
    bool KeypadLetters = false;
    // The round keys marked with an icon (power, play, pause, stop, mute, fast forward, rewind)
    // in place of a word.
    bool Icons = false;
    // The round keys marked with a red dot half their size, as a record key is, and no label.
    bool Dots = false;
    // The body's width, a part of the picture's: a narrow remote leaves much of it background.
    double BodyWidth = 0.84;
    // The last rows of keys on a panel of another shade (silver on a dark body).
    int PanelRows = 0;
    // A band of light reflected across the glossy body and its keys, from top left to bottom
    // right, its sides sharp.
    bool Gloss = false;
    // The remote lying on a wooden table: grain and knots around it instead of a plain ground.
    bool Table = false;
    // The remote drawn at this part of its size in the middle of the picture: a small remote in
    // a large photo.
    double Scale = 1;
    // The colour of the light falling on the scene: a warm lamp casts yellow.
    QColor Light = Qt::white;
    // Fine streaks across the body, as on brushed metal.
    bool Brushed = false;
    int JpegQuality = 85;
    // Thin lines printed on the body: a frame around every two rows of keys.
    bool Frames = false;
    // The labels' letters at this part of their usual size, and in a regular weight, not bold.
    double LabelSize = 1;
    bool ThinLabels = false;
    // Where the labels are printed: on the faces, or on the body just over or under their keys,
    // whose faces are plain.
    TWordPlace Words = TWordPlace::OnFace;
    // A maker's name printed on the body over the keys, in letters a third of a key's height.
    const char* Maker = nullptr;
    // The labels printed in colour, red on light faces and orange on dark ones: about as light as
    // some faces, they stand out by their colour more than by their lightness.
    bool ColouredInk = false;
    // The last row of keys four small plain keys side by side instead, red, green, yellow and
    // blue, as a TV remote's colour keys are.
    bool ColourKeys = false;
};

// One button as the scorer sees it; ID 0 for a button without a label (an icon).
struct TExpectedButton {
    QPointF Centre;
    QSizeF Size; // of the box around it in the picture, the remote's turn taken in
    int32_t ID = 0;
    // Printed with a sign ("+", "-") that names no key by itself: neither an icon nor labelled.
    bool Sign = false;
    // Cut off by the picture's edge: no button to outline, nor does an outline over it stray.
    bool Cut = false;
};

// The button a hand-drawn outline stands for: its centre and size from the outline's bounds.
TExpectedButton ButtonOf(const TSpotData& outline, int32_t id);

struct TDrawnPicture {
    QImage Image; // decoded from JPEG, as a model's picture is
    std::vector<TExpectedButton> Buttons;
    std::vector<TTraceKey> Keys;
};

// Needs a running QGuiApplication (the labels are text).
TDrawnPicture DrawPicture(const TPictureStyle& style);

struct TTraceScore {
    // Buttons wholly in the picture; found: a proposal holds the centre, its size 1/3..3x each way
    int Buttons = 0, Found = 0;
    int Proposals = 0, Stray = 0;  // stray: holds no button's centre
    int Covering = 0;              // proposals holding two buttons' centres or more
    int Labelled = 0, Matched = 0; // labelled buttons found and given their own key
    int Icons = 0, IconsRead = 0;  // buttons without a label found, and of those given a text

    TTraceScore& operator+=(const TTraceScore& other);
};

TTraceScore Score(const std::vector<TExpectedButton>& buttons, const TTraceResult& result);

std::string ScoreText(const TTraceScore& score);

} // namespace mm::test
