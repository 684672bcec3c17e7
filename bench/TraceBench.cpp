// Tracing an 800 x 1200 photo of a remote with 40 buttons, OCR included: the whole trace and
// the finding of the outlines alone, each the median of 5 runs, with the trace's score. The
// aim is absolute (under 2 s), so no reference program is timed.
//
// "bench_trace DIR" scores the trace on a catalogue instead: DIR holds "data/model.RMF" and
// the models' own outline files; every model with a picture and outlines drawn by hand is
// traced and its proposals scored against those outlines, photo by photo. An outline's ID is
// the key printed on its button (give an icon's outline ID 0 to leave it out of the matches); an
// outline drawn again over the same button (its SHIFT key) counts once.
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
#include <exception>

using namespace mm;

namespace {

int DrawnPicture() {
    const test::TDrawnPicture picture =
        test::DrawPicture({.Name = "800x1200, 40 buttons",
                           .Size = {800, 1200},
                           .Columns = 4,
                           .Rows = 10,
                           .Background = QColor(235, 235, 235),
                           .Body = QColor(35, 35, 38),
                           .Faces = {QColor(150, 152, 155), QColor(235, 235, 232),
                                     QColor(200, 40, 35), QColor(40, 70, 190)},
                           .Angle = -2,
                           .Gradient = true,
                           .Noise = 9,
                           .Blur = true});
    std::vector<double> whole, finding;
    TTraceResult result;
    for (int run = 0; run < 5; ++run) {
        whole.push_back(
            bench::Seconds([&] { result = TracePicture(picture.Image, picture.Keys); }));
        finding.push_back(bench::Seconds([&] { (void)FindButtons(picture.Image); }));
    }
    std::printf("trace of 800x1200 with 40 buttons: %.0f ms (aim < 2000 ms), of which finding "
                "the outlines %.0f ms\n%s\n",
                bench::Median(whole) * 1000, bench::Median(finding) * 1000,
                test::ScoreText(test::Score(picture.Buttons, result)).c_str());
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
        return argc == 2 ? Catalogue(argv[1]) : DrawnPicture();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
