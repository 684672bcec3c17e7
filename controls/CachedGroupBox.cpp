#include "CachedGroupBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>

namespace mm {

TCachedGroupBox::TCachedGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent); // the face holds the background
}

TCachedGroupBox::TFaceKey TCachedGroupBox::Key() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return {style(),
            size(),
            devicePixelRatioF(),
            static_cast<int>(option.state.toInt()),
            static_cast<int>(option.direction),
            option.palette.cacheKey(),
            static_cast<int>(backgroundRole()),
            font(),
            option.text,
            static_cast<int>(option.textAlignment.toInt()),
            option.textColor.rgba(),
            option.lineWidth,
            option.midLineWidth,
            static_cast<int>(option.features.toInt()),
            static_cast<int>(option.subControls.toInt()),
            static_cast<int>(option.activeSubControls.toInt())};
}

void TCachedGroupBox::DrawFace() {
    faceQueued_ = false;
    key_ = Key();
    // Rendered as a grab renders the box, outside any paint: the style's translucent frame
    // picture then blends to the very pixels it gives in the window.
    face_ = QPixmap(size() * key_.Ratio);
    face_.setDevicePixelRatio(key_.Ratio);
    face_.fill(Qt::transparent);
    QPainter(&face_).fillRect(rect(), palette().brush(backgroundRole()));
    drawingFace_ = true;
    render(&face_, QPoint(), QRegion(), {});
    drawingFace_ = false;
}

void TCachedGroupBox::paintEvent(QPaintEvent* event) {
    if (drawingFace_ || face_.isNull() || !(Key() == key_)) {
        // Painted by the style this once; the face is drawn again once the paint is over.
        if (!drawingFace_) {
            QPainter(this).fillRect(event->rect(), palette().brush(backgroundRole()));
            if (!faceQueued_) {
                faceQueued_ = true;
                QMetaObject::invokeMethod(this, &TCachedGroupBox::DrawFace, Qt::QueuedConnection);
            }
        }
        QGroupBox::paintEvent(event);
        return;
    }
    QPainter canvas(this);
    for (const QRect& area : event->region()) {
        const QRectF pixels(QPointF(area.topLeft()) * key_.Ratio, QSizeF(area.size()) * key_.Ratio);
        canvas.drawPixmap(QRectF(area), face_, pixels);
    }
}

} // namespace mm
