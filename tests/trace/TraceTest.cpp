// Tracing drawn photos and the demo catalogue's pictures: buttons found, few strays, labels
// matched to keys.
#include "TracePictures.h"
#include "platform/Gbk.h"
#include "platform/ui/Jpeg.h"
#include "tools/DemoCatalogue.h"
#include "trace/ButtonFinder.h"
#include "trace/KeyMatch.h"
#include "trace/LabelReader.h"
#include "trace/Upright.h"

#include <QPainter>
#include <QString>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <numbers>

namespace mm::test {
namespace {

// Small labels in thin letters, some under a key's highlight: the highlight, far lighter than
// the face, would take the threshold from the few pixels of ink.
// clang-format off
const TPictureStyle kThinLabels = {
    .Name = "560x900, small thin labels, light body, light from the left, noise", .Size = {560, 900},
    .Columns = 4, .Rows = 6, .Background = QColor(245, 245, 245), .Body = kWhite,
    .Faces = {kGrey, kBlack, kBlue}, .Angle = 1, .Gradient = true, .Noise = 9, .Relief = true,
    .LabelSize = 0.6, .ThinLabels = true};

// Keys named by the words under them, the small print of the key above ("fn") at the word's
// left and as tall as it.
const TPictureStyle kWordsUnder = {
    .Name = "400x640, plain keys named by words printed under them, light body, turned 2 degrees",
    .Size = {400, 640}, .Columns = 3, .Rows = 6, .Background = QColor(240, 240, 240),
    .Body = QColor(180, 182, 185), .Faces = {kBlack, kBlue}, .Angle = -2, .Relief = true,
    .Words = TWordPlace::Under};

// A small remote shot turned: its labels 6 to 9 pixels tall, some read only larger than usual.
const TPictureStyle kSmallTurned = {
    .Name = "400x640, a small dark remote turned 63 degrees", .Size = {400, 640}, .Columns = 4,
    .Rows = 6, .Background = QColor(240, 240, 240), .Body = QColor(45, 45, 50),
    .Faces = {kBlue, kBlue, QColor(170, 172, 175)}, .Angle = 63, .Relief = true, .Scale = 0.6};
// clang-format on

// One table of pictures: shapes of every kind on each, colours, bodies and the photo's faults.
// clang-format off
const TPictureStyle kPictures[] = {
    {.Name = "light body, grey buttons", .Size = {400, 640}, .Columns = 4, .Rows = 6,
     .Background = QColor(250, 250, 250), .Body = kWhite, .Faces = {kGrey, kBlack}},
    {.Name = "dark body, coloured buttons", .Size = {400, 640}, .Columns = 4, .Rows = 6,
     .Background = QColor(245, 245, 245), .Body = kBlack,
     .Faces = {kRed, kGreen, kBlue, kYellow, kWhite}},
    {.Name = "grey body, light from the left", .Size = {400, 640}, .Columns = 4, .Rows = 6,
     .Background = QColor(240, 240, 240), .Body = kGrey, .Faces = {kWhite, kBlack, kBlue},
     .Gradient = true},
    {.Name = "dark body, noise and blur", .Size = {560, 900}, .Columns = 4, .Rows = 6,
     .Background = QColor(220, 220, 225), .Body = kBlack, .Faces = {kGrey, kWhite, kRed},
     .Noise = 9, .Blur = true},
    {.Name = "light body turned 3 degrees", .Size = {400, 640}, .Columns = 4, .Rows = 6,
     .Background = QColor(60, 60, 60), .Body = kWhite, .Faces = {kBlack, kBlue, kGrey}, .Angle = 3},
    {.Name = "light body, shadows, highlights, printed words", .Size = {400, 640}, .Columns = 4,
     .Rows = 6, .Background = QColor(250, 250, 250), .Body = QColor(225, 228, 230),
     .Faces = {kGrey, kBlack, kBlue}, .Relief = true},
    {.Name = "small remote, grey domes with words, cross-shaped rockers", .Size = {360, 600},
     .Columns = 3, .Rows = 6, .Background = QColor(240, 240, 240), .Body = QColor(45, 45, 50),
     .Faces = {kGrey, QColor(170, 172, 175), kWhite}, .Angle = 1, .Gradient = true, .Noise = 9,
     .Relief = true, .Crosses = true,
     .Labels = {"RECORD", "TIME SHIFT", "PLAY", "PAUSE", "STOP", "MUTE", "POWER", "MENU", "EPG",
                "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    {.Name = "560x900, black keys on a black body, light from the left, words printed beside them",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(240, 240, 240),
     .Body = QColor(30, 30, 33), .Faces = {QColor(58, 58, 62), QColor(75, 75, 80)}, .Angle = 2,
     .Gradient = true, .Relief = true},
    {.Name = "560x900, dark body shot at an angle, cross-shaped rockers, light from the left, noise",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(240, 240, 240),
     .Body = kBlack, .Faces = {kGrey, kWhite, kRed}, .Angle = 1, .Gradient = true, .Noise = 9,
     .Relief = true, .Crosses = true, .Keystone = 0.25},
    {.Name = "800x1200, black keys on a black body, noise and blur", .Size = {800, 1200},
     .Columns = 4, .Rows = 8, .Background = QColor(240, 240, 240), .Body = QColor(30, 30, 33),
     .Faces = {QColor(58, 58, 62), QColor(75, 75, 80)}, .Angle = 2, .Gradient = true, .Noise = 9,
     .Blur = true, .Relief = true},
    {.Name = "560x900, packed keys 6 pixels apart, light body", .Size = {560, 900}, .Columns = 4,
     .Rows = 8, .Background = QColor(245, 245, 245), .Body = kWhite,
     .Faces = {kGrey, kBlack, kBlue}, .Gap = 6},
    {.Name = "560x900, packed rubber domes 8 pixels apart, dark body, light from the left",
     .Size = {560, 900}, .Columns = 4, .Rows = 8, .Background = QColor(245, 245, 245),
     .Body = kBlack, .Faces = {kGrey, kWhite, kRed, kGreen}, .Angle = 1, .Gradient = true,
     .Noise = 9, .Relief = true, .Gap = 8, .Domes = true},
    {.Name = "560x900, white domes on a white body, shadows, light from the left, noise",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(200, 200, 200),
     .Body = kWhite, .Faces = {QColor(245, 245, 245)}, .Gradient = true, .Noise = 9,
     .Relief = true, .Domes = true},
    {.Name = "1600x2400, white domes on a white body, shadows, light from the left, noise",
     .Size = {1600, 2400}, .Columns = 4, .Rows = 6, .Background = QColor(200, 200, 200),
     .Body = kWhite, .Faces = {QColor(245, 245, 245)}, .Gradient = true, .Noise = 9,
     .Relief = true, .Domes = true},
    {.Name = "560x900, rings of four arrow keys around an ENTER or SET key, light body, shadows",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(245, 245, 245),
     .Body = kWhite, .Faces = {kGrey, kBlack, kBlue}, .Angle = 1, .Gradient = true, .Noise = 9,
     .Relief = true, .Rings = true},
    {.Name = "400x640, round keys marked with a red dot, light body", .Size = {400, 640},
     .Columns = 4, .Rows = 6, .Background = QColor(250, 250, 250), .Body = kWhite,
     .Faces = {kGrey, kBlack}, .Dots = true},
    {.Name = "800x1200, narrow dark remote, its last two rows on a silver panel",
     .Size = {800, 1200}, .Columns = 3, .Rows = 8, .Background = QColor(245, 245, 245),
     .Body = kBlack, .Faces = {kGrey, kWhite, kRed, kBlue}, .Gradient = true, .Noise = 9,
     .Relief = true, .BodyWidth = 0.4, .PanelRows = 2},
    {.Name = "560x900, glossy dark body, a band of reflected light across it, light from the left",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(245, 245, 245),
     .Body = kBlack, .Faces = {kGrey, kWhite, kRed, kBlue}, .Angle = 1, .Gradient = true,
     .Noise = 9, .Relief = true, .Gloss = true},
    {.Name = "560x900, light remote on a wooden table, turned 4 degrees, light from the left, noise",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(245, 245, 245),
     .Body = kWhite, .Faces = {kGrey, kBlack, kRed, kBlue}, .Angle = 4, .Gradient = true,
     .Noise = 9, .Relief = true, .BodyWidth = 0.6, .Table = true},
    {.Name = "560x900, air conditioner remote with Chinese labels, light body, light from the left",
     .Size = {560, 900}, .Columns = 3, .Rows = 5, .Background = QColor(245, 245, 245),
     .Body = kWhite, .Faces = {kGrey, kBlue, kRed}, .Gradient = true, .Relief = true,
     .Labels = {"开关", "模式", "风速", "温度+", "温度-", "扫风", "定时", "睡眠", "节能", "静音",
                "灯光", "制冷", "制热", "除湿", "送风"}},
    {.Name = "800x1200, 40 buttons, everything", .Size = {800, 1200}, .Columns = 4, .Rows = 10,
     .Background = QColor(235, 235, 235), .Body = kBlack,
     .Faces = {kGrey, kWhite, kRed, kGreen, kBlue, kYellow}, .Angle = -2, .Gradient = true,
     .Noise = 9, .Blur = true},
    {.Name = "1600x2400, a small light remote in the middle of the photo, light from the left, noise",
     .Size = {1600, 2400}, .Columns = 4, .Rows = 6, .Background = QColor(235, 235, 235),
     .Body = kWhite, .Faces = {kGrey, kBlack, kRed, kBlue}, .Angle = 2, .Gradient = true,
     .Noise = 9, .Relief = true, .Scale = 0.25},
    {.Name = "800x1200, a small dark remote, strongly compressed, light from the left, noise",
     .Size = {800, 1200}, .Columns = 4, .Rows = 6, .Background = QColor(235, 235, 235),
     .Body = kBlack, .Faces = {kGrey, kWhite, kRed, kBlue}, .Angle = 2, .Gradient = true,
     .Noise = 9, .Relief = true, .Scale = 0.4, .JpegQuality = 35},
    {.Name = "560x900, brushed metal body under a warm lamp, light from the left",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(245, 245, 245),
     .Body = QColor(180, 182, 185), .Faces = {kBlack, kWhite, kBlue}, .Angle = 1,
     .Gradient = true, .Relief = true, .Light = QColor(255, 215, 160), .Brushed = true},
    {.Name = "900x900, dark remote lying on its side, light from the left, noise", .Size = {900, 900},
     .Columns = 4, .Rows = 6, .Background = QColor(235, 235, 235), .Body = kBlack,
     .Faces = {kGrey, kWhite, kRed, kBlue}, .Angle = -90, .Gradient = true, .Noise = 9,
     .Relief = true, .Scale = 0.9},
    {.Name = "900x900, light remote turned 30 degrees, light from the left, noise",
     .Size = {900, 900}, .Columns = 4, .Rows = 6, .Background = QColor(235, 235, 235),
     .Body = kWhite, .Faces = {kGrey, kBlack, kRed, kBlue}, .Angle = 30, .Gradient = true,
     .Noise = 9, .Relief = true, .Scale = 0.8},
    {.Name = "560x900, narrow dark remote turned -26 degrees, blurred labels on grey and yellow keys, light from the left",
     .Size = {560, 900}, .Columns = 3, .Rows = 6, .Background = QColor(76, 135, 131),
     .Body = QColor(45, 45, 50), .Faces = {QColor(170, 172, 175), kYellow, kYellow}, .Angle = 334,
     .Gradient = true, .Blur = true, .Relief = true, .BodyWidth = 0.5},
    {.Name = "300x560, small packed keys with blurred labels, glossy dark remote turned 219 degrees, noise, saved as JPEG of quality 50",
     .Size = {300, 560}, .Columns = 3, .Rows = 7, .Background = QColor(240, 240, 240),
     .Body = QColor(45, 45, 50), .Faces = {kWhite, kBlue, QColor(170, 172, 175)}, .Angle = 219,
     .Gradient = true, .Noise = 9, .Blur = true, .Gap = 8, .Gloss = true, .JpegQuality = 50},
    {.Name = "560x900, rings of arrow keys, light body, shot in a dim room: noise twice as strong",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(245, 245, 245),
     .Body = kWhite, .Faces = {kGrey, kBlack, kBlue}, .Angle = 1, .Gradient = true,
     .Noise = 18, .Relief = true, .Rings = true},
    {.Name = "800x1200, rings of arrow keys packed 8 pixels apart, little larger than the keys "
             "around them, light body",
     .Size = {800, 1200}, .Columns = 4, .Rows = 7, .Background = QColor(240, 240, 240),
     .Body = kWhite, .Faces = {kYellow, kBlue, kGrey}, .Angle = -1, .Gradient = true, .Noise = 9,
     .Relief = true, .Gap = 8, .Rings = true, .LabelSize = 0.7},
    {.Name = "560x900, rings of arrow keys no larger than the long keys around them, dark body, "
             "light from the left, noise",
     .Size = {560, 900}, .Columns = 3, .Rows = 7, .Background = QColor(240, 240, 240),
     .Body = kBlack, .Faces = {kGrey, kWhite, kBlue}, .Angle = 1, .Gradient = true, .Noise = 9,
     .Gap = 8, .Rings = true},
    {.Name = "560x900, rings of red and black arrow keys on a grey body, thin light labels, "
             "strongly compressed, light from the left",
     .Size = {560, 900}, .Columns = 3, .Rows = 8, .Background = QColor(240, 240, 240),
     .Body = kGrey, .Faces = {kRed, kBlack}, .Angle = -2, .Gradient = true, .Noise = 9,
     .Rings = true, .JpegQuality = 50, .LabelSize = 1.2, .ThinLabels = true},
    {.Name = "900x900, a small dark remote, rings of arrow keys whose arrows' edges join the middle key's, "
             "light from the left, noise",
     .Size = {900, 900}, .Columns = 3, .Rows = 7, .Background = QColor(186, 124, 98),
     .Body = QColor(45, 45, 50), .Faces = {kGreen}, .Angle = -2, .Gradient = true, .Noise = 9,
     .Relief = true, .Rings = true, .Scale = 0.6, .LabelSize = 1.2},
    {.Name = "400x640, white and black crosses casting shadows on a light grey body, noise",
     .Size = {400, 640}, .Columns = 3, .Rows = 8, .Background = QColor(240, 240, 240),
     .Body = QColor(180, 182, 185), .Faces = {kBlack, kWhite}, .Angle = 2, .Gradient = true,
     .Noise = 9, .Relief = true, .Crosses = true, .JpegQuality = 50},
    {.Name = "560x900, a flat keypad, its keys printed as thin lines on a white case, light from the left, noise",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(245, 245, 245),
     .Body = kWhite, .Faces = {kWhite}, .Angle = 1, .Gradient = true, .Noise = 9},
    {.Name = "560x900, two-way rockers with + and - at their ends, dark body, light from the left, noise",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(245, 245, 245),
     .Body = kBlack, .Faces = {kGrey, kWhite, kRed, kBlue}, .Angle = 1, .Gradient = true,
     .Noise = 9, .Relief = true, .TwoWay = true},
    {.Name = "560x900, two-way rockers, light body, light from the left",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(245, 245, 245),
     .Body = kWhite, .Faces = {kGrey, kBlack, kBlue}, .Gradient = true, .TwoWay = true},
    {.Name = "800x1200, narrow two-way rockers among large packed keys, dark blue body, noise",
     .Size = {800, 1200}, .Columns = 3, .Rows = 8, .Background = QColor(240, 240, 240),
     .Body = QColor(30, 50, 120), .Faces = {kGreen, kGrey}, .Angle = -1, .Noise = 9,
     .Relief = true, .Gap = 8, .TwoWay = true},
    {.Name = "560x900, light remote upside down, light from the left, noise", .Size = {560, 900},
     .Columns = 4, .Rows = 6, .Background = QColor(245, 245, 245), .Body = kWhite,
     .Faces = {kGrey, kBlack, kBlue}, .Angle = 180, .Gradient = true, .Noise = 9, .Relief = true},
    {.Name = "400x640, a narrow remote of four keys, small words on tall keys, light from the left, noise",
     .Size = {400, 640}, .Columns = 2, .Rows = 2, .Background = QColor(245, 245, 245), .Body = kGrey,
     .Faces = {kBlack, kWhite}, .Gradient = true, .Noise = 9, .Relief = true, .BodyWidth = 0.5},
    {.Name = "400x640, labels of two lines on grey domes, dark body, light from the left, noise",
     .Size = {400, 640}, .Columns = 3, .Rows = 6, .Background = QColor(240, 240, 240),
     .Body = QColor(45, 45, 50), .Faces = {kGrey, QColor(170, 172, 175), kWhite}, .Gradient = true,
     .Noise = 9, .Relief = true,
     .Labels = {"TIME\nSHIFT", "SUB\nTITLE", "PIC\nMODE", "SLEEP", "AUDIO\nLANG", "REC\nLIST",
                "TV\nGUIDE", "PLAY", "ZOOM\nMODE", "EXIT", "INFO", "FAV\nLIST", "MUTE",
                "TEXT\nHOLD", "MENU", "BACK", "AD\nSUB", "OK"}},
    {.Name = "400x640, digit keys with a phone keypad's letters under the digit, light body, noise",
     .Size = {400, 640}, .Columns = 3, .Rows = 6, .Background = QColor(240, 240, 240),
     .Body = kWhite, .Faces = {kGrey, kBlack, kBlue}, .Gradient = true, .Noise = 9,
     .Relief = true,
     .Labels = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "MENU", "0", "EXIT", "MUTE", "INFO",
                "BACK", "HOME", "LIST", "EPG"},
     .KeypadLetters = true},
    {.Name = "560x900, round keys marked with icons (power, play, mute...), dark body, light from the left, noise",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(245, 245, 245),
     .Body = kBlack, .Faces = {kGrey, kWhite, kRed, kBlue}, .Angle = 1, .Gradient = true,
     .Noise = 9, .Relief = true, .Icons = true},
    {.Name = "560x900, two-way rockers narrowing in their middle, their signs moulded, dark body, noise",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(245, 245, 245),
     .Body = kBlack, .Faces = {kGrey, kWhite, kRed, kBlue}, .Angle = 1, .Gradient = true,
     .Noise = 9, .Relief = true, .TwoWay = true, .Waisted = true},
    {.Name = "560x900, red body, grey keys of its lightness, light from the left, noise",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(245, 245, 245),
     .Body = QColor(190, 45, 40), .Faces = {QColor(96, 96, 98), kWhite, kBlack}, .Angle = 1,
     .Gradient = true, .Noise = 9, .Relief = true},
    {.Name = "560x900, packed domes in printed frames, dark body, light from the left, noise",
     .Size = {560, 900}, .Columns = 4, .Rows = 8, .Background = QColor(245, 245, 245),
     .Body = kBlack, .Faces = {kGrey, kWhite, kRed}, .Angle = 1, .Gradient = true, .Noise = 9,
     .Relief = true, .Gap = 8, .Domes = true, .Frames = true},
    {.Name = "400x640, a small blue remote, its keys in printed frames, light from the left, noise",
     .Size = {400, 640}, .Columns = 4, .Rows = 6, .Background = QColor(240, 240, 240),
     .Body = QColor(30, 50, 120), .Faces = {QColor(170, 172, 175), kRed}, .Angle = 2,
     .Gradient = true, .Noise = 9, .Relief = true, .Scale = 0.6, .Frames = true},
    kThinLabels,
    {.Name = "560x900, six large keys filling the photo, dark body, light from the left, noise",
     .Size = {560, 900}, .Columns = 2, .Rows = 3, .Background = QColor(245, 245, 245),
     .Body = kBlack, .Faces = {kGrey, kWhite, kRed}, .Angle = 1, .Gradient = true, .Noise = 9,
     .Relief = true},
    {.Name = "560x900, two-way rockers, yellow keys with highlights on a grey body, words beside the rockers, noise",
     .Size = {560, 900}, .Columns = 4, .Rows = 5, .Background = QColor(90, 140, 150),
     .Body = kGrey, .Faces = {kYellow}, .Angle = -3, .Noise = 9, .Relief = true, .TwoWay = true,
     .JpegQuality = 50},
    {.Name = "800x1200, the same remote larger, its words beside the rockers read again with a rocker's sign",
     .Size = {800, 1200}, .Columns = 4, .Rows = 5, .Background = QColor(89, 133, 144),
     .Body = kGrey, .Faces = {kYellow}, .Angle = -3, .Noise = 9, .Relief = true, .TwoWay = true,
     .JpegQuality = 50},
    {.Name = "400x640, dark grey keys on a black body, highlights at their rims, turned 3 degrees",
     .Size = {400, 640}, .Columns = 3, .Rows = 7, .Background = QColor(240, 240, 240),
     .Body = QColor(45, 45, 50), .Faces = {QColor(75, 75, 80), kGrey}, .Angle = 3, .Relief = true},
    {.Name = "400x640, flat white keys outlined by a thin groove on a white body, shadows",
     .Size = {400, 640}, .Columns = 3, .Rows = 8, .Background = QColor(245, 245, 245),
     .Body = kWhite, .Faces = {kWhite}, .Angle = 1, .Gradient = true, .Relief = true},
    {.Name = "560x900, plain keys named by words printed over them, upside down, dark body, light from the left, noise",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(240, 240, 240),
     .Body = QColor(45, 45, 50), .Faces = {kGrey, kRed}, .Angle = 182, .Gradient = true, .Noise = 9,
     .Relief = true, .Words = TWordPlace::Over},
    kWordsUnder,
    {.Name = "300x560, narrow remote, plain keys named by words printed under them that run together, dark body",
     .Size = {300, 560}, .Columns = 3, .Rows = 5, .Background = QColor(80, 130, 125),
     .Body = QColor(35, 35, 38), .Faces = {kBlue, kGreen, QColor(75, 75, 80)}, .Gradient = true,
     .Noise = 9, .BodyWidth = 0.5, .Words = TWordPlace::Under},
    {.Name = "560x900, green rings of arrow keys, the thin gap around their middle key broken by heavy noise, grey body",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(240, 240, 240),
     .Body = QColor(180, 182, 185), .Faces = {kGreen}, .Angle = 1, .Noise = 18, .Relief = true,
     .Rings = true},
    {.Name = "400x640, the green rings smaller, shot at an angle, their whole faces enclosed by the edges",
     .Size = {400, 640}, .Columns = 4, .Rows = 5, .Background = QColor(240, 240, 240),
     .Body = QColor(180, 182, 185), .Faces = {kGreen}, .Angle = 1, .Noise = 18, .Relief = true,
     .Keystone = 0.15, .Rings = true},
    {.Name = "800x1200, a small red remote, packed round keys with digits over a row of colour keys, blur, heavy noise",
     .Size = {800, 1200}, .Columns = 4, .Rows = 7, .Background = QColor(240, 240, 240),
     .Body = QColor(190, 45, 40), .Faces = {kWhite, kBlack, kBlue}, .Angle = 2, .Gradient = true,
     .Noise = 18, .Blur = true, .Relief = true, .Gap = 8, .Scale = 0.6, .ColourKeys = true},
    {.Name = "800x1200, thin labels printed in red on yellow keys and in orange on black ones, rings of arrow keys, grey body, blur, noise",
     .Size = {800, 1200}, .Columns = 4, .Rows = 5, .Background = QColor(240, 240, 240),
     .Body = kGrey, .Faces = {kBlack, kYellow}, .Angle = -1, .Gradient = true, .Noise = 9,
     .Blur = true, .Rings = true, .Frames = true, .ThinLabels = true, .ColouredInk = true,
     .ColourKeys = true},
    {.Name = "560x900, blue rings with white arrows on a red body turned 40 degrees, heavy noise",
     .Size = {560, 900}, .Columns = 4, .Rows = 6, .Background = QColor(128, 155, 127),
     .Body = QColor(190, 45, 40), .Faces = {kBlue}, .Angle = 40, .Noise = 18, .Rings = true,
     .Scale = 0.8},
};
// clang-format on

void ExpectGoodTrace(const std::string& name, const TTraceScore& s) {
    // The bounds are shares kept in whole numbers by multiplying both sides, so no division can
    // meet a zero count. They suit drawn photos with noise, blur and slant, where a few misses are
    // allowed; tests on simpler pictures compare the counts exactly instead. The trace puts the
    // picture's name and full score beside a failed expectation.
    SCOPED_TRACE(name + ": " + ScoreText(s));
    // Printed for passing pictures too, so a score that drifts while still inside the bounds can
    // be seen in the log. The bracket copies the width of GoogleTest's own line heads.
    std::cout << "[ score    ] " << name << ": " << ScoreText(s) << std::endl;
    // At least nine buttons in ten. Of 24 buttons 22 must be found: 220 reaches 216, while 21
    // would give 210. Buttons cut off by the picture's edge are not in the count.
    EXPECT_GE(s.Found * 10, s.Buttons * 9);
    // At most one proposal in ten may lie off the buttons: 25 proposals allow 2 strays, as 20 is
    // within 25 and 30 is not. With no proposals this holds as 0 against 0, so an empty result is
    // caught by the bound on found buttons above, not here.
    EXPECT_LE(s.Stray * 10, s.Proposals);
    // No share is allowed here: a single outline over two buttons would make one spot answer for
    // two keys, which is worse for the user of the result than a button left out.
    EXPECT_EQ(s.Covering, 0);
    // Eight in ten, counted over the labelled buttons that were found, so a missed button weighs
    // on the first bound alone and not on this one as well. With 20 of them found, 16 must have
    // their own key.
    EXPECT_GE(s.Matched * 10, s.Labelled * 8);
    // With fewer than ten such buttons found the bound allows none to be read: one text among 9
    // gives 10 against 9 and fails, one among 10 passes.
    EXPECT_LE(s.IconsRead * 10, s.Icons); // a plain face or an icon is given no text
}

// Runs the whole way from picture to spots for each style in the table: the picture is drawn with
// its answers, traced with the keys that belong to it, and scored against the drawn places. The
// expectations don't stop the test, so one bad style still lets the styles after it be judged.
TEST(Trace, FindsAndReadsTheButtonsOfDrawnPhotos) {
    for (const TPictureStyle& style : kPictures) {
        const TDrawnPicture picture = DrawPicture(style);
        const TTraceResult result = TracePicture(picture.Image, picture.Keys);
        ExpectGoodTrace(style.Name, Score(picture.Buttons, result));
        // These hold for each spot handed back, matched to a key or not, stray or not: a traced
        // spot starts out enabled, with a normal key's kind and the default colours, as the trace
        // has nothing in the photo to set them from.
        for (const TSpotData& spot : result.Spots) {
            EXPECT_EQ(spot.Enabled, 1);
            EXPECT_EQ(spot.KeyKind, kKeyKindNormal);
            EXPECT_EQ(spot.NormalColor, kDefaultNormalColor);
            EXPECT_EQ(spot.ToggleColor, kDefaultToggleColor);
            // An outline is kept to a dozen points at most, however ragged the edge it was taken
            // from, noise and compression included.
            EXPECT_LE(spot.Points.size(), 12u);
        }
    }
}

// The table's test lets a fifth of the labels go unread, which would hide the loss of just the
// small ones. Two of these styles are in that table as well, and here they must be read without a
// miss; the small turned remote is traced in this test alone.
TEST(Trace, ReadsEverySmallLabel) {
    for (const TPictureStyle& style : {kThinLabels, kWordsUnder, kSmallTurned}) {
        const TDrawnPicture picture = DrawPicture(style);
        const TTraceScore s = Score(picture.Buttons, TracePicture(picture.Image, picture.Keys));
        // Labelled counts the buttons that were found, so a button the finder missed does not fail
        // this line. For the two styles shared with the table, the bound on found buttons there
        // covers that side; for the turned one this checks the reading only.
        EXPECT_EQ(s.Matched, s.Labelled) << style.Name << ": " << ScoreText(s);
    }
}

// Here the answers come from outlines placed by hand rather than from the drawing code. Each
// model's own keys are given to the trace, and a button's expected key is looked up by its label
// among those same keys, so the test needs no second list of key numbers to be kept in step with
// the catalogue.
TEST(Trace, FindsTheDemoCataloguesHandMadeOutlines) {
    const TDemoCatalogue catalogue = BuildDemoCatalogue();
    TTraceScore all;
    for (const TDemoModel& model : catalogue.Models) {
        const std::vector<TTraceKey> keys = TraceKeysOf(model.Record);
        std::vector<TExpectedButton> buttons;
        for (const TDemoButton& button : model.Buttons) {
            // Just the shape and the points are filled in, since the centre and size are taken
            // from the outline's bounds; the other fields keep their defaults and play no part in
            // the score.
            TSpotData outline;
            outline.Shape = button.Shape;
            outline.Points = button.Points;
            // The catalogue's labels are UTF-8 while the record's texts are GBK, and the names are
            // compared byte for byte. Without the conversion a Chinese label would match no key
            // and its button would pass for one without a label.
            const std::string name = GbkFromUtf8(button.Label);
            // Stays 0 when no key has the label's name. Such a button then counts as an icon in
            // the score, so a text given to it weighs against the trace instead of its key
            // counting as unmatched.
            int32_t id = 0;
            // The loop runs to the end, so of several keys sharing a name the last one's index is
            // expected.
            for (const TTraceKey& key : keys)
                if (key.Name == name)
                    id = key.KeyIdx;
            buttons.push_back(ButtonOf(outline, id));
        }
        // The picture is taken from the record itself and decoded, so the trace meets the same
        // compressed pixels a stored model has.
        const TTraceResult result = TracePicture(DecodeJpeg(PictureBytes(model.Record)), keys);
        const TTraceScore s = Score(buttons, result);
        // Each picture on its own, as a photo is judged.
        ExpectGoodTrace(Utf8FromGbk(model.Record.ModelType.Str()), s);
        // The sum is for the printed line after the loop and is held to no bound. Judged by the
        // sum alone, a model with many easy buttons could make up for one that is traced badly.
        all += s;
    }
    std::cout << "[ score    ] the demo catalogue: " << ScoreText(all) << std::endl;
}

// Outlines on a grid of keys turned clockwise by some degrees, with or without rockers, whose four
// arms lie on each other's diagonals.
std::vector<TButtonOutline> TurnedGrid(double degrees, bool rockers, int columns = 4,
                                       int rows = 6) {
    // The maths functions take radians. With y growing downwards, as in pictures, the turn below
    // is clockwise for positive degrees: at 90 degrees the point 80 to the right of the middle
    // lands 80 below it, at (400, 480).
    const double a = degrees * std::numbers::pi / 180;
    std::vector<TButtonOutline> outlines;
    // Takes a place measured from the grid's middle, turns it about that middle and moves it to
    // (400, 400). For 20 degrees, the key at (40, 35) comes out at 425.6 and 446.6, rounded to
    // (426, 447).
    const auto add = [&](double x, double y) {
        // Rounded to the nearest pixel, not cut off: cutting would shift centres by up to a whole
        // pixel, and the angle is to be told from centres only 70 to 80 pixels apart.
        const int cx = int(std::lround(400 + x * std::cos(a) - y * std::sin(a)));
        const int cy = int(std::lround(400 + x * std::sin(a) + y * std::cos(a)));
        // The box itself stays upright, 20 by 16 pixels at any angle, so the slant shows in where
        // the boxes lie to each other and not in their shape. The angle must therefore come from
        // the layout.
        outlines.push_back({TSpotShape::Rectangle, {}, {cx - 10, cy - 8, cx + 10, cy + 8}});
    };
    // No picture is drawn, so the grid may grow past any picture's edge: with 60 columns the
    // centres reach 2360 pixels to each side of the middle, and some coordinates are negative.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Places the grid's middle at the origin, so turning it doesn't carry it away. Four
            // columns stand at -120, -40, 40 and 120. The 2.0 keeps the half: in whole numbers 3 /
            // 2 would be 1 and the grid would lie off its middle.
            const double x = (column - (columns - 1) / 2.0) * 80, y = (row - (rows - 1) / 2.0) * 70;
            // Replaces the cells on every fourth diagonal with a rocker: 6 of the 24 cells in the
            // usual grid, giving 18 keys and 24 arms. Neighbouring arms are about 28 pixels apart
            // at 45 degrees to the rows, much closer than the keys at 70 and 80, so the nearest
            // neighbour of an arm points the wrong way and must not decide the slant.
            if (rockers && (row + column) % 4 == 3)
                for (const auto& [dx, dy] : {std::pair{0, -1}, {1, 0}, {0, 1}, {-1, 0}})
                    add(x + 20 * dx, y + 20 * dy);
            else
                add(x, y);
        }
    return outlines;
}

// Works on bare outlines, without drawing or finding anything, so a failure points at the angle's
// calculation and not at the button finder.
TEST(Trace, TakesTheSlantOfTheRowsOfButtons) {
    struct {
        double turned;
        bool rockers;
        // A grid's rows and columns can't be told apart by place alone, so a slant is known only
        // up to quarter turns: 90 comes back as 0, and -100 as -10 after adding 90. The case of
        // -44 lies close to the fold at 45 degrees, where an error of little more than a degree
        // would flip the sign.
        double slant; // folded into a quarter turn
    } const cases[] = {{0, false, 0},     {3, false, 3},  {30, false, 30},    {-30, false, -30},
                       {-44, false, -44}, {90, false, 0}, {-100, false, -10}, {0, true, 0},
                       {20, true, 20},    {40, true, 40}};
    // One degree of tolerance leaves room for centres rounded to whole pixels.
    for (const auto& c : cases)
        EXPECT_NEAR(LayoutAngle(TurnedGrid(c.turned, c.rockers)), c.slant, 1)
            << c.turned << (c.rockers ? " with rockers" : "");
    // A picture giving thousands of outlines is weighed by a sample of them.
    EXPECT_NEAR(LayoutAngle(TurnedGrid(20, false, 60, 60)), 20, 1);
    // The first two outlines are neighbours in one row, so the line through them does slant by
    // about 30 degrees. The answer must still be exactly 0, the value that leaves a picture
    // unturned, as two buttons may lie at any angle to each other on an upright remote.
    std::vector<TButtonOutline> two = TurnedGrid(30, false);
    two.resize(2);
    EXPECT_EQ(LayoutAngle(two), 0); // too few to tell
}

// A remote on its side whose words read as words either way up ("NOW" and "MON", "SOS"): turned
// the wrong way, a sample of its faces reads with as much confidence, and only the keys the
// words name tell the right way.
TEST(Trace, TurnsARemoteOnItsSideTheWayItsWordsNameKeys) {
    // Both sides are tried because a tracer that always turned the picture the same way would get
    // one of them right by luck. The labels and the rest of the style are the same for both.
    for (const double angle : {-90.0, 90.0}) {
        // clang-format off
        const TPictureStyle style = {
            .Name = "on its side", .Size = {900, 900}, .Columns = 4, .Rows = 6,
            .Background = QColor(235, 235, 235), .Body = kBlack,
            .Faces = {kGrey, kWhite, kRed, kBlue}, .Angle = angle, .Gradient = true, .Noise = 9,
            .Relief = true,
            .Labels = {"NOW", "MOM", "SIS", "NOON", "SOS", "MOW", "WOW", "ZOOM", "1", "6", "8",
                       "0", "9", "DOS", "POD", "NON", "HOH", "XOX"},
            .Scale = 0.9};
        // clang-format on
        const TDrawnPicture picture = DrawPicture(style);
        TLabelReader reader(false);
        // The steps are called one by one here, finding the buttons and then asking for the angle,
        // because the trace's score would show a wrong turn only through unmatched labels. The
        // keys are passed along as the evidence that settles the direction.
        const double upright =
            UprightAngle(picture.Image, FindButtons(picture.Image), reader, picture.Keys);
        // The remainder brings the difference to the nearest full turn, so 270 for an expected -90
        // counts as 0 and not as 360. The remote turned the wrong way leaves a difference of 180
        // and fails.
        EXPECT_NEAR(std::remainder(upright - angle, 360), 0, 3) << angle;
    }
}

// A black remote on a light ground, for tests that draw their keys one by one.
QImage BlackRemote() {
    QImage image(420, 640, QImage::Format_RGB32);
    // A QImage made from a size holds undefined pixels, so the ground must be filled before
    // anything is drawn over it.
    image.fill(QColor(240, 240, 240));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kBlack.darker(150), 2));
    painter.setBrush(kBlack);
    // The body reaches from (30, 20) to (390, 620). The keys and words the tests add have to stay
    // inside it: beyond it lies the light ground, where the light words could hardly be seen.
    painter.drawRoundedRect(QRectF(30, 20, 360, 600), 40, 40);
    return image;
}

