#pragma once
// What a window last put on the screen where a widget lies: the pixels its paints left there,
// not the widget painted afresh as a grab of the widget gives.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace mm::test {

inline QImage OnScreen(QWidget& widget) {
    QApplication::processEvents();
    QWidget* window = widget.window();
    const QPoint at = widget.mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace mm::test
