// Tracing an 800 x 1200 photo of a remote with 40 buttons, OCR included: the whole trace and
// the finding of the outlines alone, each the median of 5 runs, with the trace's score. The
// aim is absolute (under 2 s), so no reference program is timed.
//
// "bench_trace DIR" scores the trace on a catalogue instead: DIR holds "data/model.RMF" and
// the models' own outline files; every model with a picture and outlines drawn by hand is
// traced and its proposals scored against those outlines, photo by photo. An outline's ID is
// the key printed on its button (give an icon's outline ID 0 to leave it out of the matches); an
// outline drawn again over the same button (its SHIFT key) counts once.
//
// "bench_trace --random FIRST COUNT" scores the trace on COUNT remotes drawn with the drawing's
// options mixed at random, seeded FIRST, FIRST + 1...: one line per remote, its options and
// score, and the sum. The same seed draws the same remote.
#include "BenchSupport.h"
#include "hotimage/core/HotMapFile.h"
#include "hotimage/core/HotMapFormats.h"
#include "model/ModelFile.h"
#include "platform/Gbk.h"
#include "platform/ui/Jpeg.h"
#include "trace/ButtonFinder.h"
#include "trace/KeyMatch.h"
#include "trace/TracePictures.h" // tests/trace

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>

using namespace mm;