// A grey key, the pen left dark for what is printed on it.
void DrawGreyKey(QPainter& painter, const QRectF& box, double round) {
    // The rim is darker than the face, giving the key an edge of its own. Pen and brush are set
    // anew at each call, so whatever the caller changed for the key before doesn't carry over.
    painter.setPen(QPen(kGrey.darker(170), 1.5));
    painter.setBrush(kGrey);
    painter.drawRoundedRect(box, round, round);
    // Only the pen is changed: the brush still holds the face's grey, so a caller filling a shape
    // on the key has to set its own brush, while text needs the pen alone.
    painter.setPen(QColor(25, 25, 25));
}

// Long keys on one remote: two-way rockers, upright or lying, with or without a word in the
// middle, beside them or below them, two with their "-" worn away, and long keys with one word
// across their middle, a word along them or none but a highlight at one end.
TEST(Trace, CutsTwoWayRockersAndNoOtherLongKey) {
    // The table is both the drawing's plan and the expected answer, so a key added here needs its
    // name in the list given to the trace further down when it has an id.
    struct {
        QRectF box;
        // Their number decides where they land: three words on the key 150 pixels tall get 50
        // pixels each, the middle one across the cut between the two ends.
        std::vector<const char*> words; // spread along the key, one part of it each
        bool twoWay;
        // The order of the two ends is taken from the sign and not from the place. 0 on a rocker
        // means that its ends name no key; 0 on another key makes it one without a label.
        int32_t id = 0; // a rocker's "+" end, its "-" end the next
        bool highlight = false;
    } const keys[] = {
        {{70, 60, 40, 130}, {"+", ""}, true},
        {{180, 60, 44, 150}, {"+", "VOL", "-"}, true, 6},
        {{300, 60, 44, 140}, {"OK"}, false, 1},
        {{70, 270, 150, 48}, {"+", "-"}, true, 8}, // its "+" where "-" mostly is
        {{240, 272, 130, 44}, {"TIME SHIFT"}, false, 2},
        {{70, 390, 140, 44}, {}, false, 0, true},
        {{250, 380, 60, 60}, {"1"}, false, 3},
        {{90, 490, 60, 60}, {"2"}, false, 4},
        {{250, 490, 60, 60}, {"3"}, false, 5},
        {{334, 366, 40, 120}, {"+", "-"}, true, 10},
        {{185, 480, 30, 100}, {"+", "-"}, true},       // narrow beside the long keys
        {{244, 70, 36, 120}, {"+", "SEEK", ""}, true}, // its "-" worn away, a word across it
    };
    QImage image = BlackRemote();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    std::vector<TExpectedButton> buttons;
    for (const auto& key : keys) {
        // Half the shorter side makes the ends full half circles, so a long key is a pill and a 60
        // by 60 one a circle.
        DrawGreyKey(painter, key.box, std::min(key.box.width(), key.box.height()) / 2);
        const bool upright = key.box.height() > key.box.width();
        // Cuts the key along its longer side into equal parts and gives one of them. It serves the
        // words and the expected ends alike: on the key at y 60, 150 tall, part 1 of 3 starts at
        // 110 for the word, while part 1 of 2 starts at 135 for the lower button. A square key
        // takes the lying branch, which is no matter as it has one part.
        const auto part = [&](size_t k, size_t parts) {
            return upright ? QRectF(key.box.left(), key.box.top() + key.box.height() * k / parts,
                                    key.box.width(), key.box.height() / parts)
                           : QRectF(key.box.left() + key.box.width() * k / parts, key.box.top(),
                                    key.box.width() / parts, key.box.height());
        };
        if (key.highlight) {
            // Light reflected along the lit rim near one end, as a glossy face shows it.
            painter.setPen(Qt::NoPen);
            // Partly see-through, so the grey shows under it: a level of 150 rises to about 212, a
            // patch clearly lighter than the face and yet no sign. It lies near one end only,
            // which makes the key look uneven without making it a rocker.
            painter.setBrush(QColor(255, 255, 255, 150));
            painter.drawEllipse(QRectF(key.box.left() + key.box.width() * 0.1,
                                       key.box.top() + key.box.height() * 0.18,
                                       key.box.width() * 0.14, key.box.height() * 0.16));
        }
        // The highlighted key has no words, so the pen switched off for its highlight is never
        // used for text; the next key sets the pen again.
        for (size_t k = 0; k < key.words.size(); ++k) {
            QFont font = painter.font();
            font.setBold(true);
            // A word on a rocker is set smaller so it fits across a key about 40 pixels wide;
            // signs, and words on the other keys, take 16 pixels.
            font.setPixelSize(std::strlen(key.words[k]) > 1 && key.twoWay ? 11 : 16);
            painter.setFont(font);
            painter.drawText(part(k, key.words.size()), Qt::AlignCenter, key.words[k]);
        }
        // A rocker is expected as two buttons, each half of the key. The one at y 60, 40 wide and
        // 130 tall, gives centres at y 92.5 and 157.5 and two sizes of 40 by 65.
        if (key.twoWay)
            for (size_t end = 0; end < 2; ++end) {
                const char* sign = end == 0 ? key.words.front() : key.words.back();
                // The lying rocker with id 8 gives 8 to its "+" end and 9 to the other. A rocker
                // with id 0 keeps 0 at both ends, without the step of one. Comparing with a
                // std::string compares the characters, where two plain pointers would be compared
                // by address.
                const int32_t id = key.id == 0 ? 0 : key.id + (sign == std::string("+") ? 0 : 1);
                // The last value marks an end whose sign names no key by itself. It is then
                // neither labelled nor an icon, so the score judges its outline but not its text.
                buttons.push_back({part(end, 2).center(), part(end, 2).size(), id, id == 0});
            }
        else
            buttons.push_back({key.box.center(), key.box.size(), key.id});
    }
    // The word naming the lying rocker's keys, printed on the body above it.
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    // From here on the text goes on the black body and not on grey faces, so the dark pen the last
    // key left would not show.
    painter.setPen(QColor(225, 225, 225));
    // The word stands 14 pixels or more above the rocker, whose top is at 270, and close to the
    // middle of its length, so it belongs to both ends and not to the nearer one.
    painter.drawText(QRectF(110, 236, 60, 20), Qt::AlignCenter, "CH");
    // And the word of the last rocker, printed under it.
    painter.drawText(QRectF(324, 490, 60, 20), Qt::AlignCenter, "PR");
    // Drawing must be finished before the trace reads the image.
    painter.end();
    // The pairs are named in different ways on purpose: "+" and "-" joined to the word, and "UP"
    // and "DN" after it. The signs on the rockers have to lead to either form.
    const TTraceResult result = TracePicture(image, {{"OK", 1},
                                                     {"TIME SHIFT", 2},
                                                     {"1", 3},
                                                     {"2", 4},
                                                     {"3", 5},
                                                     {"Vol+", 6},
                                                     {"Vol-", 7},
                                                     {"CH UP", 8},
                                                     {"CH DN", 9},
                                                     {"PR+", 10},
                                                     {"PR-", 11}});
    const TTraceScore s = Score(buttons, result);
    // Eighteen in all: six rockers of two ends and six keys left whole. The exact count catches
    // what the score lets by, such as two outlines over one button, as both hold its centre and so
    // neither is a stray.
    EXPECT_EQ(result.Spots.size(), buttons.size());
    EXPECT_EQ(s.Found, s.Buttons) << ScoreText(s);
    EXPECT_EQ(s.Stray, 0) << ScoreText(s);
    // A rocker left uncut would hold the centres of both its halves and be counted here, while a
    // plain long key cut by mistake raises the number of spots checked above.
    EXPECT_EQ(s.Covering, 0) << ScoreText(s);
    // The rocker with a word in its middle is the volume's, the one lying under a word the
    // channel's, the one over a word the programme's; the one without a word names no pair.
    EXPECT_EQ(s.Matched, s.Labelled) << ScoreText(s);
}

