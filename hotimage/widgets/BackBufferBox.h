#pragma once
// A paint box with a back buffer: everything is drawn into the buffer, which reaches the
// screen in one copy, so the face never flickers; plain repaints only copy it again.
#include <QImage>
#include <QWidget>
#include <cstdint>

namespace mm {

class TBackBufferBox : public QWidget {
    Q_OBJECT
public:
    explicit TBackBufferBox(QWidget* parent = nullptr);

    // The control's face, Format_RGB32 at the control's size.
    const QImage& BackBuffer() const { return backBuffer_; }
    // Copy the buffer to the screen on every paint.
    bool AutoFlip() const { return autoFlip_; }
    void SetAutoFlip(bool on) { autoFlip_ = on; }
    // 0x00BBGGRR that ResetBuffer fills the buffer with.
    int32_t InitColor() const { return initColor_; }
    void SetInitColor(int32_t color) { initColor_ = color; }
    // The buffer holds something to show; Flip does nothing without. Only the control drawn
    // on the box knows, so only it may say.
    bool BufferValid() const { return bufferValid_; }

    // Copies the whole buffer onto the control's face (at the next paint when called outside
    // one).
    void Flip();
    // The buffer at the control's size, filled with InitColor.
    void ResetBuffer();
    // Draws the buffer anew; nothing here.
    virtual void RenderBuffer() {}

signals:
    void Resized(); // OnResize

protected:
    QImage& BackCanvas() { return backBuffer_; }
    void SetBufferValid(bool valid) { bufferValid_ = valid; }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage backBuffer_;
    bool autoFlip_ = false;
    int32_t initColor_ = 0;
    bool bufferValid_ = false;
    bool painting_ = false;
    bool flipPending_ = false;
};

} // namespace mm
