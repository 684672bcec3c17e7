// The spot editor's skeleton: loading and writing back, the handlers, and showing the document.
#include "SpotEditor.h"

#include "Controls.h"
#include "PaintBox.h"
#include "Panel.h"
#include "UndoKeys.h"
#include "controls/RadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace mm {

namespace {

// The position of an entry in rgZoom, counted from 0, not a zoom factor.
constexpr int kZoomOnReturn = 3; // "500%"

// Only digits and Backspace reach "KeyIdx" from the keyboard; keys without a character pass.
bool TypedNonDigit(const QKeyEvent& key) {
    const QString text = key.text();
    // Arrow and function keys carry no text, and shortcuts such as Ctrl+V must still reach the
    // field.
    if (text.size() != 1 || key.modifiers() & Qt::ControlModifier)
        return false;
    const QChar c = text[0];
    // "a" is refused and "7" passes; Backspace carries the control character 0x08, below 0x20, and
    // so passes too.
    return c.unicode() >= 0x20 && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

void ShowColour(TPanel* panel, int32_t colour) {
    const QColor shown = QColorFromBgr(colour);
    // ShowState runs on each pointer move, and setting a palette makes the panel repaint, so an
    // unchanged colour is left alone.
    if (panel->palette().color(QPalette::Window) == shown)
        return;
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, shown);
    panel->setPalette(palette);
}

} // namespace

TSpotEditor::TSpotEditor(TDialogs& dialogs, QWidget* parent) : TEditorDialog(dialogs, parent) {
    BuildLayout();
    ConnectHandlers();
    // The canvas gets the scroll box's own base colour as its background, so BuildLayout must have
    // run. No document exists yet; LoadSpot creates it, which is why several methods test
    // document_ first.
    canvas_.SetBackground(ScrollBox1->palette().color(QPalette::Base));
}

TSpotEditor::~TSpotEditor() {
    DisconnectControls();
}

// `spot` is written only after OK. Loading comes before exec() because showEvent needs the
// document to choose its zoom and scroll position.
bool TSpotEditor::EditSpot(const QImage& picture, TSpotData& spot) {
    LoadSpot(picture, spot);
    if (exec() != QDialog::Accepted)
        return false;
    WriteBack(spot);
    return true;
}

void TSpotEditor::LoadSpot(const QImage& picture, const TSpotData& spot) {
    picture_ = picture;
    // Each load makes a new document, so undo cannot reach back into a spot edited before. It must
    // exist before ApplyZoom, which stores the zoom in it.
    document_ = std::make_unique<TSpotDocument>(spot, picture.size());
    {
        // The first zoom is applied by the direct call below, so it does not depend on the radio
        // group reporting a change.
        const QScopedValueRollback<bool> updating(Updating, true);
        rgZoom->SetItemIndex(0);
    }
    ApplyZoom(0);
    ShowState();
}

void TSpotEditor::WriteBack(TSpotData& spot) const {
    if (document_)
        document_->WriteBack(spot);
}

void TSpotEditor::ConnectHandlers() {
    // Handlers that show nothing but the document run at once; the others once the event has
    // returned.
    WireNow(rgZoom, &TRadioGroup::Click, &TSpotEditor::rgZoomClick);
    WireNow(sbEdit, &QToolButton::clicked, &TSpotEditor::sbEditClick);
    WireNow(sbDeletePoint, &QToolButton::clicked, &TSpotEditor::sbDeletePointClick);
    WireNow(lboxPoints, &QListWidget::currentRowChanged, &TSpotEditor::lboxPointsClick);
    WireNow(edSpotID, &QLineEdit::textChanged, &TSpotEditor::edSpotIDChange);
    WireNow(chkboxEnabled, &QCheckBox::clicked, &TSpotEditor::chkboxEnabledClick);
    WireNow(rdoKind, &TRadioGroup::Click, &TSpotEditor::rdoKindClick);
    WireNow(memHint, &QPlainTextEdit::textChanged, &TSpotEditor::memHintChange);
    for (QToolButton* shape : {sbPolyline, sbRect, sbElipse})
        Wire(shape, &QToolButton::clicked, &TSpotEditor::sbShapeClick);
    Wire(pnlNormal, &TPanel::Click, &TSpotEditor::pnlNormalClick);
    Wire(pnlShift, &TPanel::Click, &TSpotEditor::pnlShiftClick);
    Wire(btnOk, &QPushButton::clicked, &TSpotEditor::btnOkClick);
    Wire(btnCancel, &QPushButton::clicked, &TSpotEditor::btnCancelClick);
    ConnectPointerHandlers();
    edSpotID->installEventFilter(this);
    auto* keys = new TUndoKeys(
        this, [this] { Post([this] { document_->Undo(); }); },
        [this] { Post([this] { document_->Redo(); }); });
    // Both fields have an undo of their own in Qt, which would compete with the document's for the
    // same keys.
    keys->Watch(edSpotID);
    keys->Watch(memHint);
}