// Words printed on the body close beside the keys, their letters' edges touching the keys'
// rims, stay out of the keys' outlines: a two-way rocker with a word glued to its side is still
// cut at its middle.
TEST(Trace, LeavesWordsPrintedCloseBesideKeysOutOfTheirOutlines) {
    // clang-format off
    const TPictureStyle style = {
        .Name = "red body", .Size = {560, 900}, .Columns = 4, .Rows = 8,
        .Background = QColor(240, 240, 240), .Body = QColor(190, 45, 40), .Faces = {kWhite},
        .Angle = 2, .Gradient = true, .Noise = 9, .Relief = true, .TwoWay = true};
    // clang-format on
    const TDrawnPicture picture = DrawPicture(style);
    // The relief prints words on the body, and the white keys on red give strong edges right
    // beside them. The test is about the outlines, so the match of labels is left to the table's
    // test.
    const TTraceScore s = Score(picture.Buttons, TracePicture(picture.Image, picture.Keys));
    // All of them, not nine in ten: an outline stretched by a word may grow past the size allowed
    // for its button, or fail to be cut, and one such key must be enough to fail.
    EXPECT_EQ(s.Found, s.Buttons) << ScoreText(s);
    EXPECT_EQ(s.Covering, 0) << ScoreText(s);
    // A word pushed out of a key's outline must not come back as a proposal of its own.
    EXPECT_EQ(s.Stray, 0) << ScoreText(s);
}

