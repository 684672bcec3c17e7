// The hot image control and its back-buffer base, offscreen, driven by real mouse events at
// positions on the control.
#include "hotimage/widgets/HotImage.h"
#include "PictureSupport.h"
#include "SpotSupport.h"
#include "TestSupport.h"
#include "hotimage/core/HotMapFile.h"
#include "platform/ui/Jpeg.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace mm {
namespace {

using test::ErrorOf;
using test::MakeSpot;

// Both constants are QRgb values, 0xAARRGGBB. The tints and the initial colour are integers with
// blue in the high byte instead, so they pass through Rgb before they are compared with a pixel.
constexpr QRgb kFace = 0xFFF0F0F0;
constexpr QRgb kParentColor = 0xFF2040C0;

// Red sits in the lowest byte of the argument and blue in the third: 0x00FF8000 becomes red 0,
// green 128, blue 255.
QRgb Rgb(int32_t bgr) {
    return QColorFromBgr(bgr).rgb();
}

// A hot image of 80 x 50 at the top left of a window whose own background is blue, and beside
// it another control.
class HotImage : public testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 120);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(kParentColor));
        window.setPalette(palette);
        // The window is the Qt parent of both child widgets and deletes them with itself, so the
        // raw pointers in the fixture are never deleted here.
        image = new THotImage(&window);
        image->setObjectName("HotImage1");
        // At the window's origin the control's coordinates equal the window's, so one point serves
        // both for a mouse event on the control and for OnScreen.
        image->setGeometry(0, 0, 80, 50);
        neighbour = new QWidget(&window);
        // The neighbour covers x 100 to 149, so a move to (120, 10) in the hot image's coordinates
        // lies over it.
        neighbour->setGeometry(100, 0, 50, 50);
        // The pointer starts off the control, wherever the last test left it.
        QCursor::setPos(window.mapToGlobal(QPoint(190, 110)));
        window.show();
        QApplication::processEvents();
    }

    // A hot map file of the spots, in the binary format.
    std::string MapFile(const std::function<void(THotSpots&)>& fill,
                        const std::string& name = "Model0001.hmt") {
        // The spots are written into the test's own folder. A second call with the same name
        // replaces the file, which lets a test load the same map again from fresh spots.
        THotSpots spots;
        fill(spots);
        const std::string fileName = dir.File(name);
        spots.SaveToFile(fileName);
        return fileName;
    }

    // Four spots on the 40 x 30 picture: 0 and 2 share ID 5, 1 is the shift key, 3 is of kind
    // Other, and a disabled spot 4 overlaps nothing.
    static void FourSpots(THotSpots& spots) {
        // Add hands back the stored spot, so a key kind or the enabled flag can be set on it in
        // the same statement.
        spots.Add(MakeSpot(TSpotShape::Rectangle, {{2, 2}, {10, 10}}, 5));
        spots.Add(MakeSpot(TSpotShape::Rectangle, {{12, 2}, {20, 10}}, 9))->KeyKind = kKeyKindShift;
        spots.Add(MakeSpot(TSpotShape::Ellipse, {{22, 2}, {30, 10}}, 5));
        spots.Add(MakeSpot(TSpotShape::Rectangle, {{2, 14}, {10, 22}}, 7))->KeyKind = kKeyKindOther;
        spots.Add(MakeSpot(TSpotShape::Rectangle, {{12, 14}, {20, 22}}, 8))->Enabled = false;
    }

    // Goes through the whole sequence: decode the picture, read the map, hand over the spots with
    // the file's name, then render. The picture bytes may be damaged and the map file may be
    // absent; the tests for those cases use this same path.
    void Load(const std::vector<uint8_t>& picture, const std::string& mapFile) {
        TMemoryStream stream(picture);
        stream.SetPosition(stream.Size()); // the control reads from the start whatever
        image->LoadPicture(stream);
        THotMapFile file;
        file.Load(mapFile);
        image->ShowHotMap(file.Spots(), mapFile);
        // Rendering comes last so that the buffer holds both the new picture and the new spots.
        image->RenderBuffer();
    }

    void LoadFourSpots() { Load(jpeg, MapFile(FourSpots)); }

    // The picture as the control decoded it, at the buffer's size on the button face, with
    // the given spots tinted.
    QImage Expected(const std::vector<std::pair<int, int32_t>>& tints) const {
        // The image has the control's size, not the picture's. With a 40 x 30 picture on an 80 x
        // 50 control, everything from x = 40 or y = 30 onwards stays in the face colour.
        QImage expected(image->size(), QImage::Format_RGB32);
        expected.fill(kFace);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                expected.setPixel(x, y, picture.pixel(x, y));
        // A tinted pixel is the picture's pixel ANDed with the tint, channel by channel:
        // 0xFF80C0F0 under 0xFF00FF00 gives 0xFF00C000. The source is the picture and not the
        // image built so far, so where two listed spots overlap, the later entry replaces the
        // earlier one instead of darkening it further.
        for (const auto& [index, tint] : tints) {
            // The index refers to the list the control holds at this moment, so a test calls
            // Expected after its load or edit, not before.
            const TSpot& spot = *image->HotSpots().Items(index);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (spot.Contains({x, y}))
                        expected.setPixel(x, y, picture.pixel(x, y) & Rgb(tint));
        }
        return expected;
    }

    // What the screen shows of the window at a point.
    QRgb OnScreen(QPoint at) { return window.grab().toImage().pixel(at); }

    // The move comes first so that the control sees the pointer arrive before the press. The click
    // includes the release, so a test that needs the button held uses mousePress instead.
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseMove(image, at);
        QTest::mouseClick(image, button, Qt::NoModifier, at);
    }
    Qt::CursorShape Cursor() const { return image->cursor().shape(); }

    test::TempDir dir;
    QWidget window;
    THotImage* image = nullptr;
    QWidget* neighbour = nullptr;
    // The encoded bytes are declared before the decoded picture because members are initialised in
    // declaration order and the next one reads this one.
    const std::vector<uint8_t> jpeg = test::JpegOf(test::TestPicture(40, 30));
    // JPEG is lossy, so the expected pixels come from decoding the same bytes and not from the
    // picture that was encoded. Exact comparison of whole images depends on that.
    const QImage picture = THotImageRenderer::PictureBitmapOf(DecodeJpeg(jpeg.data(), jpeg.size()));
};

