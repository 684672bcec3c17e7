// Tracing drawn photos and the demo catalogue's pictures: buttons found, few strays, labels
// matched to keys.
#include "TracePictures.h"
#include "platform/Gbk.h"
#include "platform/ui/Jpeg.h"
#include "tools/DemoCatalogue.h"
#include "trace/KeyMatch.h"

#include <QPainter>
#include <QString>
#include <gtest/gtest.h>

namespace mm::test {
namespace {

const QColor kWhite(235, 235, 232), kGrey(150, 152, 155), kBlack(35, 35, 38), kRed(200, 40, 35),
    kGreen(40, 150, 60), kBlue(40, 70, 190), kYellow(225, 200, 40);

// One table of pictures: shapes of every kind on each, colours, bodies and the photo's faults.
// clang-format off
const TPictureStyle kPictures[] = {
    // name, size, columns, rows, background, body, faces, angle, gradient, noise, blur, relief,
    // crosses, labels, keystone, gap, domes, rings, dots, body width, panel rows,
    // gloss, table
    {"light body, grey buttons", {400, 640}, 4, 6, QColor(250, 250, 250), kWhite, {kGrey, kBlack}},
    {"dark body, coloured buttons", {400, 640}, 4, 6, QColor(245, 245, 245), kBlack,
     {kRed, kGreen, kBlue, kYellow, kWhite}},
    {"grey body, light from the left", {400, 640}, 4, 6, QColor(240, 240, 240), kGrey,
     {kWhite, kBlack, kBlue}, 0, true},
    {"dark body, noise and blur", {560, 900}, 4, 6, QColor(220, 220, 225), kBlack,
     {kGrey, kWhite, kRed}, 0, false, true, true},
    {"light body turned 3 degrees", {400, 640}, 4, 6, QColor(60, 60, 60), kWhite,
     {kBlack, kBlue, kGrey}, 3},
    {"light body, shadows, highlights, printed words", {400, 640}, 4, 6, QColor(250, 250, 250),
     QColor(225, 228, 230), {kGrey, kBlack, kBlue}, 0, false, false, false, true},
    {"small remote, grey domes with words, cross-shaped rockers", {360, 600}, 3, 6,
     QColor(240, 240, 240), QColor(45, 45, 50), {kGrey, QColor(170, 172, 175), kWhite}, 1, true,
     true, false, true, true, {"RECORD", "TIME SHIFT", "PLAY", "PAUSE", "STOP", "MUTE", "POWER",
     "MENU", "EPG", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    {"560x900, black keys on a black body, light from the left, words printed beside them",
     {560, 900}, 4, 6, QColor(240, 240, 240), QColor(30, 30, 33),
     {QColor(58, 58, 62), QColor(75, 75, 80)}, 2, true, false, false, true},
    {"560x900, dark body shot at an angle, cross-shaped rockers, light from the left, noise",
     {560, 900}, 4, 6, QColor(240, 240, 240), kBlack, {kGrey, kWhite, kRed}, 1, true, true, false,
     true, true, {}, 0.25},
    {"800x1200, black keys on a black body, noise and blur", {800, 1200}, 4, 8,
     QColor(240, 240, 240), QColor(30, 30, 33), {QColor(58, 58, 62), QColor(75, 75, 80)}, 2, true,
     true, true, true},
    {"560x900, packed keys 6 pixels apart, light body", {560, 900}, 4, 8, QColor(245, 245, 245),
     kWhite, {kGrey, kBlack, kBlue}, 0, false, false, false, false, false, {}, 0, 6},
    {"560x900, packed rubber domes 8 pixels apart, dark body, light from the left",
     {560, 900}, 4, 8, QColor(245, 245, 245), kBlack, {kGrey, kWhite, kRed, kGreen}, 1, true,
     true, false, true, false, {}, 0, 8, true},
    {"560x900, white domes on a white body, shadows, light from the left, noise", {560, 900}, 4, 6, QColor(200, 200, 200), kWhite,
     {QColor(245, 245, 245)}, 0, true, true, false, true, false, {}, 0, 0, true},
    {"1600x2400, white domes on a white body, shadows, light from the left, noise",
     {1600, 2400}, 4, 6, QColor(200, 200, 200), kWhite, {QColor(245, 245, 245)}, 0, true, true,
     false, true, false, {}, 0, 0, true},
    {"560x900, rings of four arrow keys around an ENTER or SET key, light body, shadows",
     {560, 900}, 4, 6, QColor(245, 245, 245), kWhite, {kGrey, kBlack, kBlue}, 1, true, true,
     false, true, false, {}, 0, 0, false, true},
    {"400x640, round keys marked with a red dot, light body", {400, 640}, 4, 6,
     QColor(250, 250, 250), kWhite, {kGrey, kBlack}, 0, false, false, false, false, false, {}, 0,
     0, false, false, true},
    {"800x1200, narrow dark remote, its last two rows on a silver panel", {800, 1200}, 3, 8,
     QColor(245, 245, 245), kBlack, {kGrey, kWhite, kRed, kBlue}, 0, true, true, false, true,
     false, {}, 0, 0, false, false, false, 0.4, 2},
    {"560x900, glossy dark body, a band of reflected light across it, light from the left",
     {560, 900}, 4, 6, QColor(245, 245, 245), kBlack, {kGrey, kWhite, kRed, kBlue}, 1, true,
     true, false, true, false, {}, 0, 0, false, false, false, 0.84, 0, true},
    {"560x900, light remote on a wooden table, turned 4 degrees, light from the left, noise",
     {560, 900}, 4, 6, QColor(245, 245, 245), kWhite, {kGrey, kBlack, kRed, kBlue}, 4, true,
     true, false, true, false, {}, 0, 0, false, false, false, 0.6, 0, false, true},
    {"560x900, air conditioner remote with Chinese labels, light body, light from the left",
     {560, 900}, 3, 5, QColor(245, 245, 245), kWhite, {kGrey, kBlue, kRed}, 0, true, false,
     false, true, false, {"开关", "模式", "风速", "温度+", "温度-", "扫风", "定时", "睡眠", "节能",
     "静音", "灯光", "制冷", "制热", "除湿", "送风"}},
    {"800x1200, 40 buttons, everything", {800, 1200}, 4, 10, QColor(235, 235, 235), kBlack,
     {kGrey, kWhite, kRed, kGreen, kBlue, kYellow}, -2, true, true, true},
};
// clang-format on

void ExpectGoodTrace(const std::string& name, const TTraceScore& s) {
    SCOPED_TRACE(name + ": " + ScoreText(s));
    std::cout << "[ score    ] " << name << ": " << ScoreText(s) << std::endl;
    EXPECT_GE(s.Found * 10, s.Buttons * 9);
    EXPECT_LE(s.Stray * 10, s.Proposals);
    EXPECT_EQ(s.Covering, 0);
    EXPECT_GE(s.Matched * 10, s.Labelled * 8);
    EXPECT_LE(s.IconsRead * 10, s.Icons); // a plain face or an icon is given no text
}

TEST(Trace, FindsAndReadsTheButtonsOfDrawnPhotos) {
    for (const TPictureStyle& style : kPictures) {
        const TDrawnPicture picture = DrawPicture(style);
        const TTraceResult result = TracePicture(picture.Image, picture.Keys);
        ExpectGoodTrace(style.Name, Score(picture.Buttons, result));
        for (const TSpotData& spot : result.Spots) {
            EXPECT_EQ(spot.Enabled, 1);
            EXPECT_EQ(spot.KeyKind, kKeyKindNormal);
            EXPECT_EQ(spot.NormalColor, kDefaultNormalColor);
            EXPECT_EQ(spot.ToggleColor, kDefaultToggleColor);
            EXPECT_LE(spot.Points.size(), 12u);
        }
    }
}

TEST(Trace, FindsTheDemoCataloguesHandMadeOutlines) {
    const TDemoCatalogue catalogue = BuildDemoCatalogue();
    TTraceScore all;
    for (const TDemoModel& model : catalogue.Models) {
        const std::vector<TTraceKey> keys = TraceKeysOf(model.Record);
        std::vector<TExpectedButton> buttons;
        for (const TDemoButton& button : model.Buttons) {
            TSpotData outline;
            outline.Shape = button.Shape;
            outline.Points = button.Points;
            const std::string name = KeyName(button.Label);
            int32_t id = 0;
            for (const TTraceKey& key : keys)
                if (key.Name == name)
                    id = key.KeyIdx;
            buttons.push_back(ButtonOf(outline, id));
        }
        const TTraceResult result = TracePicture(DecodeJpeg(PictureBytes(model.Record)), keys);
        const TTraceScore s = Score(buttons, result);
        const std::string name = Utf8FromGbk(model.Record.ModelType.Str());
        std::cout << "[ score    ] " << name << ": " << ScoreText(s) << std::endl;
        // Each picture: its buttons found, none covered twice. The remote's infrared window
        // is taken for a button on each, and its small labels are read less well than a
        // photo's, so the strays and matches are counted over the catalogue.
        EXPECT_GE(s.Found * 10, s.Buttons * 9) << name;
        EXPECT_EQ(s.Covering, 0) << name;
        all += s;
    }
    std::cout << "[ score    ] the demo catalogue: " << ScoreText(all) << std::endl;
    EXPECT_LE(all.Stray * 10, all.Proposals);
    EXPECT_GE(all.Matched * 10, all.Labelled * 8);
}

TEST(Trace, PicturesWithoutButtonsGiveNoOutlines) {
    const auto plain = [](QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(120, 130, 140));
        return image;
    };
    QImage body = plain({300, 400});
    {
        QPainter painter(&body);
        painter.setBrush(QColor(30, 30, 30));
        painter.drawRoundedRect(QRect(20, 20, 260, 360), 30, 30); // a remote without buttons
    }
    const QImage pictures[] = {QImage(),         plain({1, 1}),     plain({3, 3}), plain({1, 2000}),
                               plain({2000, 6}), plain({300, 400}), body};
    for (const QImage& picture : pictures)
        EXPECT_TRUE(TracePicture(picture, {{"Power", 1}}).Spots.empty())
            << picture.width() << "x" << picture.height();
}

TEST(Trace, MatchesTextsToKeyNamesOnceEach) {
    const std::vector<TTraceKey> keys = {
        {"Vol+", 7}, {"Vol-", 8}, {"Power", 1}, {"OK", 5},
        {"10", 30},  {"Zero", 0}, {"Right", 4}, {"\xB5\xE7\xD4\xB4", 9}};
    struct {
        std::vector<std::string> texts;
        std::vector<int32_t> ids;
        std::vector<bool> doubtful = {};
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
        // Read with little confidence: a key's own name of three bytes or more, after the sure.
        {{"power", "vol+", "\xB5\xE7\xD4\xB4"}, {1, 7, 9}, {true, true, true}},
        {{"OK", "P0wer", "Rigt"}, {0, 0, 0}, {true, true, true}},
        {{"Power", "Power", "Righ"}, {0, 1, 0}, {true, false, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchKeys(c.texts, keys, c.doubtful), c.ids) << c.texts.front();
}

} // namespace
} // namespace mm::test