// A maker's name printed on the body, its letters run together into regions of a small key's
// size, is no key: nothing stray, on a dark body and on a light one.
TEST(Trace, LeavesAMakersNameOnTheBodyOut) {
    // clang-format off
    const TPictureStyle styles[] = {
        {.Name = "dark body", .Size = {400, 640}, .Columns = 4, .Rows = 8,
         .Background = QColor(240, 240, 240), .Body = QColor(45, 45, 50),
         .Faces = {kYellow, kWhite}, .Angle = 1, .Gradient = true, .Noise = 9, .Relief = true,
         .Maker = "SAMSUNG"},
        {.Name = "light body", .Size = {400, 640}, .Columns = 3, .Rows = 6,
         .Background = QColor(240, 240, 240), .Body = QColor(180, 182, 185),
         .Faces = {kBlack, kBlue}, .Angle = -2, .Noise = 9, .Relief = true, .Maker = "SAMSUNG"}};
    // clang-format on
    for (const TPictureStyle& style : styles) {
        const TDrawnPicture picture = DrawPicture(style);
        const TTraceScore s = Score(picture.Buttons, TracePicture(picture.Image, picture.Keys));
        // Checked along with the strays, because a finder that simply dropped more regions would
        // pass the other line while losing keys.
        EXPECT_EQ(s.Found, s.Buttons) << style.Name << ": " << ScoreText(s);
        // The name's letters hold no button's centre, so any outline kept around them is counted
        // here.
        EXPECT_EQ(s.Stray, 0) << style.Name << ": " << ScoreText(s);
    }
}

