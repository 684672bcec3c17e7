#pragma once
// A group box whose face the style draws once; later paints copy the drawing. A control lying
// over its frame without a background of its own (a read-out that changes with every pointer
// move) repaints the box beneath it every time, and the Fusion style draws a group box by
// loading its frame picture afresh, a large part of such a change.
#include <QGroupBox>
#include <QPixmap>

class QStyleOptionGroupBox;

namespace mm {

class TCachedGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the style draws the face from; a change draws it again.
    struct TFaceKey {
        const QStyle* Style = nullptr;
        QSize Size;
        qreal Ratio = 0;
        int State = 0;
        int Direction = 0;
        qint64 Palette = 0;
        QFont Font;
        QString Title;
        int Alignment = 0;
        QRgb TitleColour = 0;
        int LineWidth = 0;
        int MidLineWidth = 0;
        int Features = 0;
        int SubControls = 0;
        int ActiveSubControls = 0;
        bool operator==(const TFaceKey&) const = default;
    };
    TFaceKey KeyOf(const QStyleOptionGroupBox& option) const;

    QPixmap face_;
    TFaceKey key_;
};

} // namespace mm
