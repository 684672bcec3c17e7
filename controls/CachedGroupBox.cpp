#include "CachedGroupBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>

namespace mm {

TCachedGroupBox::TFaceKey TCachedGroupBox::KeyOf(const QStyleOptionGroupBox& option) const {
    return {style(),
            size(),
            devicePixelRatioF(),
            static_cast<int>(option.state.toInt()),
            static_cast<int>(option.direction),
            option.palette.cacheKey(),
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

void TCachedGroupBox::paintEvent(QPaintEvent* event) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const TFaceKey key = KeyOf(option);
    if (face_.isNull() || !(key == key_)) {
        key_ = key;
        face_ = QPixmap(size() * key.Ratio);
        face_.setDevicePixelRatio(key.Ratio);
        face_.fill(Qt::transparent);
        QPainter face(&face_);
        initPainter(&face); // the font and pens a painter on the box itself starts with
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &face, this);
    }
    QPainter canvas(this);
    for (const QRect& area : event->region()) {
        const QRectF pixels(QPointF(area.topLeft()) * key.Ratio, QSizeF(area.size()) * key.Ratio);
        canvas.drawPixmap(QRectF(area), face_, pixels);
    }
}

} // namespace mm