// Covers pictures with nothing to find: none at all, ones too small or too narrow for a button, an
// even ground, and a remote's bare body. Each must come back with an empty list and without a
// crash.
TEST(Trace, PicturesWithoutButtonsGiveNoOutlines) {
    const auto plain = [](QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(120, 130, 140));
        return image;
    };
    QImage body = plain({300, 400});
    {
        // The painter lives in a block of its own, so drawing is over before the picture is copied
        // into the list below.
        QPainter painter(&body);
        painter.setBrush(QColor(30, 30, 30));
        painter.drawRoundedRect(QRect(20, 20, 260, 360), 30, 30); // a remote without buttons
    }
    // The null image has no size and no pixels. The strips of 1 by 2000 and 2000 by 6 are long one
    // way and tiny the other, which a test of the area alone would let through.
    const QImage pictures[] = {QImage(),         plain({1, 1}),     plain({3, 3}), plain({1, 2000}),
                               plain({2000, 6}), plain({300, 400}), body};
    // A key is given although nothing can match it, so the trace runs with the same kind of input
    // as for a real photo. The size in the message tells which picture failed.
    for (const QImage& picture : pictures)
        EXPECT_TRUE(TracePicture(picture, {{"Power", 1}}).Spots.empty())
            << picture.width() << "x" << picture.height();
}

