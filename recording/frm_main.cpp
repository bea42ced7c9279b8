// The fixed part of the recording screen and how it shows the program's state.
#include "frm_main.h"
#include "window_extensions.h"

#include "design_font.h"
#include "drop_down_box.h"
#include "edition.h"
#include "frm_takeshot.h"
#include "prompter.h"
#include "serial_link.h"
#include "speech.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

using namespace Ostrel;

// Emits clicked only for a left button released inside the label, so a press that is dragged off
// and let go elsewhere does not count.
void ClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

namespace {

// One style sheet text shared by the red notices and the warning labels.
const char* const Red = "color: rgb(255, 0, 0);";

// A label named for the box beside it.
QLabel* boxLabel(QWidget* parent, const QString& text, int left, const QWidget* box)
{
    // The label's geometry is taken from the box, so the box must already be placed; every caller
    // builds the box first.
    auto* l = new QLabel(text, parent);
    PlaceBeside(l, left, box);
    return l;
}

QLabel* boldLabel(QWidget* parent, const QString& text, int left, int top)
{
    auto* l = new QLabel(text, parent);
    // At 9.75 points DesignFont gives its heading pixel size, as for any size above 9.
    l->setFont(DesignFont(9.75, true));
    PlaceLabel(l, left, top);
    return l;
}

// A red notice in bold.
QLabel* redLabel(QWidget* parent, const QString& text, int left, int top)
{
    auto* l = new QLabel(text, parent);
    l->setFont(DesignFont(8.25, true));
    l->setStyleSheet(QLatin1String(Red));
    PlaceLabel(l, left, top);
    // Starts hidden; StateChanged shows lblAutoFind while LimitChecking is set, and
    // HideBlankFieldsLabel hides lblBlankFields again.
    l->hide();
    return l;
}

QLineEdit* textBox(QWidget* parent, const Rect& r, bool rightAligned, bool locked)
{
    auto* t = new QLineEdit(parent);
    Place(t, r);
    if (rightAligned)
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setReadOnly(locked);
    return t;
}

QComboBox* comboBox(QWidget* parent, const Rect& r, bool editable)
{
    auto* c = new DropDownBox(editable, parent);
    Place(c, r);
    return c;
}

QFrame* shape(QWidget* parent, const Rect& r)
{
    auto* f = new QFrame(parent);
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setStyleSheet(QStringLiteral("QFrame { color: rgb(96, 96, 96); }"));
    Place(f, r);
    // Sent to the bottom of its siblings, so the border lies under every control placed inside its
    // area.
    f->lower();
    return f;
}

QPushButton* button(QWidget* parent, const QString& caption, const Rect& r)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    Place(b, r);
    return b;
}

} // namespace

frmMain::frmMain(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Ostrel"));
    setFont(DesignFont(8.25));
    buildRecordBar();
    buildObjectRow();
    buildInstrumentFields();
    buildOptionalPart();
    buildCommands();
    buildTopLabels();
    // Called after every build step and before setFormSize, because setFormSize runs fitTexts,
    // which fits the form through laidOut.
    laidOut.remember(this);
    setFormSize(formWidth, formHeight);
    initializeComm = OstrelWindows::InitializeCommUntilAnswered;
    // The earlier edition has no speech.
    if (Rules().speech)
        createVoice = CreateVoice;
    connectBoxes();
    previewKeys();
    followNotice();
    // The points table's name takes the room it needs; so does a count that
    // outgrows its box (the counts change with every shot).
    connect(txtPT, &QComboBox::editTextChanged, this, &frmMain::fitTexts);
    for (QLineEdit* count : {txtCurrentRecord, txtTotalRecords})
        connect(count, &QLineEdit::textChanged, this, [this, count] {
            // Refits only when NeedsRoom says the count no longer fits, not on every change of
            // count.
            if (OstrelWindows::NeedsRoom(count))
                fitTexts();
        });
    // Registers this form as screens(); the destructor clears that only while it is still this
    // form, so a form registered later is kept.
    setScreens(this);
    WindowMade(*this);
}

frmMain::~frmMain()
{
    // The boxes destroyed after this move the window's focus: nothing of
    // this screen follows it any more.
    disconnect(focusWatch);
    if (&screens() == this)
        setScreens(nullptr);
}

