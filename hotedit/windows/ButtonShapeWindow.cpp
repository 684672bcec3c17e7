/*
 * Runs a modal dialog that shows a model's picture with its hot map and lets the user edit the
 * outlines, toggle check marks and shift the layer. Loading keeps the record, hands the picture to
 * the image control, then reads the map file and gives its spots to the control. Editing works on
 * a copy, and an accepted copy goes to the control and the map file, which is then saved. The
 * control and the map file hold separate spot sets, so a change has to reach both.
 */
#include "ButtonShapeWindow.h"

#include "Controls.h"
#include "HotMapEditor.h"
#include "Panel.h"
#include "hotimage/core/HotMapFormats.h"
#include "hotimage/widgets/HotImage.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Guard.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollArea>
#include <exception>

namespace mm {

namespace {

constexpr int kPanel1Height = 33;
constexpr int kHotImageWidth = 353;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr char kTagProperty[] = "Tag";

} // namespace

TButtonShapeWindow::TButtonShapeWindow(TDialogs& dialogs, std::string exeDir, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), handlers_(*this, dialogs, {}),
      exeDir_(std::move(exeDir)) {
    // The layout comes first because the wiring below needs the buttons and Panel2 it creates.
    BuildLayout();
    handlers_.Wire(Button1, &QPushButton::clicked, [this] { EditClick(); });
    handlers_.Wire(Button2, &QPushButton::clicked, [this] { CheckClick(); });
    handlers_.Wire(Panel2, &TPanel::Click, [this] { ShiftLayerClick(); });
}

void TButtonShapeWindow::BuildLayout() {
    setObjectName("frmshape");
    setWindowTitle("Shape button's editor");
    setFont(WindowFont());

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Button1 = DesignedButton("Edit", "Button1", {160, 0, kButtonWidth, kButtonHeight}, Panel1);
    Button2 = DesignedButton("Check", "Button2", {248, 0, kButtonWidth, kButtonHeight}, Panel1);
    Button2->setProperty(kTagProperty, 0);

    // A picture larger than the window is scrolled; the control fills what is visible.
    ImageScroller = new QScrollArea(this);
    ImageScroller->setObjectName("ImageScroller");
    ImageScroller->setFrameStyle(QFrame::NoFrame);
    // The scroll area stretches the control to the visible part but not below its minimum size,
    // which LoadModel sets to the picture's size; that minimum is what makes scrolling possible.
    ImageScroller->setWidgetResizable(true);
    HotImage1 = new THotImage();
    HotImage1->setObjectName("HotImage1");
    ImageScroller->setWidget(HotImage1);
    HotImage1->SetAutoFlip(true);
    HotImage1->SetInitColor(0); // black
    // Shown once the event that met the error has returned.
    HotImage1->EventError = [this](const std::string& message) {
        handlers_.Post([message] { throw Error(message); });
    };
    // The lambda captures this, so picture and trace keys are read at each call and follow the
    // model loaded last.
    outlineEditor_ = [this](THotSpots& copy) {
        return EditHotMap(dialogs_, HotImage1->Picture(), copy, HotImage1->objectName(), this,
                          TraceKeysOf(model_));
    };

    // Below the first client area: reached by enlarging the window.
    Panel2 = new TPanel("Panel2", this);
    Panel2->setObjectName("Panel2");
    QPalette navy = Panel2->palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    Panel2->setPalette(navy);
    Panel2->setGeometry(464, 704, 57, 41);

    resize(546, 661);
}

void TButtonShapeWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Panel1->setGeometry(0, 0, width(), kPanel1Height);
    // The scroller keeps its width whatever the window's; only its height follows. At 661 high it
    // gets 661 - 33 = 628, and a window lower than the panel gives 0 instead of a negative height.
    ImageScroller->setGeometry(0, kPanel1Height, kHotImageWidth,
                               std::max(0, height() - kPanel1Height));
}

void TButtonShapeWindow::LoadModel(const TMyModelRecord& record) {
    // Stored before anything is read from it: the picture bytes and map path below, and later the
    // trace keys, come from this copy.
    model_ = record;
    const std::string_view picture = PictureBytes(model_);
    TMemoryStream stream(TSSByteArray(picture.begin(), picture.end()));
    LoadPictureAndMap(stream, ModelHotMapPath(exeDir_, model_.ModelID));
    HotImage1->setMinimumSize(HotImage1->Picture().size());
    HotImage1->RenderBuffer();
}

void TButtonShapeWindow::LoadPictureAndMap(TStream& stream, const std::string& mapFileName) {
    HotImage1->LoadPicture(stream);
    // What the reader left is shown also when it fails.
    std::exception_ptr failure;
    try {
        mapFile_.Load(mapFileName);
    } catch (...) {
        // The failure is held so that the control still receives the spots, then goes on to the
        // caller.
        failure = std::current_exception();
    }
    HotImage1->ShowHotMap(mapFile_.Spots(), mapFileName);
    if (failure)
        std::rethrow_exception(failure);
}

bool TButtonShapeWindow::EditHotSpots() {
    THotSpots edited;
    // The editor gets its own copy, so a false return leaves the control, the map file's spots and
    // the file as they were.
    edited.Assign(mapFile_.Spots());
    if (!outlineEditor_ || !outlineEditor_(edited))
        return false;
    HotImage1->SetHotSpots(edited);
    // Has to precede Save, which is called on the map file and not given the edited copy.
    mapFile_.Spots().Assign(edited);
    mapFile_.Save();
    return true;
}

void TButtonShapeWindow::EditClick() {
    if (!EditHotSpots())
        return;
    // Only the name without its directories goes into the message, for example "1 outline written
    // to" or "3 outlines written to" and the name.
    const QString file = QFileInfo(QFile::decodeName(mapFile_.FileName().c_str())).fileName();
    const int count = mapFile_.Spots().Count();
    emit OutlinesWritten(QStringLiteral("%1 %2 written to %3")
                             .arg(count)
                             .arg(count == 1 ? "outline" : "outlines")
                             .arg(file));
}

void TButtonShapeWindow::CheckClick() {
    // The button's property holds the state: 0 turns the marks on and stores 1, and the next click
    // turns them off and stores 0 again.
    const bool on = Button2->property(kTagProperty).toInt() == 0;
    Button2->setProperty(kTagProperty, on ? 1 : 0);
    HotImage1->SetCheckMarks(on);
}

void TButtonShapeWindow::ShiftLayerClick() {
    HotImage1->SetShiftOn(!HotImage1->ShiftOn());
}

void ShowButtonShapeWindow(QWidget* parent, TDialogs& dialogs, const TMyModelRecord& record,
                           const std::string& exeDir,
                           const std::function<void(const QString&)>& report) {
    TButtonShapeWindow window(dialogs, exeDir, parent);
    // The window is also the connection's context, so the report is dropped with the window when
    // this function returns.
    if (report)
        QObject::connect(&window, &TButtonShapeWindow::OutlinesWritten, &window, report);
    // When loading does not succeed, the dialog is never opened.
    if (!Guarded(dialogs, [&] { window.LoadModel(record); }))
        return;
    window.exec();
}

} // namespace mm
