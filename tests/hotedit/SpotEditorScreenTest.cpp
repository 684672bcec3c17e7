// The spot editor's picture as the screen shows it while the pointer moves in drawing mode: the
// window repaints only the pixels the band changed and the read-out's few, yet what it shows is
// the canvas with the band where the pointer is, and the picture as it was once drawing ends.
#include "EditorSupport.h"
#include "PictureSupport.h"
#include "ScreenGrab.h"
#include "SpotEditorSupport.h"
#include "SpotSupport.h"
#include "TestSupport.h"
#include "controls/RadioGroup.h"
#include "hotedit/windows/SpotEditor.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace mm {
namespace {

using test::Click;
using test::Find;
using test::MakeSpot;
using test::OnScreen;
using test::Settle;

class SpotEditorScreen : public testing::Test {
protected:
    TScriptedDialogs dialogs;
    QImage picture = test::TestPicture(200, 120);
    std::unique_ptr<TSpot> spot;
    std::unique_ptr<TSpotEditor> editor;

    // At 500 %, scrolled into the middle of the picture.
    void Open(TSpotShape shape, std::vector<TPoint> points) {
        spot = MakeSpot(shape, points);
        editor = test::ShowSpotEditor(dialogs, picture, *spot);
        test::ClickIndicator(
            Find<TRadioGroup>(editor.get(), "rgZoom")->findChildren<QRadioButton*>()[3]);
        auto* scroll = Find<QScrollArea>(editor.get(), "ScrollBox1");
        scroll->horizontalScrollBar()->setValue(250);
        scroll->verticalScrollBar()->setValue(40);
        Settle();
    }
    QWidget* PaintBox() { return Find(editor.get(), "PaintBox"); }
    QWidget* Viewport() { return Find<QScrollArea>(editor.get(), "ScrollBox1")->viewport(); }

    // The widget painted afresh, with its background and children.
    static QImage Painted(QWidget* widget, const QRect& part) {
        return widget->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage PaintedView() { return Painted(PaintBox(), {-PaintBox()->pos(), Viewport()->size()}); }

    void MoveTo(QPoint view) {
        QTest::mouseMove(PaintBox(), view);
        Settle();
    }
};

TEST_F(SpotEditorScreen, TheBandsChangedPixelsReachTheScreenAndLeaveItAsItWas) {
    const struct {
        const char* name;
        TSpotShape shape;
        std::vector<TPoint> points;
    } cases[] = {
        {"rectangle", TSpotShape::Rectangle, {{60, 20}, {90, 50}}},
        {"ellipse", TSpotShape::Ellipse, {{60, 20}, {90, 50}}},
        {"polyline", TSpotShape::Polyline, {{60, 20}, {90, 25}, {80, 50}, {65, 45}}},
    };
    for (const auto& c : cases) {
        Open(c.shape, c.points);
        const QImage plain = OnScreen(*Viewport());
        ASSERT_FALSE(plain.isNull());
        EXPECT_EQ(plain, PaintedView()) << c.name;
        Click(Find(editor.get(), "sbEdit"));
        // Across the visible part, in steps large and small, crossing the outline's corners.
        const QPoint origin = -PaintBox()->pos();
        for (const QPoint step : {QPoint(10, 20), QPoint(300, 7), QPoint(301, 8), QPoint(3, 480),
                                  QPoint(150, 100), QPoint(-2, -2), QPoint(507, 518)}) {
            MoveTo(origin + step);
            const QImage shown = OnScreen(*Viewport());
            EXPECT_EQ(shown, PaintedView()) << c.name << " at " << step.x() << "," << step.y();
            EXPECT_NE(shown, plain) << c.name;
        }
        Click(Find(editor.get(), "sbEdit"));
        EXPECT_EQ(OnScreen(*Viewport()), plain) << c.name;
    }
}

TEST_F(SpotEditorScreen, TheReadOutOverTheFrameShowsAsAFreshPaintOfTheBoxWould) {
    Open(TSpotShape::Rectangle, {{60, 20}, {90, 50}});
    auto* box = Find<QGroupBox>(editor.get(), "GroupBox1");
    auto* readout = Find<QLabel>(editor.get(), "Label4");
    const QRect label = readout->geometry();
    Click(Find(editor.get(), "sbEdit"));
    for (const QPoint at : {QPoint(300, 60), QPoint(301, 61), QPoint(420, 300)}) {
        MoveTo(at);
        EXPECT_EQ(OnScreen(*box).copy(label), Painted(box, box->rect()).copy(label))
            << readout->text().toStdString();
    }
}

} // namespace
} // namespace mm