TEST_F(HotImage, StartsEmptyAndInvalid) {
    // This one is a separate control without a parent, which has received no mouse event at all.
    EXPECT_EQ(THotImage().LastHitPos(), QPoint(0, 0));
    EXPECT_TRUE(image->AutoFlip());
    EXPECT_EQ(image->InitColor(), 0);
    EXPECT_FALSE(image->BufferValid());
    // The selection is 0 even while the list is empty, so it can't be taken as a valid index
    // without looking at Count. It is also why the first map loaded shows spot 0 tinted without a
    // click.
    EXPECT_EQ(image->SelectedIndex(), 0);
    EXPECT_FALSE(image->ShiftOn());
    // Here -1 stands for a list without a shift key.
    EXPECT_EQ(image->ShiftIndex(), -1);
    EXPECT_FALSE(image->Pressed());
    EXPECT_EQ(image->HotSpot(), nullptr);
    EXPECT_EQ(image->TrackedSpot(), nullptr);
    EXPECT_FALSE(image->Stretch());
    EXPECT_EQ(image->FileName(), "");
    EXPECT_EQ(image->HotSpots().Count(), 0);
    EXPECT_NE(image->HotSpots().Image(), nullptr);
    EXPECT_EQ(image->HotCursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
    EXPECT_EQ(image->BackBuffer().size(), QSize(80, 50));
    EXPECT_EQ(OnScreen({10, 10}), kParentColor); // nothing of its own is shown
}

TEST_F(HotImage, TheFirstMapLoadedTintsSpotZeroAndItsPartner) {
    LoadFourSpots();
    EXPECT_TRUE(image->BufferValid());
    EXPECT_EQ(image->Picture().size(), QSize(40, 30));
    EXPECT_EQ(image->ShiftIndex(), 1);
    EXPECT_EQ(image->FileName(), dir.File("Model0001.hmt"));
    EXPECT_EQ(image->HotSpots().Count(), 5);
    // Spot 2 is tinted although only spot 0 is selected, because both carry ID 5.
    const QImage expected = Expected({{0, kDefaultNormalColor}, {2, kDefaultNormalColor}});
    EXPECT_TRUE(image->BackBuffer() == expected);
    // The grab may come in another pixel format, and QImage comparison fails when the formats
    // differ, so it is converted to the format of the expected image first.
    EXPECT_TRUE(window.grab().toImage().copy(0, 0, 80, 50).convertToFormat(QImage::Format_RGB32) ==
                expected); // one copy reaches the screen
}

TEST_F(HotImage, ALoadResetsTheLayerAndKeepsTheSelection) {
    LoadFourSpots();
    image->SetSelectedIndex(2);
    image->SetShiftOn(true);
    image->SetCheckMarks(true);
    // The map file is written anew from spots without check marks, so the marks set above can
    // survive only if the control carried them over. The index 2 survives because the control
    // keeps it.
    LoadFourSpots();
    EXPECT_FALSE(image->ShiftOn());
    EXPECT_EQ(image->SelectedIndex(), 2);
    for (int i = 0; i < image->HotSpots().Count(); ++i)
        EXPECT_EQ(image->HotSpots().Items(i)->CheckMarks, (std::array<bool, 2>{false, false}));
}

TEST_F(HotImage, APictureThatDoesNotDecodeLeavesTheControlInvalidAndUnseen) {
    // The last entry is a good JPEG whose header claims 60000 x 60000, which is 3.6 thousand
    // million pixels, or about 14 GB at four bytes each.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> pictures = {
        {"garbage", {'n', 'o', ' ', 'j', 'p', 'e', 'g'}},
        {"nothing", {}},
        {"cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
        {"60000 x 60000", test::WithClaimedSize(jpeg, 60000, 60000)},
    };
    for (const auto& [name, bytes] : pictures) {
        // A good load precedes each bad one, so that the loss of validity is seen to come from
        // that picture and not from the one before it.
        LoadFourSpots();
        ASSERT_TRUE(image->BufferValid());
        Load(bytes, dir.File("Model0001.hmt"));
        EXPECT_FALSE(image->BufferValid()) << name;
        EXPECT_EQ(image->Picture().size(), QSize(40, 30)) << name; // kept, unseen
        EXPECT_EQ(image->HotSpots().Count(), 5) << name;           // the map is read all the same
        // Load has rendered once already; rendering again does not bring the old picture back into
        // view.
        image->RenderBuffer();
        EXPECT_EQ(OnScreen({10, 10}), kParentColor) << name;
    }
}

TEST_F(HotImage, AMissingMapShowsThePictureWithoutSpotsAndTheCursorNeverChanges) {
    Load(jpeg, dir.File("Model0002.hmt"));
    EXPECT_TRUE(image->BufferValid());
    EXPECT_EQ(image->HotSpots().Count(), 0);
    EXPECT_TRUE(image->BackBuffer() == Expected({}));
    // The twelve points run from (0, 0) to (77, 38), first over the picture and then beside it.
    for (int x = 0; x < 80; x += 7) {
        QTest::mouseMove(image, {x, x / 2});
        EXPECT_EQ(Cursor(), Qt::ArrowCursor);
    }
    EXPECT_FALSE(FileExists(dir.File("Model0002.hmt")));
}

TEST_F(HotImage, TheHandCursorShowsOnlyOverEnabledSpots) {
    LoadFourSpots();
    struct Case {
        QPoint at;
        Qt::CursorShape cursor;
    };
    // The points are in control coordinates, which equal picture coordinates while nothing is
    // stretched. (1, 1) lies one pixel outside spot 0, and (22, 2) lies in the bounds of spot 2
    // but outside its curve.
    const Case cases[] = {
        {{5, 5}, Qt::PointingHandCursor},  {{1, 1}, Qt::ArrowCursor},
        {{15, 5}, Qt::PointingHandCursor}, {{26, 6}, Qt::PointingHandCursor},
        {{22, 2}, Qt::ArrowCursor},        // the ellipse's corner
        {{5, 18}, Qt::PointingHandCursor}, // kind Other is hot all the same
        {{15, 18}, Qt::ArrowCursor},       // disabled
        {{60, 40}, Qt::ArrowCursor},       // beside the picture
    };
    for (const Case& c : cases) {
        QTest::mouseMove(image, c.at);
        EXPECT_EQ(Cursor(), c.cursor) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(HotImage, AClickSelectsAndTintsTheSpotAndItsPartner) {
    LoadFourSpots();
    // The buffer looks the same as after the load, since spots 0 and 2 are tinted together
    // whichever is selected. Only the index tells that the click was taken.
    Click({25, 6});
    EXPECT_EQ(image->SelectedIndex(), 2);
    EXPECT_TRUE(image->BackBuffer() ==
                Expected({{2, kDefaultNormalColor}, {0, kDefaultNormalColor}}));
    const QImage before = image->BackBuffer();
    const std::vector<std::pair<const char*, QPoint>> nothing = {{"kind Other", {5, 18}},
                                                                 {"disabled", {15, 18}},
                                                                 {"outside every spot", {35, 25}},
                                                                 {"beside the picture", {60, 40}}};
    for (const auto& [name, at] : nothing) {
        Click(at);
        EXPECT_EQ(image->SelectedIndex(), 2) << name;
        EXPECT_FALSE(image->ShiftOn()) << name;
        EXPECT_TRUE(image->BackBuffer() == before) << name;
    }
    // The point is on an enabled spot, so the button alone makes the difference: the selection
    // stays at 2 instead of going to 0.
    Click({5, 5}, Qt::RightButton);
    EXPECT_EQ(image->SelectedIndex(), 2);
    EXPECT_FALSE(image->Pressed());
}

TEST_F(HotImage, TheShiftKeyClickedTwiceReturnsToTheNormalLayer) {
    LoadFourSpots();
    const QImage normal = image->BackBuffer();
    Click({15, 5});
    EXPECT_TRUE(image->ShiftOn());
    // The shift key is not selected by its click; it switches the layer and leaves the selection
    // where it was.
    EXPECT_EQ(image->SelectedIndex(), 0);
    // On the shift layer the selected spot and its partner take the toggle colour, while the shift
    // key has a tint of its own.
    EXPECT_TRUE(image->BackBuffer() ==
                Expected({{0, kDefaultToggleColor}, {2, kDefaultToggleColor}, {1, kShiftKeyTint}}));
    EXPECT_EQ(OnScreen({15, 5}), picture.pixel(15, 5) & Rgb(kShiftKeyTint));
    Click({16, 5});
    EXPECT_FALSE(image->ShiftOn());
    EXPECT_TRUE(image->BackBuffer() == normal);
}

TEST_F(HotImage, TheTrackedSpotStaysHotOverAnOverlapWhileTheButtonIsHeld) {
    Load(jpeg, MapFile([](THotSpots& spots) {
             // The two spots overlap for x from 10 to 20. Without a held button the one earlier in
             // the list wins there.
             spots.Add(MakeSpot(TSpotShape::Rectangle, {{0, 0}, {20, 20}}, 1));
             spots.Add(MakeSpot(TSpotShape::Rectangle, {{10, 0}, {30, 20}}, 2));
         }));
    const TSpot* first = image->HotSpots().Items(0);
    const TSpot* later = image->HotSpots().Items(1);
    QTest::mouseMove(image, {25, 5});
    // The press is at x = 25, where only the later spot lies, so that spot becomes the tracked
    // one.
    QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, {25, 5});
    EXPECT_TRUE(image->Pressed());
    EXPECT_EQ(image->SelectedIndex(), 1);
    QTest::mouseMove(image, {15, 5});
    // (15, 5) belongs to both spots. The tracked one is preferred while the button is down,
    // although the other comes first in the list.
    EXPECT_EQ(image->HotSpot(), later);
    QTest::mouseMove(image, {5, 5});
    // Being tracked gives preference only where the spot contains the point; at x = 5 the first
    // spot is hot.
    EXPECT_EQ(image->HotSpot(), first);
    QTest::mouseMove(image, {16, 6});
    EXPECT_EQ(image->HotSpot(), later);
    QTest::mouseMove(image, {120, 10}); // over the neighbour, the button still held
    EXPECT_EQ(image->HotSpot(), nullptr);
    // Leaving the control clears the hot spot but not the tracked one, so the preference is still
    // in force when the pointer returns.
    EXPECT_EQ(image->TrackedSpot(), later);
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
    QTest::mouseMove(image, {17, 6});
    QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, {17, 6});
    EXPECT_FALSE(image->Pressed());
    // The release does not forget the tracked spot. It only ends its preference, as the next move
    // shows.
    EXPECT_EQ(image->TrackedSpot(), later);
    QTest::mouseMove(image, {18, 6});
    EXPECT_EQ(image->HotSpot(), first); // the button is up: the earlier spot wins again
}

TEST_F(HotImage, ASpotThatLeavesTheListIsForgottenWithItsCursor) {
    LoadFourSpots();
    QTest::mouseMove(image, {5, 5});
    QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, {5, 5});
    ASSERT_EQ(Cursor(), Qt::PointingHandCursor);
    THotSpots rest;
    rest.Assign(image->HotSpots());
    rest.Delete(0);
    // The new list lacks the spot that is both hot and tracked, and the button is still down. Both
    // references go to null at once, without a mouse event.
    image->SetHotSpots(rest);
    EXPECT_EQ(image->HotSpot(), nullptr);
    EXPECT_EQ(image->TrackedSpot(), nullptr);
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
    // This release arrives with no tracked spot left.
    QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, {5, 5});
}

