/*
 * Lets the user choose how shots arrive (one of three serial instrument makes, hand entry or
 * simulated data) together with the serial port settings. The window opens without waiting and
 * deletes itself on close. The constructor builds one tab per Tab value plus the port boxes, then
 * Load copies the current COMPort, COMSettings and Instrument into them. Accept validates through
 * TakeSerialBoxes, sets Instrument and either VHDMode or the link, writes the CFG keys and closes.
 * Cancel closes with nothing changed or, during link initialisation, only raises CancelFlag.
 */
#include "frm_theodolite.h"

#include "cfg_keys.h"
#include "exchange.h"
#include "ini_section.h"
#include "prompter.h"
#include "protocol.h"
#include "screens.h"
#include "serial_link.h"
#include "serial_port.h"
#include "state.h"
#include "textfile.h"
#include "fit_texts.h"
#include "placement.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <tuple>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// Indexed by the Tab enum, so TypeNames[tab] is both a tab title and the text stored in
// Instrument; the order must match the enum.
const QStringList TypeNames{QStringLiteral("Topcon"), QStringLiteral("Wild"), QStringLiteral("Sokkia"),
                            QStringLiteral("None"), QStringLiteral("Simulate")};

QString UntestedText(const QString& make)
{
    return QStringLiteral("The DOS version of Ostrel has been tested with %1 instruments.  This program "
                          "should work as well with %1 but it is as yet untested.  If you have a %1 "
                          "instrument, please contact us if you experience problems.")
        .arg(make);
}

// Names a QSerialPort parity in the words the Parity box lists; the default arm also catches any
// value other than the four named.
QString ParityName(QSerialPort::Parity parity)
{
    switch (parity) {
    case QSerialPort::NoParity: return QStringLiteral("None");
    case QSerialPort::EvenParity: return QStringLiteral("Even");
    case QSerialPort::OddParity: return QStringLiteral("Odd");
    case QSerialPort::MarkParity: return QStringLiteral("Mark");
    default: return QStringLiteral("Space");
    }
}

} // namespace

