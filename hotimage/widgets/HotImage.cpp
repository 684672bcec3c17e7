/*
 * Shows a picture with clickable spots by passing work between a renderer, which draws into the
 * back buffer from the shared picture, spots and state, and a pointer tracker, which turns mouse
 * positions into hot spots and clicks. Move, press and release events run a hit test first, so the
 * tracker acts on the current position; a click may then change state_ and render anew.
 * LoadPicture has to come before ShowHotMap, because it resets the shift index that ShowHotMap
 * finds, and neither of them draws the new content: that takes a RenderBuffer call.
 */
#include "HotImage.h"

#include "hotimage/core/DisplayMapping.h"
#include "hotimage/core/SpotRegion.h"
#include "platform/ui/Jpeg.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace mm {

THotImage::THotImage(QWidget* parent) : TBackBufferBox(parent) {
    SetAutoFlip(true);
    setMouseTracking(true); // the hand cursor follows the pointer without a button held
    setCursor(normalCursor_);
    pointer_.HotSpotChanged = [this](TSpot* spot) {
        QToolTip::hideText();
        setCursor(spot ? hotCursor_ : normalCursor_);
    };
}

THotImage::~THotImage() {
    spots_.Clear(); // while the tracker that hears of it is alive
}

void THotImage::SetSelectedIndex(int32_t index) {
    if (index == state_.SelectedIndex)
        return;
    // Stored before drawing, because renderer_ is built on state_ and not told of the change
    // otherwise.
    state_.SelectedIndex = index;
    RenderBuffer();
}

void THotImage::SetShiftOn(bool on) {
    if (on == state_.ShiftOn)
        return;
    state_.ShiftOn = on;
    RenderBuffer();
}

void THotImage::SetHotSpot(TSpot* spot) {
    pointer_.SetHotSpot(spot);
}

void THotImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    pictureBitmap_ = THotImageRenderer::PictureBitmapOf(picture);
    // A picture 0 pixels wide or high marks the buffer invalid, and RenderBuffer then skips the
    // flip.
    SetBufferValid(picture.width() > 0 && picture.height() > 0);
    ResetBuffer();
}

void THotImage::RenderBuffer() {
    try {
        renderer_.RenderBuffer(BackCanvas(), BufferValid());
    } catch (const RegionMemoryError&) {
        // Raised again with the file name, which renderer_ is not built with.
        throw RegionMemoryError(FileName());
    }
    if (BufferValid())
        Flip();
}

void THotImage::LoadPicture(TStream& stream) {
    QImage image;
    try {
        // From position 0, Remaining covers the whole stream, wherever the caller left it.
        stream.SetPosition(0);
        TSSByteArray bytes(static_cast<size_t>(stream.Remaining()));
        stream.ReadBuffer(bytes.data(), bytes.size());
        image = DecodeJpeg(bytes.data(), bytes.size());
    } catch (const std::exception&) {
        image = QImage(); // any failure means no picture, unreported
    }
    if (image.width() > 0 && image.height() > 0)
        SetPicture(image);
    else
        SetBufferValid(false); // the old picture stays, unseen
    state_.ShiftOn = false;
    state_.ShiftIndex = -1;
}

void THotImage::ShowHotMap(const THotSpots& spots, const std::string& fileName) {
    fileName_ = fileName;
    spots_.Assign(spots);
    ClearCheckMarks();
    state_.ShiftIndex = spots_.IndexOfShiftKey();
}

TSpotMapping THotImage::GetMapping() const {
    return DisplayMapping(state_.Stretch, size(), picture_.size());
}

TRect THotImage::GetDisplayRect() const {
    return DisplayRect(state_.Stretch, size(), picture_.size());
}

TSpot* THotImage::SpotAtClient(int x, int y) const {
    return pointer_.SpotAtClient({x, y}, GetMapping());
}