// Keys carrying only "+" or "-" (or ▲ and ▼), given the pair of keys whose word is printed
// between them; a pair without a word, a lone sign, a sign beside an icon and signs with a key
// between them are given none.
TEST(Trace, NamesKeysOfSignsByTheWordBetweenThem) {
    // Signs with an id here must get that key through the word printed near them. The "CH" pair
    // stands with "-" on the left, so the sign and not the order decides which key an end gets.
    struct {
        QRectF box;
        const char* mark; // "+", "-", a triangle ("play", "up", "down"), or a word
        int32_t id = 0;
    } const keys[] = {
        {{60, 60, 56, 56}, "+", 11},      {{60, 150, 56, 56}, "-", 12}, // "VOL" between
        {{200, 60, 56, 56}, "-", 14},     {{290, 60, 56, 56}, "+", 13}, // "CH" between
        {{200, 200, 56, 56}, "+"},        {{200, 290, 56, 56}, "-"},    // no word
        {{320, 200, 56, 56}, "play"},     {{320, 290, 56, 56}, "-"},    // "FAN" between
        {{60, 420, 56, 56}, "+"},         {{60, 300, 56, 56}, "OK", 1}, // alone
        {{200, 420, 110, 50}, "MENU", 2}, {{60, 520, 50, 50}, "+"},
        {{120, 520, 50, 50}, "TV", 3},    {{180, 520, 50, 50}, "-"},        // a key between them
        {{320, 400, 50, 50}, "up", 19},   {{320, 490, 50, 50}, "down", 20}, // "PR" between
    };
    QImage image = BlackRemote();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setBold(true);
    std::vector<TExpectedButton> buttons;
    for (const auto& key : keys) {
        // The corners are rounded by 12 pixels only, so these are separate squarish keys and none
        // looks like the pill of a two-way rocker.
        DrawGreyKey(painter, key.box, 12);
        const std::string mark = key.mark;
        const QPointF c = key.box.center();
        // Built again for each key, because the corners are measured from that key's centre. The
        // names serve only to pick a shape; they are not printed.
        const std::map<std::string, QPolygonF> triangles = {
            {"play", {c + QPointF(-9, -10), c + QPointF(11, 0), c + QPointF(-9, 10)}},
            {"up", {c + QPointF(-10, 8), c + QPointF(0, -9), c + QPointF(10, 8)}},
            {"down", {c + QPointF(-10, -8), c + QPointF(0, 9), c + QPointF(10, -8)}}};
        if (triangles.contains(mark)) {
            // The key was drawn with a grey brush that is still set, and a triangle filled with it
            // would show as an outline only.
            painter.setBrush(QColor(25, 25, 25));
            painter.drawPolygon(triangles.at(mark));
        } else {
            // A lone sign is drawn larger than a word's letters, as it has few strokes to be read
            // by.
            font.setPixelSize(mark.size() == 1 ? 24 : 14);
            painter.setFont(font);
            painter.drawText(key.box, Qt::AlignCenter, key.mark);
        }
        // Triangles are not counted as signs: the "play" key without an id stays an icon, and a
        // text given to it counts against the trace. A "+" or "-" without an id is left out of
        // that count, so the score would not notice a key wrongly given to one; the loop over the
        // spots' ids at the end of the test does.
        const bool sign = mark == "+" || mark == "-";
        buttons.push_back({key.box.center(), key.box.size(), key.id, sign && key.id == 0});
    }
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(225, 225, 225));
    // The box fills the gap between the two keys exactly, from the bottom of one at 116 to the top
    // of the other at 150, so the word stands centred between them.
    painter.drawText(QRectF(60, 116, 56, 34), Qt::AlignCenter, "VOL");
    painter.drawText(QRectF(256, 60, 34, 56), Qt::AlignCenter, "CH");
    painter.drawText(QRectF(320, 256, 56, 34), Qt::AlignCenter, "FAN");
    // Printed above the "TV" key, whose top is at 520, and between the "+" and the "-" by its
    // place from left to right. It must still not name them, as a key stands in the row between
    // the two.
    painter.drawText(QRectF(120, 486, 50, 22), Qt::AlignCenter, "TV");
    painter.drawText(QRectF(320, 450, 50, 40), Qt::AlignCenter, "PR");
    painter.end();
    // The list also holds pairs that must not be given: TV, FAN and ZOOM. The first two have their
    // word in the picture and signs near it, so a rule too loose about the place would hand them
    // out; no word ZOOM is drawn, so only a guess could give it to the signs without a word.
    const TTraceResult result = TracePicture(image, {{"OK", 1},
                                                     {"MENU", 2},
                                                     {"TV", 3},
                                                     {"TV+", 21},
                                                     {"TV-", 22},
                                                     {"PR UP", 19},
                                                     {"PR DOWN", 20},
                                                     {"VOL+", 11},
                                                     {"VOL-", 12},
                                                     {"CH+", 13},
                                                     {"CH-", 14},
                                                     {"ZOOM+", 15},
                                                     {"ZOOM-", 16},
                                                     {"FAN+", 17},
                                                     {"FAN-", 18}});
    const TTraceScore s = Score(buttons, result);
    EXPECT_EQ(s.Found, s.Buttons) << ScoreText(s);
    EXPECT_EQ(s.Stray, 0) << ScoreText(s);
    // Covers the signs named by a word, the two triangles of "PR" whose keys end in "UP" and
    // "DOWN", and the plain words.
    EXPECT_EQ(s.Matched, s.Labelled) << ScoreText(s);
    // ZOOM, FAN and TV: no pair of keys carries them.
    for (const TSpotData& spot : result.Spots)
        EXPECT_TRUE(spot.ID < 15 || spot.ID == 19 || spot.ID == 20) << spot.ID << " " << spot.Hint;
}

