// The recording screen: a fixed part designed once, and one labelled box per
// optional CFG field laid out at run time. It shows the program's state and
// the current record of the points table; the project data reach it through
// the Screens interface.
#pragma once

#include "screen_layout.h"
#include "screens.h"
#include "state.h"

#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

// A label that reports a click (the red warning labels).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class frmMain : public QWidget, public Ostrel::Screens {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Start-up and shut-down of the whole program (the Load and Unload events).
    void Form_Load();
    void Form_Unload();

    // Ostrel::Screens
    void ClearDBfields() override;
    void FormatVarList() override;
    void ShowValues() override;
    void UpDatePointNo() override;
    void EmptyShotBoxes() override;
    void ShowPointsTableName(const QString& name) override;
    void ShowTotalRecords(const QString& total) override;
    void HideBlankFieldsLabel() override;
    void UnitListChanged() override;
    void PrismListChanged() override;
    void StateChanged() override;
    void SetBusy(bool busy) override;
    void ShowProgressPicture(int n) override { emit progressPicture(n); }

    void CheckFields();
    void FindBlankField();

    // The instrument link's initialisation, retried until the instrument
    // answers or the user cancels (askFirst: ask to cable it before each try).
    std::function<bool(bool askFirst)> initializeComm;
    // Creates the speech voice; false when no speech engine is there.
    std::function<bool()> createVoice;

    // Size of the screen in twips.
    int FormWidth() const { return formWidth; }
    int FormHeight() const { return formHeight; }

    // The box of field i (a text, number or menu box), or null.
    QWidget* FieldBox(int i) const;

    // Record bar
    QFrame* Picture1;
    QLabel *Label7, *lblCurrentRecord, *Label5;
    QComboBox* txtPT;
    QLineEdit *txtCurrentRecord, *txtTotalRecords;
    // Object ID row
    QFrame* Shape3;
    QLabel *Label2, *lblUnit, *lblID, *lblSuffix;
    QComboBox *txtUnit, *txtID;
    QLineEdit* txtSuffix;
    // Instrument fields
    QFrame* Shape1;
    QLabel *Label4, *lblPrism, *lblPoleHT, *lblX, *lblY, *lblZ, *lblHangle, *lblVangle, *lblSlopeD;
    QComboBox* txtPrism;
    std::array<QComboBox*, 3> txtXYZ;
    QLineEdit *txtPoleHT, *txtHangle, *txtVangle, *txtSlopeD;
    // Optional fields
    QLabel *Label1, *lblBlankFields, *Label8;
    std::array<QLabel*, Ostrel::MaxFields + 1> VarLabel{};
    std::array<QLineEdit*, Ostrel::MaxFields + 1> TextBox{};
    std::array<QLineEdit*, Ostrel::MaxFields + 1> NumberBox{};
    std::array<QComboBox*, Ostrel::MaxFields + 1> MenuBox{};
    // Commands
    QPushButton *Command2, *cmdShoot, *cmdPlusShot, *Command1;
    std::array<QPushButton*, Ostrel::MaxButtons + 1> Button{};
    // Labels at the top
    QLabel* lblAutoFind;
    ClickLabel *lblCFGWarning, *lblDBWarning, *lblPointsWarning, *lblPoleWarning, *lblOstrelWarning,
        *lblStationWarning, *lblUnitsWarning;

    // Numeric value of the suffix box of the record shown.
    int LastSuffix = 0;

signals:
    // A warning label was clicked: the main window runs its command.
    void warningClicked(Ostrel::Warning which);
    // The status panels, check marks or recent files may have changed.
    void frameStateChanged();
    // Status panel 6 is to show progress picture n of a running shot.
    void progressPicture(int n);

protected:
    QSize sizeHint() const override;

private:
    void buildRecordBar();
    void buildObjectRow();
    void buildInstrumentFields();
    void buildOptionalPart();
    void buildCommands();
    void buildTopLabels();
    void setFormSize(int widthTwips, int heightTwips);
    void removeFieldControls();
    void showFixedField(int i, Ostrel::FixedControl fixed, const QString& prompt);
    void createFieldControls(int i, const Ostrel::FieldPlace& place);
    void fillOffsetChoices();
    void showRecordBoxes();
    void showPrismOfRecord(const QVariant& prism);
    bool unloaded = false;
    int formWidth = 8205, formHeight = 4920;
    int label8Top = Ostrel::Label8Design.top;   // twips; moves down only
};
