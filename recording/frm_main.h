// The recording screen: a fixed part designed once, and one labelled box per
// optional CFG field laid out at run time. It shows the program's state and
// the current record of the points table; the project data reach it through
// the Screens interface.
#pragma once

#include "box_changes.h"
#include "fit_texts.h"
#include "main_commands.h"
#include "modal.h"
#include "point_edits.h"
#include "prompter.h"
#include "screen_layout.h"
#include "screens.h"
#include "recording_step.h"
#include "shot_plan.h"
#include "state.h"
#include "suspending_events.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWindow;
class frmTakeshot;
class frmXShot;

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
    // The program is about to end (its window closed, File > Exit): a box
    // entered is left first, so that a value typed into it is asked about
    // as before every other command. The end is not held up: Yes stores the
    // value, No drops it.
    void Form_QueryUnload();

    // The list picks of the ID, prism and unit boxes do nothing now: the
    // program is filling controls, or a key left them waiting for Enter.
    bool picksQuiet() const { return Ostrel::EventsSuspended() || picksWaitForEnter; }
    // A shot runs: from its start until it is stored or given up.
    bool shotRunning() const { return shotsRunning > 0; }

    // Ostrel::Screens
    void ClearDBfields() override;
    void FormatVarList() override;
    void ShowValues() override;
    void UpDatePointNo() override;
    void EmptyShotBoxes() override;
    void ShowPointsTableName(const QString& name) override;
    void ShowTotalRecords(const QString& total) override;
    void HideBlankFieldsLabel() override;
    void StateChanged() override;
    void SetBusy(bool busy) override;
    void ShowProgressPicture(int n) override;
    // The prism choice in the middle of a measurement (frmSelectPrism).
    void ShowPrismWindow() override;
    void ChoosePointsTable() override;

    void CheckFields();
    void FindBlankField();
    // The screen shows no record: its boxes are emptied and nothing of the
    // record shown before is kept, to go back to or to carry into a shot.
    void forgetShownRecord();

    // Shots. CheckStatus is true when a shot is refused (after its message).
    bool CheckStatus();
    void cmdShoot_Click();                 // New Object
    void cmdPlusShot_Click();              // +-Shot
    void Button_Click(int index);          // shot buttons 1..6
    // Measures the shot of the object with the chosen prism and stores it
    // whole, in one transaction, as the recording step plans it from the
    // screen as it was when the shot began (before): its record and, for a
    // new object, its unit found by Auto-Find Unit with the unit's defaults
    // and the presets of shot button `button` (0: none), and the unit's last
    // ID. What is asked is asked before anything is stored. NotTaken:
    // cancelled or refused, nothing stored (CancelFlag set), the screen
    // shows what it showed. NoUnit: the unit lookup was cancelled; nothing
    // stored, the table's last record is shown.
    enum class ShotOutcome { Stored, NotTaken, NoUnit };
    ShotOutcome Take_Shot(Ostrel::ScreenValue before, const Ostrel::ShotObject& object, bool newObj,
                          int button = 0);
    void Command1_Click();                 // X-Shot: measures, stores nothing

    // The unit's last ID steps back by one when id is that last ID. The
    // shots and the edits keep the units' rows through their plans, in their
    // own transactions; a unit that got a row there is put into the unit
    // list by listUnitAdded once that is committed.
    void DecrementID(const QString& unit, const QString& id, int suffix);
    void listUnitAdded();

    QString SelectedUnit;                  // the default unit; empty: none

    // Writes one column of the shown record (scope 0) or of every shot of the
    // shown object, keeping the units table in step. A value that cannot be
    // written is told and leaves the records as they were; false then, or
    // when there was nothing to write.
    bool UpdatePointsTable(const QString& variable, const QString& value, int showMessage, int scope);
    // The unit box's Enter: the shown first shot moves to the unit in the box,
    // with the unit's next ID and defaults, in one transaction. False when
    // the record could not be moved (after a message).
    bool txtUnit_Enter();
    // Deletes the shown shot or its whole object, after asking.
    void DeleteRecord();
    void Command2_Click();                 // Delete Obj

    // The screen's key preview: Esc, record moves, Delete, the keypad's +
    // and the shot buttons' Ctrl shortcuts. True when the key is used up.
    bool Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift);

    // The main window's commands that the warning labels run; none by default.
    MainCommands* mainCommands = nullptr;

    // The coordinate before an offset, and after it (frmOffSet).
    double OriginalXYZ = 0, OffsetValue = 0;

    // Makes the record with that number the one the screen shows and edits,
    // as the record keys move to a record: a box of the screen in focus is
    // left first, so that a change typed into it is asked about for the
    // record it was typed for. The other windows (plot, data grid) make a
    // record current only through here. False, with the shown record kept,
    // when the record is not in the table or the box keeps the focus.
    bool ShowRecord(int recNo);

    // Shows a modal dialog; tests act on the dialog instead.
    ModalRunner runModal = ExecModal;
    // Opens the units editor on a new rectangle unit with the corners
    // (x1, y1) and (x2, y2); true when the lookup is to search again, false
    // when it ends as cancelled (as it does without an editor).
    std::function<bool(double x1, double y1, double x2, double y2)> ShowUnitsEditor;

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
    // The fixed box of a built-in field (UNIT, ID, SUFFIX, PRISM: the pole
    // height, X, Y, Z and the angles), or null.
    QWidget* FixedBox(const QString& fieldName) const;
    static QString BoxText(const QWidget* box);
    static void SetBoxText(QWidget* box, const QString& text);
    // The line the box is edited in: the box itself or its list's edit line.
    static QLineEdit* BoxLine(QWidget* box);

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
    QLabel* Label10;   // the earlier edition's second help text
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

    // The shot progress window, loaded by the earlier edition's Topcon
    // measurement and never shown; null until then.
    frmTakeshot* takeshot = nullptr;

