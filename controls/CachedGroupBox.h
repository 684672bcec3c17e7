#pragma once
// A group box whose face the style draws once, on the box's own background; later paints copy
// the drawing. A control lying over its frame without a background of its own (a read-out that
// changes with every pointer move) repaints the box and whatever lies beneath it every time, and
// the Fusion style draws a group box by loading its frame picture afresh, most of such a change.
// The box paints its background itself, in its palette's colour for its role: it looks as Qt's
// own group box wherever its parent's background is that colour, as a dialog's is.
#include <QGroupBox>
#include <QPixmap>

namespace mm {

class TCachedGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TCachedGroupBox(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the face is drawn from; a change draws it again.
    struct TFaceKey {
        const QStyle* Style = nullptr;
        QSize Size;
        qreal Ratio = 0;
        int State = 0;
        int Direction = 0;
        qint64 Palette = 0;
        int Role = 0;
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
    TFaceKey Key() const;
    void DrawFace();

    QPixmap face_;
    bool drawingFace_ = false;
    bool faceQueued_ = false;
    TFaceKey key_;
};

} // namespace mm