void frmMain::buildRecordBar()
{
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // StrongFocus lets the bar itself take focus by click or Tab.
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Place(Picture1, {90, 345, 6555, 525});
    txtPT = comboBox(Picture1, {1170, 105, 1500, 315}, true);
    // Made editable so its line edit can show any name through setEditText, then read-only so the
    // user cannot change it.
    txtPT->lineEdit()->setReadOnly(true);
    Label7 = boxLabel(Picture1, QStringLiteral("Points Table:"), 180, txtPT);
    txtCurrentRecord = textBox(Picture1, {3900, 120, 495, 285}, true, true);
    txtCurrentRecord->setText(QStringLiteral("0"));
    lblCurrentRecord = boxLabel(Picture1, QStringLiteral("Current Record:"), 2760, txtCurrentRecord);
    txtTotalRecords = textBox(Picture1, {5940, 120, 495, 285}, true, true);
    Label5 = boxLabel(Picture1, QStringLiteral("Total Records:"), 4830, txtTotalRecords);
    txtTotalRecords->setText(QStringLiteral("0"));
}

void frmMain::buildObjectRow()
{
    Shape3 = shape(this, {90, 900, 6555, 465});
    Label2 = boldLabel(this, QStringLiteral("Object ID"), 150, 960);
    txtUnit = comboBox(this, {1872, 990, 1305, 288}, true);
    lblUnit = boxLabel(this, QStringLiteral("Unit:"), 1110, txtUnit);
    txtID = comboBox(this, {3720, 990, 1035, 315}, true);
    lblID = boxLabel(this, QStringLiteral("ID:"), 3165, txtID);
    // The suffix can be typed into only when Rules().suffixEditable is set.
    txtSuffix = textBox(this, {5595, 990, 960, 285}, true, !Rules().suffixEditable);
    lblSuffix = boxLabel(this, QStringLiteral("Suffix:"), 4980, txtSuffix);
    // Only the frame and the heading of the object row stay visible; its boxes and labels start
    // hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{lblUnit, txtUnit, lblID, txtID, lblSuffix, txtSuffix})
        w->hide();
}

void frmMain::buildInstrumentFields()
{
    Shape1 = shape(this, {90, 1410, 6555, 1215});
    Label4 = boldLabel(this, QStringLiteral("Ostrel Fields"), 150, 1530);
    // Not editable, so a prism can only be picked from the list; the height beside it is
    // read-only.
    txtPrism = comboBox(this, {792, 1890, 1155, 315}, false);
    lblPrism = boxLabel(this, QStringLiteral("Prism: "), 105, txtPrism);
    txtPoleHT = textBox(this, {792, 2250, 1155, 288}, true, true);
    lblPoleHT = boxLabel(this, QStringLiteral("Height"), 180, txtPoleHT);
    // X, Y and Z stand 360 twips apart: tops 1530, 1890 and 2250.
    for (int k = 0; k < 3; ++k)
        txtXYZ[k] = comboBox(this, {2856, 1530 + 360 * k, 1395, 315}, true);
    lblX = boxLabel(this, QStringLiteral("X:"), 2190, txtXYZ[0]);
    lblY = boxLabel(this, QStringLiteral("Y:"), 2190, txtXYZ[1]);
    lblZ = boxLabel(this, QStringLiteral("Z:"), 2220, txtXYZ[2]);
    txtHangle = textBox(this, {5685, 1530, 840, 285}, false, true);
    lblHangle = boxLabel(this, QStringLiteral("Horizontal Angle:"), 4395, txtHangle);
    txtVangle = textBox(this, {5685, 1875, 840, 285}, false, true);
    lblVangle = boxLabel(this, QStringLiteral("Vertical Angle:"), 4575, txtVangle);
    txtSlopeD = textBox(this, {5685, 2220, 840, 285}, false, true);
    lblSlopeD = boxLabel(this, QStringLiteral("Slope Distance:"), 4485, txtSlopeD);
    for (QWidget* w : std::initializer_list<QWidget*>{lblX, lblY, lblZ, txtXYZ[0], txtXYZ[1], txtXYZ[2],
                                                      lblHangle, txtHangle, lblVangle, txtVangle,
                                                      lblSlopeD, txtSlopeD})
        w->hide();
}

void frmMain::buildOptionalPart()
{
    Label1 = boldLabel(this, QStringLiteral("Optional Fields"), 135, 2685);
    lblBlankFields = redLabel(this, QStringLiteral("Record contains blank fields "), 1830, 2715);
    const ScreenDesign& design = ThisScreenDesign();
    auto helpText = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    Label8 = helpText(design.label8Text);
    Place(Label8, design.label8);
    Label10 = helpText(design.label10Text);
    // Label10 takes Label8's width and height and starts 10 twips below it: with Label8 at top T
    // and height H, at T + H + 10.
    Place(Label10, {design.label8.left, design.label8.top + design.label8.height + 10, design.label8.width,
                    design.label8.height});
    // Hidden when the design gives it no text.
    Label10->setVisible(!design.label10Text.isEmpty());
}