TEST_F(HotImage, CheckMarksGoOnAndOffWithEveryRepaint) {
    LoadFourSpots();
    const QImage plain = image->BackBuffer();
    image->SetCheckMarks(true);
    for (int i = 0; i < image->HotSpots().Count(); ++i)
        EXPECT_EQ(image->HotSpots().Items(i)->CheckMarks, (std::array<bool, 2>{true, true}));
    // The tick's lowest point on spot 0, magenta; none on the shift key.
    EXPECT_EQ(image->BackBuffer().pixel(6, 9), Rgb(kCheckMarkColor));
    // The same place on spot 1, ten pixels to the right. Its two flags are set like the others',
    // but no tick is drawn on the shift key.
    EXPECT_NE(image->BackBuffer().pixel(16, 9), Rgb(kCheckMarkColor));
    image->SetShiftOn(true);
    EXPECT_EQ(image->BackBuffer().pixel(6, 9), Rgb(kShiftCheckMarkColor));
    image->SetShiftOn(false);
    const QImage marked = image->BackBuffer();
    // Clearing changes only the flags, so the ticks stay in the buffer until something renders it.
    // SetCheckMarks renders by itself.
    image->ClearCheckMarks(); // without a repaint
    EXPECT_TRUE(image->BackBuffer() == marked);
    image->SetCheckMarks(false);
    EXPECT_TRUE(image->BackBuffer() == plain);
}