namespace {

// The benchmark's remote drawn at `size`, traced `runs` times: the median of the whole trace
// and of finding the outlines alone, and the score.
void TimeDrawnPicture(QSize size, int runs, const char* aim) {
    const test::TDrawnPicture picture =
        test::DrawPicture({.Name = "40 buttons",
                           .Size = size,
                           .Columns = 4,
                           .Rows = 10,
                           .Background = QColor(235, 235, 235),
                           .Body = test::kBlack,
                           .Faces = {test::kGrey, test::kWhite, test::kRed, test::kBlue},
                           .Angle = -2,
                           .Gradient = true,
                           .Noise = 9,
                           .Blur = true});
    std::vector<double> whole, finding;
    TTraceResult result;
    for (int run = 0; run < runs; ++run) {
        whole.push_back(
            bench::Seconds([&] { result = TracePicture(picture.Image, picture.Keys); }));
        finding.push_back(bench::Seconds([&] { (void)FindButtons(picture.Image); }));
    }
    std::printf("trace of %dx%d with 40 buttons: %.0f ms%s, of which finding the outlines %.0f "
                "ms\n%s\n",
                size.width(), size.height(), bench::Median(whole) * 1000, aim,
                bench::Median(finding) * 1000,
                test::ScoreText(test::Score(picture.Buttons, result)).c_str());
}

int DrawnPicture() {
    TimeDrawnPicture({800, 1200}, 5, " (aim < 2000 ms)");
    // A phone camera's photo: its faces are read shrunk, not at their full size.
    TimeDrawnPicture({4000, 6000}, 3, "");
    return 0;
}

// A remote with the drawing's options mixed at random: sizes, colours, slant, light, noise,
// blur, key shapes and labels as photos of small remotes vary. `name` keeps the style's name.
test::TPictureStyle RandomStyle(int seed, std::string& name) {
    using test::kBlack, test::kGrey, test::kWhite;
    const QColor bodies[] = {kWhite,
                             kBlack,
                             kGrey,
                             QColor(190, 45, 40),
                             QColor(30, 50, 120),
                             QColor(180, 182, 185),
                             QColor(45, 45, 50)};
    const QColor faces[] = {kWhite,
                            kGrey,
                            kBlack,
                            test::kRed,
                            test::kGreen,
                            test::kBlue,
                            test::kYellow,
                            QColor(170, 172, 175),
                            QColor(75, 75, 80)};
    const QSize sizes[] = {{400, 640}, {560, 900}, {800, 1200}, {300, 560}, {900, 900}};
    std::mt19937 random{unsigned(seed)};
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto chance = [&](int percent) { return pick(100) < percent; };
    test::TPictureStyle s{};
    s.Size = sizes[pick(5)];
    s.Columns = 3 + pick(2);
    s.Rows = 5 + pick(4);
    s.Background =
        chance(70) ? QColor(240, 240, 240) : QColor(60 + pick(150), 60 + pick(150), 60 + pick(150));
    s.Body = bodies[pick(7)];
    const int faceCount = 1 + pick(3);
    for (int i = 0; i < faceCount; ++i) {
        QColor face = faces[pick(9)];
        // A face too close to the body in colour is no key anyone could see.
        if (std::abs(face.lightness() - s.Body.lightness()) +
                std::abs(face.hue() - s.Body.hue()) / 4 <
            25)
            face = s.Body.lightness() > 128 ? kBlack : kWhite;
        s.Faces.push_back(face);
    }
    s.Angle = chance(20) ? pick(360) : pick(7) - 3;
    s.Gradient = chance(60);
    s.Noise = chance(50) ? 9 : chance(30) ? 18 : 0;
    s.Blur = chance(25);
    s.Relief = chance(60);
    const int arrows = pick(6);
    s.Crosses = arrows == 1;
    s.Rings = arrows == 2;
    s.TwoWay = arrows == 3;
    s.Keystone = chance(15) ? 0.15 : 0;
    s.Gap = chance(20) ? 8 : 0;
    s.Domes = chance(25);
    s.KeypadLetters = chance(10);
    s.Icons = chance(10);
    s.BodyWidth = chance(20) ? 0.5 : 0.84;
    s.Gloss = chance(10);
    s.Table = chance(10);
    s.Scale = chance(15) ? 0.6 : 1;
    s.JpegQuality = chance(20) ? 50 : 85;
    s.Frames = chance(10);
    s.LabelSize = chance(25) ? 0.7 : 1;
    s.ThinLabels = chance(25);
    // Packed keys leave no room on the body for words.
    if (chance(10) && s.Gap == 0)
        s.Words = pick(2) == 0 ? test::TWordPlace::Over : test::TWordPlace::Under;
    s.ColourKeys = chance(15);
    s.ColouredInk = chance(15);
    const auto rgb = [](const QColor& c) {
        return "(" + std::to_string(c.red()) + "," + std::to_string(c.green()) + "," +
               std::to_string(c.blue()) + ")";
    };
    name = "seed " + std::to_string(seed) + " " + std::to_string(s.Size.width()) + "x" +
           std::to_string(s.Size.height()) + " " + std::to_string(s.Columns) + "x" +
           std::to_string(s.Rows) + " keys, ground " + rgb(s.Background) + ", body " + rgb(s.Body) +
           ", faces";
    for (const QColor& face : s.Faces)
        name += " " + rgb(face);
    name += ", turned " + std::to_string(int(s.Angle)) + (s.Gradient ? ", gradient" : "") +
            (s.Noise ? ", noise " + std::to_string(s.Noise) : "") + (s.Blur ? ", blur" : "") +
            (s.Relief ? ", relief" : "") + (s.Crosses ? ", crosses" : "") +
            (s.Rings ? ", rings" : "") + (s.TwoWay ? ", rockers" : "") +
            (s.Keystone > 0 ? ", keystone" : "") + (s.Gap ? ", packed" : "") +
            (s.Domes ? ", domes" : "") + (s.KeypadLetters ? ", keypad letters" : "") +
            (s.Icons ? ", icons" : "") + (s.BodyWidth < 0.8 ? ", narrow" : "") +
            (s.Gloss ? ", gloss" : "") + (s.Table ? ", table" : "") +
            (s.Scale < 1 ? ", small" : "") + ", JPEG " + std::to_string(s.JpegQuality) +
            (s.Frames ? ", frames" : "") + (s.LabelSize < 1 ? ", small labels" : "") +
            (s.ThinLabels ? ", thin labels" : "") + (s.ColourKeys ? ", colour keys" : "") +
            (s.ColouredInk ? ", labels in colour" : "") +
            (s.Words == test::TWordPlace::Over    ? ", words over the keys"
             : s.Words == test::TWordPlace::Under ? ", words under the keys"
                                                  : "");
    s.Name = name.c_str();
    return s;
}

int RandomPictures(int first, int count) {
    test::TTraceScore all;
    for (int seed = first; seed < first + count; ++seed) {
        std::string name;
        const test::TDrawnPicture picture = test::DrawPicture(RandomStyle(seed, name));
        const test::TTraceScore score =
            test::Score(picture.Buttons, TracePicture(picture.Image, picture.Keys));
        std::printf("%s: %s\n", name.c_str(), test::ScoreText(score).c_str());
        all += score;
    }
    std::printf("%d pictures: %s\n", count, test::ScoreText(all).c_str());
    return 0;
}

int Catalogue(std::string dir) {
    if (!dir.ends_with('/'))
        dir += '/';
    TMyModelRecords models;
    if (!LoadModelFile(ModelDatabasePath(dir), models).Read) {
        std::fprintf(stderr, "%s: no catalogue to read\n", ModelDatabasePath(dir).c_str());
        return 1;
    }
    test::TTraceScore all;
    int photos = 0;
    for (const TMyModelRecord& model : models) {
        const QImage picture = DecodeJpeg(PictureBytes(model));
        THotMapFile outlines;
        outlines.Load(ModelHotMapPath(dir, model.ModelID));
        if (picture.isNull() || outlines.Spots().Count() == 0)
            continue;
        std::vector<test::TExpectedButton> buttons;
        for (int i = 0; i < outlines.Spots().Count(); ++i) {
            const TSpotData outline = outlines.Spots().Items(i)->Data();
            const test::TExpectedButton button = test::ButtonOf(outline, outline.ID);
            // The same button drawn again for its SHIFT key is one button on the photo.
            if (std::none_of(buttons.begin(), buttons.end(), [&](const auto& earlier) {
                    return earlier.Centre == button.Centre && earlier.Size == button.Size;
                }))
                buttons.push_back(button);
        }
        const test::TTraceScore score =
            test::Score(buttons, TracePicture(picture, TraceKeysOf(model)));
        std::printf("%04X %s: %s\n", model.ModelID, Utf8FromGbk(model.ModelType.Str()).c_str(),
                    test::ScoreText(score).c_str());
        all += score;
        ++photos;
    }
    std::printf("%d pictures: %s\n", photos, test::ScoreText(all).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        if (argc == 4 && std::string(argv[1]) == "--random")
            return RandomPictures(std::atoi(argv[2]), std::atoi(argv[3]));
        return argc == 2 ? Catalogue(argv[1]) : DrawnPicture();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