void frmMain::buildCommands()
{
    const ScreenDesign& design = ThisScreenDesign();
    Command2 = button(this, QStringLiteral("Delete Obj"), Command2Design);
    // The button is always built, but it is shown only on designs that ask for it.
    Command2->setVisible(design.deleteObjectButton);
    const int left = design.commandLeft;
    // The three commands stand 426 twips apart at tops 360, 786 and 1212, all at the design's
    // left.
    cmdShoot = button(this, QStringLiteral("&New Object"), {left, 360, 1185, 375});
    cmdPlusShot = button(this, QStringLiteral("&+-Shot"), {left, 786, 1185, 375});
    Command1 = button(this, QStringLiteral("&X-Shot"), {left, 1212, 1185, 375});
    for (int n = 1; n <= MaxButtons; ++n) {
        // Button n starts at 1638 + 396(n-1) twips: 1638 for the first, 2034 for the second. Each
        // starts hidden until StateChanged gives it a caption and visibility.
        Button[n] = button(this, QString(), {left, 1638 + 396 * (n - 1), 1185, 345});
        Button[n]->hide();
        // n is captured by value, so each button reports its own number.
        connect(Button[n], &QPushButton::clicked, this, [this, n] { Button_Click(n); });
    }
    connect(cmdShoot, &QPushButton::clicked, this, &frmMain::cmdShoot_Click);
    connect(cmdPlusShot, &QPushButton::clicked, this, &frmMain::cmdPlusShot_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);
}

void frmMain::buildTopLabels()
{
    lblAutoFind = redLabel(this, QStringLiteral("Auto-Find Units set to ON"), 96, 96);

    // All seven share one place; the first in this list lies on top, so the
    // most basic missing piece is the one shown and clicked.
    const struct {
        ClickLabel** label;
        const char* caption;
        void (MainCommands::*command)();   // run by a click; none for the units warning
    } warnings[] = {
        {&lblUnitsWarning, "No Units Defined", nullptr},
        {&lblStationWarning, "Station not Initialized", &MainCommands::mnuInitialize_Click},
        {&lblOstrelWarning, "No Ostrel defined", &MainCommands::mnuTheodolite_Click},
        {&lblPoleWarning, "No Prisms Defined", &MainCommands::mnuEditPrisms_Click},
        {&lblPointsWarning, "No Points Table Open", &MainCommands::mnuNewPointsTB_Click},
        {&lblDBWarning, "No Site Database Open", &MainCommands::mnuOpenDB_Click},
        {&lblCFGWarning, "No CFG File Open", &MainCommands::mnuOpenCFG_Click},
    };
    for (const auto& w : warnings) {
        auto* l = new ClickLabel(QString::fromLatin1(w.caption), this);
        l->setFont(DesignFont(9.75, true, true));
        l->setAlignment(Qt::AlignCenter);
        // With a filled background, the label covers any other warning that shares its place.
        l->setAutoFillBackground(true);
        l->setStyleSheet(QLatin1String(Red));
        l->setCursor(Qt::PointingHandCursor);
        Place(l, {2460, 60, 2535, 255});
        l->hide();
        // While the instrument is talked to the commands wait, as the menus do.
        if (const auto command = w.command)
            connect(l, &ClickLabel::clicked, this, [this, command] {
                if (!editingLocked())
                    (commands().*command)();
            });
        *w.label = l;
    }
}

MainCommands& frmMain::commands()
{
    // Without mainCommands, one static default-constructed MainCommands, shared by every form,
    // takes the clicks.
    static MainCommands none;
    return mainCommands ? *mainCommands : none;
}

void frmMain::setFormSize(int widthTwips, int heightTwips)
{
    formWidth = widthTwips;
    formHeight = heightTwips;
    fitTexts();
}

void frmMain::fitTexts()
{
    // Fits the controls against the design size in pixels; the result becomes both the fixed size
    // and the size hint.
    fittedSize = laidOut.fit(this, QSize(Pixels(formWidth), Pixels(formHeight)));
    setFixedSize(fittedSize);
    // Inside an MDI sub-window, the frame is fixed to its own size hint, so it follows the form's
    // new size.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->setFixedSize(frame->sizeHint());
}

QSize frmMain::sizeHint() const
{
    return fittedSize;
}

// Field i's box is its text box, else its number box, else its menu box. It is null for i outside
// 1 to MaxFields, or when no box was made.
QWidget* frmMain::FieldBox(int i) const
{
    if (i < 1 || i > MaxFields)
        return nullptr;
    if (TextBox[i])
        return TextBox[i];
    if (NumberBox[i])
        return NumberBox[i];
    return MenuBox[i];
}