TEST_F(HotImage, AResizeRendersTheBufferAtTheNewSize) {
    LoadFourSpots();
    QSignalSpy resized(image, &TBackBufferBox::Resized);
    // No RenderBuffer follows here: the control renders in answer to the resize and reports it
    // once.
    image->resize(90, 60);
    EXPECT_EQ(resized.count(), 1);
    EXPECT_EQ(image->BackBuffer().size(), QSize(90, 60));
    EXPECT_TRUE(image->BackBuffer() ==
                Expected({{0, kDefaultNormalColor}, {2, kDefaultNormalColor}}));
}

TEST_F(HotImage, StretchingMapsClientPointsOntoThePicture) {
    LoadFourSpots(); // 40 x 30 on a control of 80 x 50
    EXPECT_EQ(image->GetDisplayRect(), (TRect{0, 0, 40, 30}));
    EXPECT_EQ(image->SpotAtClient(2, 2), image->HotSpots().Items(0));
    const QImage shown = image->BackBuffer();
    image->SetStretch(true);
    EXPECT_TRUE(image->BackBuffer() == shown); // stored, not painted
    EXPECT_EQ(image->GetDisplayRect(), (TRect{0, 0, 80, 50}));
    // The mapping gives factors of 80/40 = 2 across and 50/30, about 1.67, down, so the picture's
    // proportions are not kept.
    const TSpotMapping m = image->GetMapping();
    EXPECT_EQ(m.SrcWidth, 40);
    EXPECT_EQ(m.SrcHeight, 30);
    EXPECT_EQ(m.DstWidth, 80);
    EXPECT_EQ(m.DstHeight, 50);
    EXPECT_EQ(image->SpotAtClient(2, 2), nullptr);                      // picture (1, 1)
    EXPECT_EQ(image->SpotAtClient(10, 10), image->HotSpots().Items(0)); // picture (5, 6)
    // A QRect made of two points includes both. Across, 2 to 10 becomes 4 to 20 with 19 as the
    // last column; down, it becomes about 3.3 to 16.7, which gives rows 3 to 16.
    EXPECT_EQ(image->MappedRegion(*image->HotSpots().Items(0)).boundingRect(),
              QRect(QPoint(4, 3), QPoint(19, 16)));
    QTest::mouseMove(image, {30, 8}); // picture (15, 5): the shift key
    EXPECT_EQ(image->HotSpot(), image->HotSpots().Items(1));
}