// Marks the screens busy until Load, run from the constructor, clears it; WA_DeleteOnClose frees
// the window on close, so the returned pointer must not be kept past that.
frmTheodolite* frmTheodolite::showWindow(QWidget* parent)
{
    screens().SetBusy(true);
    auto* window = new frmTheodolite(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

frmTheodolite::frmTheodolite(QWidget* parent) : QDialog(parent, NoControlBox)
{
    setWindowTitle(QStringLiteral("Total Station"));
    setFixedSize(Px(6360), Px(5520));
    whichostrel = new QTabWidget(this);
    PlaceTwips(whichostrel, 120, 120, 6120, 2640);
    AddTab(TypeNames[Topcon],
           QStringLiteral("Ostrel has been tested with Topcon GTS-3, GTS 210, and GTS-220 series total "
                          "stations.\n\nOur experience is that Topcon has been very good about maintaining "
                          "software compatibility across their models.  So if you have a different Topcon "
                          "than the one listed here, it will probably still work with this program."));
    AddTab(TypeNames[Wild], UntestedText(TypeNames[Wild]));
    AddTab(TypeNames[Sokkia], UntestedText(TypeNames[Sokkia]));
    QWidget* none = AddTab(TypeNames[None],
                           QStringLiteral("Ostrel can be used without a theodolite directly connected to the "
                                          "computer.  In this case you will want to specify whether you are "
                                          "hand entering angles or coordinates from the instrument's display."));
    Option1[0] = new QRadioButton(QStringLiteral("Vertical angle, Horizontal Angle and Distance"), none);
    Option1[1] = new QRadioButton(QStringLiteral("X, Y and Z coordinates"), none);
    PlaceTwips(Option1[0], 360, 1260, 5040, 300);
    PlaceTwips(Option1[1], 360, 1620, 5040, 300);
    Option1[0]->setChecked(true);
    AddTab(TypeNames[Simulate],
           QStringLiteral("With this option the program will generate random data each time a shot is "
                          "record.  This is useful if you want to use/learn the program without actually "
                          "connecting a total station."));

    // PortChoices fills the port list; the box stays editable, so a port not in it can be typed.
    txtcomport = AddBox(QStringLiteral("COM Port :"), PortChoices(), 240, 2940, 4335);
    baudrate = AddBox(QStringLiteral("Baud rate :"),
                      {QStringLiteral("300"), QStringLiteral("1200"), QStringLiteral("2400"),
                       QStringLiteral("4800"), QStringLiteral("9600")},
                      240, 3360, 1695);
    Parity = AddBox(QStringLiteral("Parity :"),
                    {QStringLiteral("None"), QStringLiteral("Even"), QStringLiteral("Odd")}, 240, 3780, 1695);
    databits = AddBox(QStringLiteral("Data Bits :"), {QStringLiteral("7"), QStringLiteral("8")}, 3360, 3360, 1215);
    stopbits = AddBox(QStringLiteral("Stop Bits :"), {QStringLiteral("1"), QStringLiteral("2")}, 3360, 3780, 1215);
    // These defaults stand until Load replaces them with the stored settings.
    txtcomport->setCurrentText(QStringLiteral("COM1"));
    baudrate->setCurrentText(QStringLiteral("1200"));
    Parity->setCurrentText(QStringLiteral("Even"));

    Command1[0] = new QPushButton(QStringLiteral("&Accept"), this);
    Command1[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    PlaceTwips(Command1[0], 1560, 4560, 1335, 375);
    PlaceTwips(Command1[1], 3360, 4560, 1335, 375);
    Command1[0]->setDefault(true);
    for (int i = 0; i < 2; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(whichostrel, &QTabWidget::currentChanged, this, &frmTheodolite::whichostrel_Click);
    // Accept starts nothing while the instrument is busy elsewhere.
    Command1[0]->setEnabled(!InstrumentBusy());
    // Accept's enabled state follows the busy signal; the lambda's context is this, so the
    // connection ends with the window.
    connect(&exchangeSignals(), &ExchangeSignals::busyChanged, this,
            [this](bool busy) { Command1[0]->setEnabled(!busy); });
    Load();
    FitTextsWhenShown(this);
}

// The page is created without a parent; addTab reparents it to the tab widget, which then owns it.
QWidget* frmTheodolite::AddTab(const QString& title, const QString& text)
{
    auto* page = new QWidget;
    auto* label = new QLabel(text, page);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(label, 120, 120, 5760, 1080);
    whichostrel->addTab(page, title);
    return page;
}

// NoInsert keeps a typed value as the current text without adding it to the list; the caption sits
// 60 twips lower to line up with the box.
QComboBox* frmTheodolite::AddBox(const QString& label, const QStringList& items, int left, int top, int width)
{
    auto* caption = new QLabel(label, this);
    PlaceTwips(caption, left, top + 60, 1140, 255);
    auto* box = new QComboBox(this);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    PlaceTwips(box, left + 1200, top, width, 315);
    return box;
}

// The boxes show the current settings.
void frmTheodolite::Load()
{
    screens().SetBusy(false);
    CenterOnMain(this);
    if (!COMPort.isEmpty()) {
        // MatchFixedString compares without case, so a stored "com1" shows in the list's spelling;
        // a port not in the list is shown as stored.
        const int item = txtcomport->findText(COMPort, Qt::MatchFixedString);
        txtcomport->setCurrentText(item >= 0 ? txtcomport->itemText(item) : COMPort);
    }
    // When COMSettings does not parse, the constructor's defaults stay.
    if (const auto s = ParseSettings(COMSettings)) {
        baudrate->setCurrentText(QString::number(s->baudRate));
        Parity->setCurrentText(ParityName(s->parity));
        databits->setCurrentText(QString::number(s->dataBits));
        // 1.5 stop bits has an enum value of its own; the other values print as their numbers 1
        // and 2.
        stopbits->setCurrentText(s->stopBits == QSerialPort::OneAndHalfStop ? QStringLiteral("1.5")
                                                                             : QString::number(s->stopBits));
    }
    // An Instrument that matches no type name (compared without case) opens the first tab.
    int tab = Topcon;
    for (int t = Topcon; t <= Simulate; ++t)
        if (Instrument.compare(TypeNames[t], Qt::CaseInsensitive) == 0)
            tab = t;
    whichostrel->setCurrentIndex(tab);
    // Called directly because setCurrentIndex emits currentChanged only when the index changes,
    // and the first tab is already current after the tabs are added.
    whichostrel_Click(tab);
}

void frmTheodolite::whichostrel_Click(int tab)
{
    // Simulate leaves the boxes as the previous tab left them; -1 comes when the widget has no
    // current tab.
    if (tab == Simulate || tab < 0)
        return;
    for (QComboBox* box : {baudrate, Parity, databits, stopbits})
        box->setEnabled(tab != None);
}

// COMPort and COMSettings from the boxes; false (with a message) when a box is
// empty, when a box's text could not be kept in the CFG file (a control
// character, a line longer than the reader takes) or, for an instrument that
// is to be connected, the port has no device.
bool frmTheodolite::TakeSerialBoxes(bool needsPort)
{
    // Any empty box stops Accept before anything is checked or changed.
    for (QComboBox* box : {txtcomport, baudrate, databits, stopbits, Parity}) {
        if (box->currentText().isEmpty()) {
            MsgBox(QStringLiteral("Select the communications parameters: COMport, baudrate, databits, stopbits, "
                                  "and parity. You will need to match these to the settings in the instrument.  "
                                  "Consult the instrument's manual if you do not know them. If you don't have an "
                                  "total station connected, then select 'None'"),
                   Buttons::OK, Icon::Information);
            return false;
        }
    }
    // Only None, Even and Odd (in any case) produce a settings line; another typed parity still
    // lets COMPort be stored but leaves COMSettings as it was. Example: 9600, even, 8, 1 gives
    // "9600,E,8,1".
    const QString parity = Parity->currentText().toUpper();
    const bool settingsTaken = parity == u"EVEN" || parity == u"ODD" || parity == u"NONE";
    const QString settings = baudrate->currentText() + u',' + parity.left(1) + u',' + databits->currentText() + u','
                           + stopbits->currentText();
    // What the CFG file's lines could not hold is refused before anything changes.
    for (const auto& [what, key, value] :
         {std::tuple(QStringLiteral("The COM Port"), QStringLiteral("COMport"), txtcomport->currentText()),
          std::tuple(QStringLiteral("The communications parameters"), QStringLiteral("Settings"),
                     settingsTaken ? settings : QString())}) {
        if (const std::optional<QString> refusal = KeyLineRefusal(what, key, value)) {
            MsgBox(*refusal);
            return false;
        }
    }
    // Simulate passes needsPort false and skips the device check.
    if (needsPort && !DevicePath(txtcomport->currentText())) {
        MsgBox(UnknownPortMessage(txtcomport->currentText()), Buttons::OK, Icon::Information);
        return false;
    }
    // The globals change only after every check has passed.
    COMPort = txtcomport->currentText();
    if (settingsTaken)
        COMSettings = settings;
    return true;
}

void frmTheodolite::Command1_Click(int index)
{
    if (index == 1) {   // Cancel changes nothing; while this window's Accept waits it ends the wait
        if (connecting)
            CancelFlag = true;
        else
            done(Rejected);
        return;
    }
    const int tab = whichostrel->currentIndex();
    // Busy is checked again at click time. The None tab never reads the serial boxes, and Simulate
    // reads them without the device check.
    if (InstrumentBusy() || (tab != None && !TakeSerialBoxes(tab != Simulate)))
        return;
    // The Ostrel warning is cleared and the screens are told of the change before the new type is
    // set.
    warning(Warning::Ostrel) = false;
    screens().StateChanged();
    switch (tab) {
    case None:
        Instrument = TypeNames[None];
        // True means angles and distance are hand entered; false means coordinates.
        VHDMode = Option1[0]->isChecked();
        break;
    case Simulate:
        Instrument = TypeNames[Simulate];
        break;
    default:
        Instrument = TypeNames[tab];
        // While this is set, Cancel only raises CancelFlag instead of closing the window under the
        // running initialisation.
        connecting = true;
        // A port that cannot be opened is told once and counts as
        // initialised: cabling the instrument does not mend it.
        InitializeCommOnChosenPort();
        connecting = false;
        break;
    }
    // Every accepted tab writes all four keys, including COMport and Settings, which the None tab
    // leaves as they were.
    WriteSettings();
    done(Accepted);
}

void frmTheodolite::WriteSettings()
{
    KeyTable keys = Keys({"Instrument", "COMport", "Settings", "VHD"});
    keys[0].value = Instrument;
    keys[1].value = COMPort;
    keys[2].value = COMSettings;
    keys[3].value = VHDMode ? QStringLiteral("True") : QStringLiteral("False");
    WriteCfgKeys(keys);
}