// A page of print gives an outline for nearly every letter; reading them all would take minutes.
TEST(Trace, APageOfPrintIsNotRead) {
    QImage page(1000, 1400, QImage::Format_RGB32);
    page.fill(QColor(250, 250, 250));
    QPainter painter(&page);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The baselines run from 40 to 1304, so all 80 lines lie inside the page, and each has dozens
    // of letters.
    for (int line = 0; line < 80; ++line)
        painter.drawText(QPointF(40, 40 + line * 16),
                         "Power off the remote, 0123456789 (REMOTE), and the quick brown fox");
    painter.end();
    const TTraceResult result = TracePicture(page, {{"Power", 1}});
    // The outlines are still handed back though their texts are not read. The large count also
    // shows that the page really floods the finder; with a few outlines the checks below would
    // prove nothing about the limit.
    EXPECT_GT(result.Spots.size(), 2u * kMaxKeyEntries);
    // The word "Power" begins each line and is the name of the key given, so reading the page
    // would have had something to match.
    EXPECT_EQ(result.Matched, 0);
    // A fatal check, unlike the others, because a failure would otherwise be reported once for
    // each of a great many spots.
    for (const TSpotData& spot : result.Spots)
        ASSERT_TRUE(spot.ID == 0 && spot.Hint.empty());
}