// The box as the control drawn on it sees it: saying when the buffer is valid is the control's.
class TValidatedBox : public TBackBufferBox {
public:
    using TBackBufferBox::SetBufferValid;
    using TBackBufferBox::TBackBufferBox;
};

TEST_F(HotImage, TheBackBufferIsResetWithItsInitialColour) {
    // The box takes the same place, and the image would otherwise be a second child there.
    image->hide();
    auto* box = new TValidatedBox(&window);
    box->setGeometry(image->geometry());
    box->show();
    box->SetInitColor(0x00FF8000); // blue 255, green 128
    box->ResetBuffer();
    EXPECT_EQ(box->BackBuffer().pixel(3, 3), qRgb(0, 0x80, 0xFF));
    EXPECT_EQ(box->BackBuffer().size(), box->size());
    // The request is also not remembered: once the buffer is made valid below, the next paint
    // still copies nothing.
    box->Flip(); // invalid: nothing reaches the screen
    EXPECT_EQ(OnScreen({3, 3}), kParentColor);
    box->SetBufferValid(true);
    EXPECT_EQ(OnScreen({3, 3}), kParentColor); // a paint alone does not copy
    box->Flip();                               // one copy at the next paint, even without AutoFlip
    EXPECT_EQ(OnScreen({3, 3}), qRgb(0, 0x80, 0xFF));
    box->SetAutoFlip(true);
    EXPECT_EQ(OnScreen({3, 3}), qRgb(0, 0x80, 0xFF));
}

