// A group box that draws its face once looks on the screen exactly as Qt's own group box, when
// painted from the face it keeps and when painted by the style because what it shows changed.
#include "controls/CachedGroupBox.h"
#include "ScreenGrab.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace mm {
namespace {

using test::OnScreen;

// The same once the widget has been painted again: from its face, if it keeps one.
QImage Repainted(QWidget& widget) {
    QApplication::processEvents();
    widget.update();
    return OnScreen(widget);
}

TEST(CachedGroupBox, LooksAsQtsOwnAfterEachChange) {
    const struct {
        const char* name;
        std::function<void(QGroupBox&)> change;
    } cases[] = {
        {"unchanged", [](QGroupBox&) {}},
        {"a new title", [](QGroupBox& box) { box.setTitle("S&pots and more"); }},
        {"disabled", [](QGroupBox& box) { box.setEnabled(false); }},
        {"larger", [](QGroupBox& box) { box.resize(260, 120); }},
        {"checkable", [](QGroupBox& box) { box.setCheckable(true); }},
        {"flat", [](QGroupBox& box) { box.setFlat(true); }},
        {"centred title", [](QGroupBox& box) { box.setAlignment(Qt::AlignHCenter); }},
        {"right to left", [](QGroupBox& box) { box.setLayoutDirection(Qt::RightToLeft); }},
        {"red text",
         [](QGroupBox& box) {
             QPalette palette = box.palette();
             palette.setColor(QPalette::WindowText, Qt::red);
             box.setPalette(palette);
         }},
        {"bold",
         [](QGroupBox& box) {
             QFont font = box.font();
             font.setBold(true);
             box.setFont(font);
         }},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.resize(300, 300);
        TCachedGroupBox cached("&Hot Image", &window);
        QGroupBox plain("&Hot Image", &window);
        cached.setGeometry(10, 10, 200, 80);
        plain.setGeometry(10, 150, 200, 80);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(OnScreen(cached), OnScreen(plain)) << c.name;
        EXPECT_EQ(Repainted(cached), Repainted(plain)) << c.name;
        c.change(cached);
        c.change(plain);
        EXPECT_EQ(OnScreen(cached), OnScreen(plain)) << c.name << ", by the style";
        EXPECT_EQ(Repainted(cached), Repainted(plain)) << c.name << ", from the new face";
    }
}

} // namespace
} // namespace mm