// Feeds texts straight to the matching, with no picture or reader, so the rules for near, doubtful
// and repeated readings can be checked one at a time.
TEST(Trace, MatchesTextsToKeyNamesOnceEach) {
    // The indices differ from the places in the list and from the digits in the names, so "10"
    // must give 30 and "7" must give 12; a mix-up of name, place and index shows at once. Two keys
    // share the name "Enter" to test the order in which they are given out.
    const std::vector<TTraceKey> keys = {
        {"Vol+", 7},   {"Vol-", 8},   {"Power", 1}, {"OK", 5},
        {"10", 30},    {"Zero", 0},   {"Right", 4}, {"\xB5\xE7\xD4\xB4", 9},
        {"Enter", 10}, {"Enter", 11}, {"7", 12},    {"2", 13}};
    // The lists run side by side: an entry of ids, doubtful and confidence belongs to the text at
    // the same place. The last two may be left empty, which stands for sure readings without a
    // known confidence.
    struct {
        std::vector<std::string> texts;
        std::vector<int32_t> ids;
        std::vector<bool> doubtful = {};
        std::vector<int> confidence = {};
    } const cases[] = {
        {{"VOL+", "power", "Ok"}, {7, 1, 5}},
        {{"V ol +", ""}, {7, 0}},
        {{"OK", "OK"}, {5, 0}},                        // no key given twice
        {{"IO", "0K", "10"}, {0, 5, 30}},              // exact first, then the confusable letters
        {{"Zero", "POWERSS"}, {0, 0}},                 // a key of index 0 is never given
        {{"\xB5\xE7\xD4\xB4"}, {9}},                   // GBK text compared byte for byte
        {{"Righ", "Pover", "P0wer"}, {4, 0, 1}},       // a sign away, after the confusable signs
        {{"Vol*", "Vo", "0K!", "Zer0"}, {0, 0, 0, 0}}, // two keys near, too short, index 0
        {{"\xB5\xE7\xD4\xB5"}, {0}},                   // GBK is never near
        {{"pqrs", "ABC", "DEF", "2"}, {12, 0, 0, 13}}, // a keypad's letters name their digit
        // Read with little confidence: a key's own name of three bytes or more, after the sure.
        {{"power", "vol+", "\xB5\xE7\xD4\xB4"}, {1, 7, 9}, {true, true, true}},
        {{"OK", "P0wer", "Rigt"}, {0, 0, 0}, {true, true, true}},
        {{"Power", "Power", "Righ"}, {0, 1, 0}, {true, false, true}},
        // More texts than keys of a name: the surest readings take them, keys of one name in
        // order; without confidences, the first.
        {{"OK", "OK"}, {0, 5}, {}, {64, 97}},
        {{"OK", "OK"}, {5, 0}, {}, {80, 80}},
        {{"0K", "OK"}, {0, 5}, {}, {97, 64}}, // the exact reading before the confusable one
        {{"Enter", "Enter", "Enter"}, {0, 10, 11}, {}, {50, 90, 80}},
        {{"Enter", "Enter"}, {10, 11}, {}, {50, 90}},
    };
    // The whole list is compared, so there must be one id for each text, in the order of the texts
    // and not in the order the keys were taken. For "IO", "0K", "10" the exact "10" takes key 30
    // first, "IO" is left with 0 and "0K" gets 5. "Vol*" gets 0 because it is one sign away from
    // both "Vol+" and "Vol-", and neither may be guessed.
    for (const auto& c : cases)
        EXPECT_EQ(MatchKeys(c.texts, keys, c.doubtful, c.confidence), c.ids) << c.texts.front();
}

} // namespace
} // namespace mm::test