// An edit confirmed: the spots change, the selection, the shift key and the picture shown stay
// until the next render, which shows the edited spots.
TEST_F(HotImage, EditedSpotsShowAtTheNextRender) {
    LoadFourSpots();
    image->SetSelectedIndex(2);
    const QImage buffer = image->BackBuffer();
    THotSpots edited;
    edited.Assign(image->HotSpots());
    // The last spot is removed, so the indices of the others, including the selected 2 and the
    // shift key's 1, keep their meaning.
    edited.Delete(4);
    edited.Items(0)->ID = 6; // no longer the selected spot's partner
    image->SetHotSpots(edited);
    EXPECT_EQ(image->HotSpots().Count(), 4);
    EXPECT_TRUE(SameSpots(image->HotSpots(), edited));
    EXPECT_EQ(image->SelectedIndex(), 2);
    EXPECT_EQ(image->ShiftIndex(), 1);
    EXPECT_EQ(image->FileName(), dir.File("Model0001.hmt"));
    EXPECT_TRUE(image->BackBuffer() == buffer);
    image->RenderBuffer();
    // Spot 0 now has ID 6 while spot 2 still has 5, so the tint falls on spot 2 alone.
    EXPECT_TRUE(image->BackBuffer() == Expected({{2, kDefaultNormalColor}}));
}

} // namespace
} // namespace mm