void THotImage::HighlightSpot(int index) {
    // Goes into the buffer only: nothing here asks for a repaint, so it shows at the next paint.
    QPainter canvas(&BackCanvas());
    renderer_.HighlightSpot(canvas, index);
}

QRegion THotImage::MappedRegion(const TSpot& spot) const {
    return THotImageRenderer::MappedRegion(spot, GetMapping());
}

void THotImage::DrawCheckMark(int index) {
    QPainter canvas(&BackCanvas());
    renderer_.DrawCheckMark(canvas, index);
}

void THotImage::SetCheckMarks(bool on) {
    for (int i = 0; i < spots_.Count(); ++i)
        spots_.Items(i)->CheckMarks = {on, on};
    RenderBuffer();
}

void THotImage::ClearCheckMarks() {
    for (int i = 0; i < spots_.Count(); ++i)
        spots_.Items(i)->CheckMarks = {false, false};
}

void THotImage::HitTestAt(QPoint position) {
    // While a button is held, Qt keeps sending moves from outside the widget; those leave the
    // tracker's last hit as it was.
    if (!rect().contains(position))
        return;
    try {
        pointer_.HitTest(position, GetMapping());
    } catch (const RegionMemoryError&) {
        throw RegionMemoryError(FileName());
    }
}

bool THotImage::UnderPointer(QPoint globalPosition) const {
    const QWidget* under = QApplication::widgetAt(globalPosition);
    // A disabled child counts as part of its nearest enabled ancestor. With no widget of this
    // program under the pointer the answer is false.
    while (under && !under->isEnabled())
        under = under->parentWidget();
    return under == this;
}

// Guards just the one callable, so after a failed hit test the steps that follow in the event
// handler still run.
void THotImage::Handled(const std::function<void()>& handling) {
    try {
        handling();
    } catch (const std::exception& error) {
        if (EventError)
            EventError(error.what());
    }
}

void THotImage::mouseMoveEvent(QMouseEvent* event) {
    Handled([&] {
        const QPoint position = event->position().toPoint();
        HitTestAt(position);
        pointer_.MouseMove(UnderPointer(event->globalPosition().toPoint()));
    });
    TBackBufferBox::mouseMoveEvent(event);
}

void THotImage::mousePressEvent(QMouseEvent* event) {
    Handled([&] { HitTestAt(event->position().toPoint()); });
    TBackBufferBox::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    Handled([&] {
        const TSpotClick click = pointer_.LeftButtonDown();
        if (click.Action == TSpotClick::TAction::ToggleShift) {
            // Switched before rendering, so it stays switched even when RenderBuffer throws and
            // Handled reports the error.
            state_.ShiftOn = !state_.ShiftOn;
            RenderBuffer();
        } else if (click.Action == TSpotClick::TAction::Select) {
            SetSelectedIndex(click.Index);
        }
    });
}

void THotImage::mouseReleaseEvent(QMouseEvent* event) {
    Handled([&] { HitTestAt(event->position().toPoint()); });
    if (event->button() == Qt::LeftButton)
        pointer_.LeftButtonUp();
    TBackBufferBox::mouseReleaseEvent(event);
}

void THotImage::enterEvent(QEnterEvent* event) {
    TBackBufferBox::enterEvent(event);
    Handled([&] { HitTestAt(event->position().toPoint()); });
}

void THotImage::resizeEvent(QResizeEvent* event) {
    // The base handler calls the virtual RenderBuffer, which can throw RegionMemoryError here, so
    // the whole call is guarded.
    Handled([&] { TBackBufferBox::resizeEvent(event); }); // renders the buffer anew
}

void THotImage::leaveEvent(QEvent* event) {
    TBackBufferBox::leaveEvent(event);
    pointer_.MouseLeave();
}

void THotImage::SpotRemoved(TSpot* spot) {
    // The tracker hands out pointers to spots, so it has to hear of a removal.
    pointer_.SpotRemoved(spot);
}

} // namespace mm