void TSpotEditor::ConnectPointerHandlers() {
    // Pointer events are handled at once rather than posted, so that the drawing keeps up with the
    // pointer and a release is never handled before its press.
    connect(PaintBox, &TPaintBox::MouseDown, this, [this](Qt::MouseButton button, QPoint at) {
        Run([=, this] { PaintBoxMouseDown(button, at); });
    });
    connect(PaintBox, &TPaintBox::MouseMove, this,
            [this](QPoint at) { Run([=, this] { PaintBoxMouseMove(at); }); });
    connect(PaintBox, &TPaintBox::MouseUp, this, [this](Qt::MouseButton button, QPoint at) {
        Run([=, this] { PaintBoxMouseUp(button, at); });
    });
    WireNow(PaintBox, &TPaintBox::MouseLeave, &TSpotEditor::PaintBoxMouseLeave);
}

bool TSpotEditor::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the key before the field sees it.
    if (watched == edSpotID && event->type() == QEvent::KeyPress &&
        TypedNonDigit(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TSpotEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The opening zoom and scroll are chosen once; a later showing keeps what the user has set.
    if (shown_)
        return;
    shown_ = true;
    CentreOnScreen(this);
    if (!document_)
        return;
    // An X of 0 stands for no earlier point, and the zoom then stays at the first entry. The zoom
    // has to come before the scrolling below, because ApplyZoom ends by scrolling back to the
    // corner.
    if (LastPoint.X != 0)
        rgZoom->SetItemIndex(kZoomOnReturn); // applies the zoom
    // The spot being edited is what the user came for; a new one opens where the last was.
    if (const std::optional<TRect> outline = document_->OutlineViewBounds())
        ScrollTo(ScrollToShow(ScrollPosition(), *outline, client_));
    else if (LastPoint.X != 0)
        ScrollIntoViewOf(LastPoint);
}

void TSpotEditor::ShowState() {
    if (!document_)
        return;
    // Filling the controls makes them send the same signals as the user's input. With Updating
    // raised these are not taken for edits, which would change the document and show it again from
    // within.
    const QScopedValueRollback<bool> updating(Updating, true);
    const TSpotDraft& draft = document_->Draft();
    const bool drawing = document_->Drawing();
    QToolButton* shape = draft.Shape == TSpotShape::Rectangle ? sbRect
                         : draft.Shape == TSpotShape::Ellipse ? sbElipse
                                                              : sbPolyline;
    shape->setChecked(true);
    pnlShape->setEnabled(!drawing);
    sbDeletePoint->setText(draft.Shape == TSpotShape::Polyline ? "De&lete point" : "C&lear");
    // Even as "Clear" the button needs a selected point, and it rests while drawing.
    sbDeletePoint->setEnabled(!drawing && draft.Selected >= 0);
    sbEdit->setChecked(drawing);
    ShowPoints();
    // The field is rewritten only when the document differs from what was last shown or typed, as
    // after an undo. Writing it on each call would throw the text cursor to the end while the user
    // types in the middle.
    if (draft.IdText != shownId_) {
        shownId_ = draft.IdText;
        edSpotID->setText(QString::fromStdString(draft.IdText));
    }
    chkboxEnabled->setChecked(draft.Enabled != 0);
    rdoKind->SetItemIndex(draft.KeyKind);
    // The same rule as for the ID: setPlainText would put the cursor back to the start at each
    // keystroke.
    if (draft.Hint != shownHint_) {
        shownHint_ = draft.Hint;
        memHint->setPlainText(MemoTextOf(draft.Hint));
    }
    ShowColour(pnlNormal, draft.NormalColor);
    ShowColour(pnlShift, draft.ToggleColor);
    const Qt::CursorShape cursor = drawing ? Qt::CrossCursor : Qt::ArrowCursor;
    if (PaintBox->cursor().shape() != cursor)
        PaintBox->setCursor(cursor);
    // Show updates the buffer for the current overlays and answers which part changed, so that a
    // pointer move does not repaint the whole area.
    PaintBox->update(canvas_.Show(document_->Overlays()));
}

// Call it with Updating raised, as ShowState does: removing and adding entries can move the
// current row, which would otherwise count as the user's choice.
void TSpotEditor::ShowPoints() {
    const TSpotDraft& draft = document_->Draft();
    lboxPoints->setEnabled(!document_->Drawing());
    const int count = document_->PointCount();
    // Every pointer move shows the state: the entries are written only when the points change.
    if (draft.Points != listedPoints_ || lboxPoints->count() != count) {
        listedPoints_ = draft.Points;
        // Surplus entries go from the end. From five points to three, rows 4 and 3 are deleted,
        // and rows 0 to 2 are then rewritten only where their text differs. takeItem gives up
        // ownership, hence the delete.
        while (lboxPoints->count() > count)
            delete lboxPoints->takeItem(lboxPoints->count() - 1);
        for (int i = 0; i < count; ++i) {
            const QString text = QString::fromStdString(PointText(draft.Points[size_t(i)]));
            if (i == lboxPoints->count())
                lboxPoints->addItem(text);
            else if (lboxPoints->item(i)->text() != text)
                lboxPoints->item(i)->setText(text);
        }
    }
    // While drawing no row is current, so no point looks selected in the disabled list.
    lboxPoints->setCurrentRow(document_->Drawing() ? -1 : draft.Selected);
}

void TSpotEditor::ApplyZoom(int index) {
    // Hidden while its size and picture change, so that no half-changed state is painted.
    PaintBox->hide();
    QScrollBar* horizontal = ScrollBox1->horizontalScrollBar();
    QScrollBar* vertical = ScrollBox1->verticalScrollBar();
    // A bar along one side takes room from the other direction, so the calculation needs the
    // thickness of both.
    const QSize bars(vertical->sizeHint().width(), horizontal->sizeHint().height());
    const TSpotView view =
        ZoomInArea(index, picture_.size(), ScrollBox1->contentsRect().size(), bars);
    // The visible size without the bars, kept because every later scroll calculation relies on it.
    client_ = view.Client;
    // Bars exactly where the zoomed picture needs them, laid out at once.
    ScrollBox1->setHorizontalScrollBarPolicy(view.HorizontalBar ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
    ScrollBox1->setVerticalScrollBarPolicy(view.VerticalBar ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff);
    const TSpotZoom& zoom = view.Zoom;
    document_->SetZoom(zoom);
    PaintBox->resize(zoom.PaintArea);
    canvas_.SetPicture(picture_, zoom.PictureRect, zoom.PaintArea);
    PaintBox->show();
    // The ranges now rather than once the area hears of the new size, so that a scroll that
    // follows at once is not cut short.
    horizontal->setRange(0, std::max(0, zoom.PaintArea.width() - client_.width()));
    horizontal->setPageStep(client_.width());
    vertical->setRange(0, std::max(0, zoom.PaintArea.height() - client_.height()));
    vertical->setPageStep(client_.height());
    // Each zoom starts at the top left corner; a caller that wants another place scrolls
    // afterwards.
    ScrollTo({0, 0});
}

QPoint TSpotEditor::ScrollPosition() const {
    return {ScrollBox1->horizontalScrollBar()->value(), ScrollBox1->verticalScrollBar()->value()};
}

void TSpotEditor::ScrollTo(QPoint scroll) {
    ScrollBox1->horizontalScrollBar()->setValue(scroll.x());
    ScrollBox1->verticalScrollBar()->setValue(scroll.y());
}

QRect TSpotEditor::VisibleRect() const {
    // Scrolling moves the paint box to negative coordinates: scrolled by (120, 40) it lies at
    // (-120, -40), so the visible part starts at (120, 40). The intersection cuts off what lies
    // beyond a box smaller than the client.
    return QRect(-PaintBox->pos(), client_).intersected(PaintBox->rect());
}

std::optional<TPoint> TSpotEditor::PointerInView() const {
    const QWidget* viewport = ScrollBox1->viewport();
    // Tested against the viewport, since the paint box itself reaches beyond what is visible. The
    // answer is in paint box coordinates, so it already includes the scroll.
    if (!viewport->rect().contains(viewport->mapFromGlobal(QCursor::pos())))
        return std::nullopt;
    return FromQPoint(PaintBox->mapFromGlobal(QCursor::pos()));
}

void TSpotEditor::ScrollIntoViewOf(TPoint view) {
    ScrollTo(ScrollIntoView(ScrollPosition(), view, client_));
}

void TSpotEditor::PaintBoxPaint(QPainter& canvas, const QRect& area) {
    if (!document_)
        return;
    const QRect visible = VisibleRect();
    // The buffer holds only part of the zoomed picture and is rendered anew when the visible part
    // has left it, as after a scroll.
    if (!canvas_.Covers(visible))
        canvas_.Render(visible, document_->Overlays());
    // The buffer starts at Origin, not at the corner of the box: with the origin at (120, 40), an
    // area at (150, 60) is read from (30, 20).
    canvas.drawImage(area, canvas_.Buffer(), area.translated(-canvas_.Origin()));
}

void TSpotEditor::ChooseColor(TPanel* panel, void (TSpotDocument::*set)(int32_t)) {
    // The dialog opens on the colour the panel shows, which ShowState keeps equal to the draft's.
    // On cancel nothing is set.
    const auto colour = dialogs_.ChooseColor(panel->palette().color(QPalette::Window));
    if (colour)
        ((*document_).*set)(BgrFromQColor(*colour));
}

void TSpotEditor::rgZoomClick() {
    ApplyZoom(rgZoom->ItemIndex());
}

void TSpotEditor::sbEditClick() {
    // The button has already changed its state when the click arrives, so checked means that
    // drawing is to begin.
    if (sbEdit->isChecked())
        document_->EnterDrawing(PointerInView());
    else
        document_->LeaveDrawing();
}

void TSpotEditor::sbDeletePointClick() {
    document_->DeletePoint();
}

void TSpotEditor::sbShapeClick() {
    // Run after the click has returned, so the new shape is read from the buttons, while the
    // document still holds the old one.
    const TSpotShape shape = sbPolyline->isChecked() ? TSpotShape::Polyline
                             : sbRect->isChecked()   ? TSpotShape::Rectangle
                                                     : TSpotShape::Ellipse;
    if (document_->ShapeChangeLosesPoints(shape) &&
        !dialogs_.Confirm("Do you want to cancel current drawing?", DefaultAnswer::No))
        return; // the current shape's button goes down again
    document_->SetShape(shape);
}

void TSpotEditor::lboxPointsClick() {
    document_->SelectPoint(lboxPoints->currentRow());
    const TSpotDraft& draft = document_->Draft();
    // Read back from the draft rather than from the list, because the document decides what is
    // selected; with nothing selected there is nowhere to scroll.
    if (draft.Selected < 0)
        return;
    // Points are kept in picture coordinates, while scrolling works in zoomed ones.
    const TPoint view = document_->Zoom().ToView(draft.Points[size_t(draft.Selected)]);
    ScrollIntoViewOf(view);
}

void TSpotEditor::edSpotIDChange() {
    // Noted before the document changes, so that the ShowState that follows finds both equal and
    // leaves the field alone.
    shownId_ = edSpotID->text().toStdString();
    document_->SetIdText(shownId_);
}

void TSpotEditor::chkboxEnabledClick() {
    document_->SetEnabled(chkboxEnabled->isChecked());
}

void TSpotEditor::rdoKindClick() {
    document_->SetKeyKind(rdoKind->ItemIndex());
}

void TSpotEditor::memHintChange() {
    // Kept in the document's form, not the memo's, because ShowState compares it with the draft's
    // hint.
    shownHint_ = HintOfMemo(memHint->toPlainText());
    document_->SetHint(shownHint_);
}

void TSpotEditor::pnlNormalClick() {
    ChooseColor(pnlNormal, &TSpotDocument::SetNormalColor);
}

void TSpotEditor::pnlShiftClick() {
    ChooseColor(pnlShift, &TSpotDocument::SetToggleColor);
}

void TSpotEditor::btnOkClick() {
    // Remembered so that the next new spot opens near this one; a spot without points leaves the
    // earlier place as it was.
    if (const std::optional<TPoint> first = document_->FirstViewPoint())
        LastPoint = *first;
    accept();
}

void TSpotEditor::btnCancelClick() {
    reject();
}

void TSpotEditor::PaintBoxMouseDown(Qt::MouseButton button, QPoint at) {
    document_->Press(button, FromQPoint(at), SpeedButton1->isChecked());
}

void TSpotEditor::PaintBoxMouseMove(QPoint at) {
    // The readout follows the pointer even over an inactive application; only the drawing below
    // waits for it to be active.
    Label4->setText(QString::fromStdString(document_->Readout(FromQPoint(at))));
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    const QWidget* viewport = ScrollBox1->viewport();
    // While a button is held, Qt goes on sending moves from outside the widget, so the document is
    // told whether the pointer is still over the visible part.
    const bool inside = viewport->rect().contains(PaintBox->mapTo(viewport, at));
    document_->Move(FromQPoint(at), inside);
}

void TSpotEditor::PaintBoxMouseUp(Qt::MouseButton button, QPoint at) {
    document_->Release(button, FromQPoint(at));
}

void TSpotEditor::PaintBoxMouseLeave() {
    document_->PointerLeft();
}

} // namespace mm