QWidget* frmMain::FixedBox(const QString& fieldName) const
{
    switch (FixedControlOf(fieldName)) {
    case FixedControl::Unit: return txtUnit;
    case FixedControl::ID: return txtID;
    case FixedControl::Suffix: return txtSuffix;
    // A prism field is shown in the height box, txtPoleHT, not in the prism list.
    case FixedControl::Prism: return txtPoleHT;
    case FixedControl::X: return txtXYZ[0];
    case FixedControl::Y: return txtXYZ[1];
    case FixedControl::Z: return txtXYZ[2];
    case FixedControl::Vangle: return txtVangle;
    case FixedControl::Hangle: return txtHangle;
    case FixedControl::SlopeD: return txtSlopeD;
    case FixedControl::None: break;
    }
    return nullptr;
}

QString frmMain::BoxText(const QWidget* box)
{
    if (auto* t = qobject_cast<const QLineEdit*>(box))
        return t->text();
    // For an editable combo box this is the typed text, which need not match any item.
    if (auto* c = qobject_cast<const QComboBox*>(box))
        return c->currentText();
    return QString();
}

QLineEdit* frmMain::BoxLine(QWidget* box)
{
    // For a combo box that is not editable, lineEdit() is null.
    if (auto* c = qobject_cast<QComboBox*>(box))
        return c->lineEdit();
    return qobject_cast<QLineEdit*>(box);
}

void frmMain::SetBoxText(QWidget* box, const QString& text)
{
    if (auto* t = qobject_cast<QLineEdit*>(box))
        t->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(box)) {
        // The list stands on the item shown, so that its arrow keys go on from there.
        c->setCurrentIndex(c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        c->setEditText(text);
    }
}

void frmMain::StateChanged()
{
    // lblUnitsWarning is not in this table, so StateChanged neither shows nor hides it.
    const std::pair<QLabel*, Warning> warnings[] = {
        {lblCFGWarning, Warning::CFG},       {lblDBWarning, Warning::DB},
        {lblPointsWarning, Warning::Points}, {lblPoleWarning, Warning::Pole},
        {lblOstrelWarning, Warning::Ostrel}, {lblStationWarning, Warning::Station},
    };
    for (const auto& [l, w] : warnings)
        l->setVisible(warning(w));
    lblAutoFind->setVisible(LimitChecking);
    bool captionsChanged = false;
    for (int n = 1; n <= MaxButtons; ++n) {
        // isHidden() == ButtonVisible[n] holds when the visibility is about to flip. Once
        // captionsChanged is true the remaining comparisons are skipped, but every button is still
        // updated.
        captionsChanged = captionsChanged || Button[n]->text() != ButtonCaption(n)
            || Button[n]->isHidden() == ButtonVisible[n];
        Button[n]->setText(ButtonCaption(n));
        Button[n]->setVisible(ButtonVisible[n]);
    }
    // One refit after the loop, and only when a caption or visibility actually changed.
    if (captionsChanged)
        fitTexts();
    for (QWidget* w : std::initializer_list<QWidget*>{txtXYZ[0], txtXYZ[1], txtXYZ[2], txtUnit, txtID, txtPrism})
        w->setEnabled(RecordBoxesEnabled);
    refreshShotCommands();
    emit frameStateChanged();
}

// Picture 1 follows the instrument's answer to the measuring mode. The
// earlier edition sets the progress window's bar to 25 then instead, which
// loads the window without showing it.
void frmMain::ShowProgressPicture(int n)
{
    if (Rules().progressPicture) {
        emit progressPicture(n);
    } else if (n == 1) {
        // Made once and kept for later calls.
        if (!takeshot)
            takeshot = new frmTakeshot(this);
        takeshot->progress->setValue(25);
    }
}

void frmMain::SetBusy(bool busy)
{
    // Popping first keeps at most one override cursor on Qt's stack: two busy calls in a row leave
    // one, and a later SetBusy(false) removes it.
    QApplication::restoreOverrideCursor();
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void frmMain::EmptyShotBoxes()
{
    // The unit and prism are kept; only the ID, suffix, coordinates and angles are emptied.
    txtID->setEditText(QString());
    txtSuffix->clear();
    for (QComboBox* c : txtXYZ)
        c->setEditText(QString());
    for (QLineEdit* t : {txtHangle, txtVangle, txtSlopeD})
        t->clear();
}

void frmMain::ShowPointsTableName(const QString& name)
{
    // The editTextChanged connection made in the constructor refits the form to the new name.
    txtPT->setEditText(name);
}

void frmMain::ShowTotalRecords(const QString& total)
{
    // The textChanged connection made in the constructor refits the form if the total outgrows its
    // box.
    txtTotalRecords->setText(total);
}

void frmMain::HideBlankFieldsLabel()
{
    lblBlankFields->hide();
}
