#pragma once
// The picture of a remote with its button outlines: the hand cursor over an enabled spot, a
// click selects and tints a button or switches the SHIFT layer, check marks on request. The
// drawing and the pointer protocol live in a renderer and a tracker without widgets; the
// control owns both and forwards its events to them.
#include "BackBufferBox.h"
#include "hotimage/core/HotImageRenderer.h"
#include "hotimage/core/HotPointer.h"
#include "hotimage/core/HotSpots.h"

#include <QCursor>
#include <functional>
#include <string>

namespace mm {

class THotImage : public TBackBufferBox, private TSpotListOwner {
    Q_OBJECT
public:
    explicit THotImage(QWidget* parent = nullptr);
    ~THotImage() override;

    // Told of an error raised while the control handled an event of its own (an outline whose
    // region could not be built), since no exception may pass through the windowing layer.
    // Without it the error is dropped.
    std::function<void(const std::string& message)> EventError;

    // The spots shown; changed only through SetHotSpots, so that what the renderer and the
    // pointer read is what the control shows.
    const THotSpots& HotSpots() const { return spots_; }

    // As decoded; its size is the picture space of the spots.
    const QImage& Picture() const { return picture_; }
    const QImage& MaskPicture() const { return maskPicture_; }     // held only
    const QImage& PictureBitmap() const { return pictureBitmap_; } // the picture as painted
    const QCursor& HotCursor() const { return hotCursor_; }
    const QCursor& NormalCursor() const { return normalCursor_; }

    // The hot-map file the spots shown were read from, named in the control's messages; the
    // control itself never reads or writes it.
    const std::string& FileName() const { return fileName_; }
    int32_t SelectedIndex() const { return state_.SelectedIndex; }
    bool ShiftOn() const { return state_.ShiftOn; }
    int32_t ShiftIndex() const { return state_.ShiftIndex; }
    bool Stretch() const { return state_.Stretch; }
    TSpot* HotSpot() const { return pointer_.HotSpot(); }
    TSpot* TrackedSpot() const { return pointer_.TrackedSpot(); }
    bool Pressed() const { return pointer_.Pressed(); }
    QPoint LastHitPos() const { return pointer_.LastHitPos(); }

    void SetSelectedIndex(int32_t index); // repaints when it changes
    void SetShiftOn(bool on);             // repaints when it changes
    // The spots become a copy of the value; the selection, the shift key and the buffer stay
    // until the next RenderBuffer (an edit confirmed).
    void SetHotSpots(const THotSpots& value) { spots_.Assign(value); }
    void SetHotSpot(TSpot* spot); // and the cursor that goes with it
    // The picture, at its natural size, becomes the one shown (valid when it is not empty).
    void SetPicture(const QImage& picture);
    void SetMaskPicture(const QImage& picture) { maskPicture_ = picture; }
    void SetStretch(bool stretch) { state_.Stretch = stretch; }

    void RenderBuffer() override;
    // The JPEG picture from the stream (from its start; a picture that does not decode leaves
    // the control without one, unreported), the SHIFT layer off and no shift key until a map
    // is shown. Does not repaint.
    void LoadPicture(TStream& stream);
    // The spots read from a hot-map file, shown without check marks, with the shift key found
    // among them. Does not repaint.
    void ShowHotMap(const THotSpots& spots, const std::string& fileName);

    TSpotMapping GetMapping() const;
    TRect GetDisplayRect() const;
    TSpot* SpotAtClient(int x, int y) const;
    void HighlightSpot(int index);
    QRegion MappedRegion(const TSpot& spot) const;
    void DrawCheckMark(int index);
    void SetCheckMarks(bool on); // both layers of every spot; repaints
    void ClearCheckMarks();      // without repainting

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Runs the handling of an event, handing an error to EventError.
    void Handled(const std::function<void()>& handling);
    void SpotRemoved(TSpot* spot) override;
    QImage SpotsPicture() const override { return picture_; }
    // The hit test the parent asks for at a pointer position on the control.
    void HitTestAt(QPoint position);
    bool UnderPointer(QPoint globalPosition) const;

    // Changed only through SetPicture, so that the renderer reads what the control shows.
    QImage picture_;
    QImage maskPicture_;
    QImage pictureBitmap_;
    QCursor hotCursor_{Qt::PointingHandCursor};
    QCursor normalCursor_{Qt::ArrowCursor};
    THotImageState state_;
    THotSpots spots_{this};
    THotImageRenderer renderer_{pictureBitmap_, spots_, state_};
    THotPointer pointer_{spots_};
    std::string fileName_;
};

} // namespace mm