signals:
    // The status panels, check marks or recent files may have changed.
    void frameStateChanged();
    // Status panel 6 is to show progress picture n of a running shot.
    void progressPicture(int n);
    // ShowValues showed the current record of PointsRS.
    void recordShown();
    // A measure-only shot measured the point in Shot.
    void measureOnlyShotTaken();
    // A shot was stored in the points table.
    void shotStored();

protected:
    QSize sizeHint() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildRecordBar();
    void buildObjectRow();
    void buildInstrumentFields();
    void buildOptionalPart();
    void buildCommands();
    void buildTopLabels();
    void setFormSize(int widthTwips, int heightTwips);
    void placeAtStartUp();
    void sizeForFirstRun();
    // Gives every text its room, from the places the layout gave the
    // controls; the screen grows from its size in twips as needed.
    void fitTexts();
    void removeFieldControls();
    void showFixedField(int i, Ostrel::FixedControl fixed, const QString& prompt);
    void createFieldControls(int i, const Ostrel::FieldPlace& place);
    void fillOffsetChoices();
    QStringList showRecordBoxes();
    void editsStartAgain();
    // The unit and prism lists follow the project notice (frm_main_lists.cpp).
    void followNotice();
    void followUnits(bool projectNew);
    void followDatabase();
    void followPrisms(bool sameDatabase);
    std::optional<QString> prismChosen() const;
    void showChosenPrism();
    // The chosen prism was deleted in the prisms editor.
    bool chosenPrismDeleted = false;
    // The site database the screen followed last: the default unit's.
    QString followedDatabase;
    // A prism for the shot: with none chosen, the shot asks for one in the
    // prism window. False when the user cancels.
    bool prismForShot();
    bool prismInWindow();
    void showEmptyTable();
    // The screen shows a record of the points table (ShowValues) and has
    // not forgotten it since: when the table has lost every record, it is
    // the screen that forgets it.
    bool showsRecord = false;
    void previewKeys();
    bool previewKey(int keyCode, Qt::KeyboardModifiers shift);
    MainCommands& commands();
    void connectBoxes();
    void connectFieldBox(int i);
    // Events of the boxes, dispatched by box. A key press handler returns
    // true when the key is used up.
    bool boxKeyPress(QWidget* box, const QKeyEvent& key);
    bool refusedDuringShot(QWidget* w, const QEvent& event);
    // The box in focus (frm_main_focus.cpp): entered and left as the
    // window's focus moves, whether or not the window is the active one.
    void followWindowFocus();
    QWidget* screenFocus() const;
    void focusMoved();
    QPointer<QWidget> enteredBox;
    bool followingFocus = false;
    QPointer<QWindow> focusWindow;
    QMetaObject::Connection focusWatch;
    void boxEntered(QWidget* box);
    void boxLeft(QWidget* box);
    void boxClicked(QWidget* box);
    // Editing is refused while the instrument is talked to (the project must
    // not change under a running exchange) and while a shot runs (nothing
    // done meanwhile may change it).
    bool editingLocked() const;
    // Writing records
    // Writes the values as UpdatePointsTable does; with unitFields the
    // unit's row also takes the record's unit fields.
    bool updatePoints(const Ostrel::ColumnValues& values, int showMessage, int scope, bool unitFields = false);
    void tellChange(int count);
    // Optional field boxes
    int fieldOfBox(const QObject* box) const;
    void fieldEntered(int i);
    bool fieldKeyPress(int i, const QKeyEvent& key);
    bool fieldEnter(int i);
    bool fieldEsc(int i);
    void fieldLeft(int i);
    void fieldClicked(int i);
    void menuPicked(int i);
    void menuDropDown(int i);
    void numberChanged(int i);
    QString typedValue(int i) const;
    bool commitTyped(int i);
    bool fieldRefuses(int i, const QString& text);
    bool addMenuTerm(int i, const QString& term);
    bool commitField(int i, const QString& text);
    static QString lengthRefusal(int i);
    // Changes of the boxes' texts, typed or not (frm_main_box_changes.cpp).
    void followChanges(QWidget* box);
    void boxChanged(QWidget* box, QLineEdit& edit, const QString& before);
    bool typedKeyUsed(QWidget* box, const QKeyEvent& key);
    void tellAfterChange(QWidget* box, const QString& message, bool selectAll = false);
    void focusBack(QWidget* box);
    Ostrel::TypingRules typingRules(const QWidget* box) const;
    void markEdited(const QWidget* box, const QString& before);
    // ID box
    void txtID_GotFocus();
    void txtID_DropDown();
    bool txtID_KeyPress(const QKeyEvent& key);
    void txtID_Enter();
    bool idRefused();
    void txtID_Change();
    void txtID_LostFocus();
    // Prism, points-table and suffix boxes
    void txtPrism_GotFocus();
    void txtPrism_Click();
    bool txtPrism_KeyPress(const QKeyEvent& key);
    void txtPrism_Enter();
    void txtPrism_LostFocus();
    void txtPT_DropDown();
    void txtPT_Click();
    void txtPT_LostFocus();
    void txtSuffix_GotFocus();
    bool txtSuffix_KeyPress(const QKeyEvent& key);
    void txtSuffix_Enter();
    void txtSuffix_LostFocus();
    // Unit box
    void txtUnit_DropDown();
    bool txtUnit_KeyPress(const QKeyEvent& key);
    bool shownIsLastRecord();
    void txtUnit_Click();
    void txtUnit_LostFocus();
    // X, Y and Z boxes
    void txtXYZ_DropDown(int k);
    void txtXYZ_GotFocus(int k);
    void txtXYZ_Click(int k);
    bool txtXYZ_KeyPress(int k, const QKeyEvent& key);
    void txtXYZ_LostFocus(int k);
    bool txtXYZ_Commit(int k);
    void showOriginalXYZ(int k);
    // Record moves and deletion
    bool moveRecord(int keyCode);
    bool showEmptiedTable(int keyCode);
    bool tableWithRecordsFor(int keyCode) const;
    bool recordMoveKey(int keyCode) const;
    bool recordBarKey(int keyCode, Qt::KeyboardModifiers shift);
    void moveBy(int records);
    void moveByKey(int keyCode, int steps);
    bool leaveBoxes();
    void showMovedRecord();
    void showAfterDeletion(int neighbour, int shown);
    bool shownRecordGone();
    // Shots
    bool shotRefused(bool storing);
    // The shot commands are disabled while any exchange with the instrument
    // runs, and from the start of a shot to the end of its storing, so that
    // no second shot starts meanwhile; they come back on every way out.
    // Meanwhile nothing the user does on the screen reaches the shot (see
    // editingLocked), and the end of the shot takes the focus back to the
    // record bar before the boxes act again.
    void refreshShotCommands();
    int shotsRunning = 0;
    struct ShotLock {
        explicit ShotLock(frmMain& f) : f(f)
        {
            ++f.shotsRunning;
            f.refreshShotCommands();
        }
        ~ShotLock()
        {
            if (f.shotsRunning == 1)
                f.Picture1->setFocus();
            --f.shotsRunning;
            f.refreshShotCommands();
        }
        frmMain& f;
    };
    static void takePrismFrom(const QComboBox& prisms);
    void showMeasurement();
    bool shootNewObject(int button);
    void focusFirstBlank(bool announce);
    void showLastRecord();
    void showStoredShot(const Ostrel::ShotPlan& plan, int recNo);
    void showUnitChanged(const Ostrel::ShotPlan& plan);
    // The recording step (frm_main_step.cpp): the screen as one value, the
    // step over it, and its questions asked here.
    int chosenPrism() const;
    Ostrel::ScreenValue screenValue() const;
    Ostrel::RecordingStep step() const;
    void showObject(const Ostrel::ShotObject& object);
    void restoreScreen(const Ostrel::ScreenValue& v);
    Ostrel::Reply ask(const Ostrel::Question& q);
    bool askInWindow(QDialog& window, const QString& question);
    template <typename Plan, typename D>
    std::optional<Plan> settle(D decide)
    {
        return Ostrel::Settle<Plan>(decide, [this](const Ostrel::Question& q) { return ask(q); });
    }
    void takeDefaultUnit(const Ostrel::RecordingStep& s);
    // Unit lookup
    void markUnit(bool differs, std::optional<bool> bold);
    // Edit state of the boxes: the text each field box held when its edit
    // began (kept per box: a refused value takes the focus back after another
    // box had it), which field boxes were typed into since they got the
    // focus, the ID box likewise; a change message the next write keeps to itself.
    Ostrel::FieldArray<QString> BoxOldValue;
    Ostrel::FieldArray<bool> BoxEdited{};
    bool IDEdited = false;
    bool SuppressChangeMessage = false;
    // A key on the screen while records are shown makes the list picks of
    // the ID, prism and unit boxes wait for Enter: a key that steps through a
    // closed list must not rewrite the record at every step. Typing in such a
    // box, opening its list, or showing a record lets picks act again.
    bool picksWaitForEnter = false;
    // The prism chosen when the prism list was last emptied ("" none), for the
    // list filled again; no value when there was no list to choose from.
    std::optional<QString> prismChoiceKept;
    frmXShot* xShot = nullptr;
    bool unloaded = false;
    int formWidth = Ostrel::ThisScreenDesign().formWidth, formHeight = Ostrel::ThisScreenDesign().formHeight;
    OstrelWindows::DesignPlaces laidOut;   // the controls' places before fitting the texts
    QSize fittedSize;
    int label8Top = Ostrel::ThisScreenDesign().label8.top;   // twips
};
