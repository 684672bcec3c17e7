/*
 * Keeps a widget's face in an image and copies it over during paint events. Flip works in two
 * passes: outside paintEvent it leaves flipPending_ and asks for a repaint, inside it draws.
 */
#include "BackBufferBox.h"

#include "platform/ui/QtText.h"

#include <QPainter>
#include <QResizeEvent>

namespace mm {

TBackBufferBox::TBackBufferBox(QWidget* parent) : QWidget(parent) {
    ResetBuffer();
}

void TBackBufferBox::Flip() {
    if (!bufferValid_)
        return;
    if (!painting_) {
        // Qt paints only inside a paint event: the copy waits for the next one.
        flipPending_ = true;
        update();
        return;
    }
    QPainter face(this);
    face.drawImage(0, 0, backBuffer_);
}

void TBackBufferBox::ResetBuffer() {
    backBuffer_ = QImage(size(), QImage::Format_RGB32);
    backBuffer_.fill(QColorFromBgr(initColor_));
}

void TBackBufferBox::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    painting_ = true;
    if (autoFlip_ || flipPending_)
        Flip();
    // Cleared even when autoFlip_ caused the copy, so the request is not left over for a later
    // paint.
    flipPending_ = false;
    painting_ = false;
}

void TBackBufferBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit Resized();
    ResetBuffer();
    RenderBuffer();
}

} // namespace mm
