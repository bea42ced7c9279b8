// Every window the program shows, on a project whose prompts, button titles
// and names are longer than the design's places: each caption, prompt, name,
// grid heading and information text can be read whole, measured in the
// control's own font (the fonts differ from machine to machine), and every
// control lies inside its window; in both editions, each on its own sample
// project. With OSTREL_SCREENSHOTS set to a folder, each window is also
// saved there as a picture.
#include "frm_about.h"
#include "frm_buttons.h"
#include "frm_ce_updownload.h"
#include "frm_data_grid.h"
#include "frm_dup_id.h"
#include "frm_edit_field.h"
#include "frm_horiz_angle.h"
#include "frm_import_fields.h"
#include "frm_input_tables.h"
#include "frm_main.h"
#include "frm_manualshot.h"
#include "frm_menu.h"
#include "frm_offset.h"
#include "frm_plot.h"
#include "frm_point_windows.h"
#include "frm_pointfiles.h"
#include "frm_select_prism.h"
#include "frm_select_unit.h"
#include "frm_status.h"
#include "frm_takeshot.h"
#include "frm_theodolite.h"
#include "frm_xshot.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "sample_fixture.h"
#include "scripted_prompter.h"
#include "state.h"
#include "unit_queries.h"

#include "db/database.h"
#include "earlier_edition.h"
#include "edition.h"
#include "extras_fixture.h"
#include "files.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTabBar>
#include <functional>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// Long prompts for built-in and optional fields, a prompt that is one long
// word, and a long shot-button title.
void lengthenTexts(const QString& cfg)
{
    // These prompts are longer than the places designed for them, and the NOTES prompt is one long
    // word that wrapping cannot break. They are written before `MDIForm_Load` reads the
    // configuration.
    const std::pair<const char*, const char*> prompts[] = {
        {"[UNIT]", "Stratigraphic context number"}, {"[X]", "Easting in metres"},
        {"[SLOPED]", "Slope distance in metres"},   {"[CODE]", "Find category and material"},
        {"[EXCAVATOR]", "Excavator's initials"},    {"[NOTES]", "Palaeoenvironmental"},
    };
    for (const auto& [section, prompt] : prompts)
        WriteIniSection(cfg, QLatin1String(section), {{QStringLiteral("Prompt"), QLatin1String(prompt)}});
    WriteIniSection(cfg, QStringLiteral("[BUTTON1]"), {{QStringLiteral("Title"), QStringLiteral("Charcoal sample")}});
}

// A plain QFrame (a panel or border) counts as a frame; labels and scroll areas are QFrames too
// but are excluded. `checkCovered` skips frames, because a label drawn over the frame around it is
// expected.
bool isFrame(const QWidget* w)
{
    return qobject_cast<const QFrame*>(w) && !qobject_cast<const QLabel*>(w)
        && !qobject_cast<const QAbstractScrollArea*>(w);
}

// Drops each mnemonic ampersand so the measured text matches what is drawn: "&Save" becomes
// "Save", and "&&" becomes "&".
QString caption(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
}

// Names a control for a fault line, for example: QLabel "Easting in metres".
QString nameOf(const QWidget* w, const QString& text)
{
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), text);
}

// Width of the widest line, because multi-line text needs only that much across: "ab\nabcd"
// measures as "abcd".
int widest(const QFontMetrics& fm, const QString& text)
{
    int width = 0;
    for (const QString& line : text.split(u'\n'))
        width = std::max(width, fm.horizontalAdvance(line));
    return width;
}

// Where a label's text stands, in its parent's coordinates.
QRect labelText(const QLabel* l)
{
    // The room is the contents rectangle with the label's margin taken off every side.
    const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const QFontMetrics fm = l->fontMetrics();
    // Wrapped text is laid out by the font inside the room with the label's alignment. Unwrapped
    // text is a block as wide as its widest line and one font height per line, placed in the room
    // by the style's alignment rule.
    const QRect text = l->wordWrap() ? fm.boundingRect(room, int(l->alignment()) | Qt::TextWordWrap, l->text())
                                     : QStyle::alignedRect(l->layoutDirection(), l->alignment(),
                                                           QSize(widest(fm, l->text()),
                                                                 fm.height() * int(l->text().count(u'\n') + 1)),
                                                           room);
    // Moved by the label's position into parent coordinates, so it can be compared with the
    // geometry of sibling controls.
    return text.translated(l->pos());
}

void checkLabel(const QLabel* l, QStringList& faults)
{
    if (l->text().isEmpty())
        return;
    const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const QFontMetrics fm = l->fontMetrics();
    // Unwrapped text needs its widest line across and one font height for each line down.
    QSize needed(widest(fm, l->text()), fm.height() * int(l->text().count(u'\n') + 1));
    if (l->wordWrap())
        needed = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, l->text()).size();
    // A fault is recorded if either the width or the height is too small.
    if (needed.width() > room.width() || needed.height() > room.height())
        faults << nameOf(l, l->text()) + QStringLiteral(" needs %1x%2, has %3x%4")
                                              .arg(needed.width()).arg(needed.height())
                                              .arg(room.width()).arg(room.height());
}

void checkButton(const QAbstractButton* b, QStringList& faults)
{
    // The style option is filled from the button itself, so the style computes the same text area
    // it paints.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    // The content rectangle depends on the kind of button: radio and check boxes leave room for
    // their indicator, and push buttons for their bevel.
    const QStyle::SubElement contents = qobject_cast<const QRadioButton*>(b) ? QStyle::SE_RadioButtonContents
                                        : qobject_cast<const QCheckBox*>(b)  ? QStyle::SE_CheckBoxContents
                                                                             : QStyle::SE_PushButtonContents;
    const int room = b->style()->subElementRect(contents, &opt, b).width();
    // Only the width is checked, on the caption without its ampersands.
    const int needed = b->fontMetrics().horizontalAdvance(caption(b->text()));
    if (needed > room)
        faults << nameOf(b, b->text()) + QStringLiteral(" needs %1, has %2").arg(needed).arg(room);
}

void checkCombo(const QComboBox* c, QStringList& faults)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    // The edit field as the style lays it out, less 4 pixels.
    const int room =
        c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width() - 4;
    // Every item is checked, since any of them can be shown once it is chosen.
    QStringList texts;
    for (int k = 0; k < c->count(); ++k)
        texts << c->itemText(k);
    // The current text is also checked when the user cannot type into the box, since it may not be
    // one of the items.
    if (!c->isEditable() || c->lineEdit()->isReadOnly())
        texts << c->currentText();
    for (const QString& t : texts)
        if (c->fontMetrics().horizontalAdvance(t) > room)
            faults << nameOf(c, t) + QStringLiteral(" needs %1, has %2")
                                         .arg(c->fontMetrics().horizontalAdvance(t)).arg(room);
}

void checkTabs(const QTabBar* bar, QStringList& faults)
{
    for (int k = 0; k < bar->count(); ++k) {
        const QRect tab = bar->tabRect(k);
        // A tab is cut if its rectangle reaches past the bar or its caption is wider than the tab.
        if (!bar->rect().contains(tab) || bar->fontMetrics().horizontalAdvance(caption(bar->tabText(k))) > tab.width())
            faults << nameOf(bar, bar->tabText(k)) + QStringLiteral(" is cut");
    }
}

// Every visible heading of a grid fits its section, as the style lays out
// the section's label: each line across, all its lines down.
void checkHeadings(const QHeaderView* header, QStringList& faults)
{
    const QFontMetrics fm = header->fontMetrics();
    // Iterates over logical sections, so the model's heading for each section is paired with that
    // section's size and hidden state.
    for (int logical = 0; logical < header->count(); ++logical) {
        const QString text = header->model()->headerData(logical, header->orientation()).toString();
        if (header->isSectionHidden(logical) || text.isEmpty())
            continue;
        QStyleOptionHeader opt;
        opt.initFrom(header);
        opt.section = logical;
        opt.text = text;
        // A rectangle at the origin with the section's size is enough, because only the width and
        // height of the label room are used.
        opt.rect = header->orientation() == Qt::Horizontal ? QRect(0, 0, header->sectionSize(logical), header->height())
                                                           : QRect(0, 0, header->width(), header->sectionSize(logical));
        const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, header);
        const QVariant own = header->model()->headerData(logical, header->orientation(), Qt::TextAlignmentRole);
        // The model's own alignment for the section wins over the header's default, and it decides
        // whether the heading wraps.
        const int flags = own.isValid() ? own.toInt() : int(header->defaultAlignment());
        QSize needed(widest(fm, text), fm.height() * int(text.count(u'\n') + 1));
        if (flags & Qt::TextWordWrap)
            needed = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text).size();
        if (needed.width() > room.width() || needed.height() > room.height())
            faults << nameOf(header, text) + QStringLiteral(" needs %1x%2, has %3x%4")
                                                 .arg(needed.width()).arg(needed.height())
                                                 .arg(room.width()).arg(room.height());
    }
}

void checkReadOnlyBox(const QLineEdit* e, QStringList& faults)
{
    const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
    // The width left for text is the box width less its frame on both sides and 4 pixels.
    const int room = e->width() - 2 * frame - 4;
    if (e->fontMetrics().horizontalAdvance(e->text()) > room)
        faults << nameOf(e, e->text()) + QStringLiteral(" needs %1, has %2")
                                             .arg(e->fontMetrics().horizontalAdvance(e->text())).arg(room);
}

// Every control inside its parent, up to the window; what a scroll area
// holds (the recording screen in the main window) may be scrolled to.
bool insideWindow(const QWidget* w, const QWidget* window)
{
    // Walks from the control up to the window, requiring each widget to lie within its parent's
    // rectangle. The caller only passes controls whose window is `window`, so the walk ends there.
    for (; w != window; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        // A widget whose parent is the viewport of a scroll area may lie beyond the viewport,
        // because it can be scrolled into view.
        const bool scrolled = parent->parentWidget() && qobject_cast<const QAbstractScrollArea*>(parent->parentWidget())
            && static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport() == parent;
        if (!scrolled && !parent->rect().contains(w->geometry()))
            return false;
    }
    return true;
}

// A label's text must not lie under another control beside it.
void checkCovered(const QLabel* l, QStringList& faults)
{
    if (l->text().isEmpty())
        return;
    const QRect text = labelText(l);
    // Only siblings are compared: other labels by where their text stands, other controls by their
    // whole geometry. Two overlapping labels are reported once from each side.
    for (QObject* o : l->parentWidget()->children()) {
        auto* other = qobject_cast<QWidget*>(o);
        // Separate windows, hidden controls and plain frames cannot hide the text, so they are
        // skipped.
        if (!other || other == l || other->isWindow() || other->isHidden() || isFrame(other))
            continue;
        auto* otherLabel = qobject_cast<QLabel*>(other);
        if (otherLabel && otherLabel->text().isEmpty())
            continue;
        const QRect place = otherLabel ? labelText(otherLabel) : other->geometry();
        if (text.intersects(place))
            faults << nameOf(l, l->text()) + QStringLiteral(" lies under ") + nameOf(other, otherLabel ? otherLabel->text() : QString());
    }
}

// Why texts of the window cannot be read whole: one line a fault.
QStringList unreadableTexts(QWidget* window)
{
    QStringList faults;
    // Takes every descendant that is visible in this same window. Children of combo boxes and tab
    // bars are skipped, because the box or bar is checked as a whole.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisibleTo(window) || qobject_cast<QComboBox*>(w->parentWidget())
            || qobject_cast<QTabBar*>(w->parentWidget()))
            continue;
        bool checked = true;
        // The first matching kind decides the check. An editable line edit, or any other control,
        // gets no check.
        if (auto* l = qobject_cast<QLabel*>(w)) {
            checkLabel(l, faults);
            checkCovered(l, faults);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            checkButton(b, faults);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            checkCombo(c, faults);
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            checkTabs(bar, faults);
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            checkHeadings(h, faults);
        } else if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly()) {
            checkReadOnlyBox(e, faults);
        } else {
            checked = false;
        }
        // Only controls that had their text checked are also tested for lying inside the window.
        if (checked && !insideWindow(w, window))
            faults << nameOf(w, w->objectName()) + QStringLiteral(" lies outside the window");
    }
    return faults;
}

using Look = std::function<void(QWidget&)>;

// A window and how the program comes to show it; each time it shows, look at it.
struct Window {
    const char* name;
    // Receives the main window and the look to call each time the window is shown; it may call the
    // look several times, or not at all.
    std::function<void(mdiMain&, const Look&)> open;
};

// Lets the test framework print a parameter by its name.
void PrintTo(const Window& w, std::ostream* os)
{
    *os << w.name;
}

// The sample project with long texts, opened in the main window.
class WindowTexts : public testing::TestWithParam<Window> {
protected:
    void SetUp() override
    {
        // The texts are lengthened before the load, so the windows are built from the long
        // prompts.
        lengthenTexts(cfg);
        prompter.answers = {Answer::Yes};   // continue with the stored station
        main.MDIForm_Load();
    }
    QTemporaryDir dir;
    // Declared after `dir`, which it copies into; the earlier edition uses its own sample project.
    QString cfg = Edition10() ? CopyEarlierSampleProject(dir) : CopySampleProject(dir);
    ScriptedPrompter prompter;
    mdiMain main;

    void lookAtEveryText()
    {
        // Named members rather than a structured binding: clang 14 cannot capture one.
        const char* name = GetParam().name;
        // Counts the shows; the count numbers the pictures, for example "TotalStation1.png" for
        // the first tab and "10-TotalStation2.png" for the second tab in edition 10.
        int looked = 0;
        GetParam().open(main, [&](QWidget& window) {
            ++looked;
            const QStringList faults = unreadableTexts(&window);
            EXPECT_TRUE(faults.isEmpty()) << name << ":\n" << faults.join(u'\n').toStdString();
            const QString folder = qEnvironmentVariable("OSTREL_SCREENSHOTS");
            if (!folder.isEmpty())
                window.grab().save(QDir(folder).filePath(
                    QStringLiteral("%1%2%3.png").arg(Edition10() ? QStringLiteral("10-") : QString(), QLatin1String(name)).arg(looked)));
        });
        // A window whose `open` never calls the look fails the test instead of passing unchecked.
        EXPECT_GT(looked, 0) << name << " was not shown";
    }
};

// The same in the earlier edition (ostrelwin10), whose windows differ in
// size and content, with the handlers that only that edition's program has.
class EarlierWindowTexts : private ExtrasInstalled, public WindowTexts {};

// Shows a window built here and looks at it.
void showAndLook(QWidget& window, const Look& look)
{
    window.show();
    look(window);
}

// Shows the dialogs the recording screen opens and looks at each.
void lookAtDialogsOf(frmMain& frm, const Look& look)
{
    // Each dialog the recording screen would run modally is shown, so its layout is real, then
    // looked at and hidden. It returns Rejected, so the caller takes it as cancelled. `look` is
    // captured by reference, so this holds only while `open` runs.
    frm.runModal = [&look](QDialog& d) {
        d.show();
        look(d);
        d.hide();
        return int(QDialog::Rejected);
    };
}

// Windows built here live on the stack of their lambda and are destroyed when it returns; the rest
// are reached through the menus and buttons that show them.
const Window Windows[] = {
    {"RecordingScreen",
     [](mdiMain& main, const Look& look) {
         // The largest count the label shows, so the label is measured at its widest.
         main.recordingScreen()->ShowTotalRecords(QStringLiteral("100000"));   // the most it counts
         look(main);
     }},
    {"TotalStation",
     [](mdiMain& main, const Look& look) {
         frmTheodolite w(&main);
         w.show();
         // Only the current tab's page is visible, so each tab is made current and looked at in
         // turn.
         for (int tab = 0; tab < w.whichostrel->count(); ++tab) {
             w.whichostrel->setCurrentIndex(tab);
             look(w);
         }
     }},
    {"SetHorizontalAngle",
     [](mdiMain& main, const Look& look) {
         frmHorizAngle w(&main);
         showAndLook(w, look);
     }},
    {"RecordPoint",
     [](mdiMain& main, const Look& look) {
         frmManualshot w(&main);
         showAndLook(w, look);
     }},
    {"PoleMenu",
     [](mdiMain& main, const Look& look) {
         frmManualshot w(&main);
         // The pole menu is run by this window's own `runModal`, not the recording screen's.
         w.runModal = [&look](QDialog& d) {
             d.show();
             look(d);
             return int(QDialog::Rejected);
         };
         w.varmenu_Click();
     }},
    {"PointData",
     [](mdiMain& main, const Look& look) {
         frmPointdata w(&main);
         // Values with many digits, so the data fields are filled at their widest.
         w.Fill({12345.678, 23456.789, 101.55, 123.456, 359.5959, 90.1234, 1.5, 0, 0});
         showAndLook(w, look);
     }},
    {"Offset",
     [](mdiMain& main, const Look& look) {
         // Title and variable name are set here, because the window is built directly rather than
         // opened by the recording screen.
         frmOffSet w(*main.recordingScreen(), main.recordingScreen());
         w.setWindowTitle(QStringLiteral("Offset North"));
         w.Varname = QStringLiteral("Y");
         showAndLook(w, look);
     }},
    {"SelectPrism",
     [](mdiMain& main, const Look& look) {
         lookAtDialogsOf(*main.recordingScreen(), look);
         // The prism chooser is opened modally through the recording screen, so the replaced
         // `runModal` shows it.
         main.recordingScreen()->ShowPrismWindow();
     }},
    {"SelectUnit",
     [](mdiMain& main, const Look& look) {
         frmSelectUnit w(main.recordingScreen());
         // Filled with the project's units, so the list holds the real names.
         w.txtUnit->addItems(UnitsWithoutLimits());
         showAndLook(w, look);
     }},
    {"DuplicateID",
     [](mdiMain& main, const Look& look) {
         frmMain& frm = *main.recordingScreen();
         lookAtDialogsOf(frm, look);
         // B2's next ID, 2, is stored already: New Object offers the ways on.
         SiteDB->execute("UPDATE Ostrel_Units SET ID = '    1' WHERE Unit = 'B2'");
         frm.txtUnit->setEditText(QStringLiteral("B2"));
         // The shoot then meets an ID that is already stored and runs the duplicate-ID dialog.
         frm.cmdShoot_Click();
     }},
    {"Status",
     [](mdiMain& main, const Look& look) {
         frmStatus w(&main);
         showAndLook(w, look);
     }},
    {"RecordingPoint",
     [](mdiMain& main, const Look& look) {
         frmTakeshot w(&main);
         showAndLook(w, look);
     }},
    {"XShot",
     [](mdiMain& main, const Look& look) {
         lookAtDialogsOf(*main.recordingScreen(), look);
         main.recordingScreen()->Command1_Click();
     }},
    {"FieldEditor",
     [](mdiMain& main, const Look& look) {
         frmEditField w(&main);
         w.show();
         // Each field is selected in turn, and the editor is looked at after each selection.
         for (const char* field : {"UNIT", "CODE", "NOTES"}) {
             w.lstFields->setCurrentItem(w.lstFields->findItems(QLatin1String(field), Qt::MatchExactly).value(0));
             look(w);
         }
     }},
    {"ShotButtons",
     [](mdiMain& main, const Look& look) {
         frmButtons w(&main);
         w.show();
         look(w);
         // The button window is looked at empty and after each field is added, so its list grows
         // between the looks.
         w.AddField_Choose(QStringLiteral("code"));
         look(w);
         w.AddField_Choose(QStringLiteral("id"));
         look(w);
     }},
    {"ImportFields",
     [](mdiMain& main, const Look& look) {
         const QString donor = QFileInfo(CFGFile).dir().filePath(QStringLiteral("donor.cfg"));
         // A configuration whose field names are long, offered for import.
         writeFile(donor, crlf({"[OSTREL]", "[Palaeoenvironmental sample]", "Type=TEXT", "[COLOUR]", "Type=TEXT"}));
         frmImportFields w(donor, &main);
         showAndLook(w, look);
     }},
    {"ImportTables",
     [](mdiMain& main, const Look& look) {
         const QString source = QFileInfo(CFGFile).dir().filePath(QStringLiteral("other.mdb"));
         // A database file holding a table with a long name.
         Dao::Database::create(source)->createTable(QStringLiteral("Palaeoenvironmental_samples"),
                                                    {{QStringLiteral("Name"), Dao::Type::Text, 20}});
         // The prompter returns this file when the program asks for one.
         static_cast<ScriptedPrompter&>(prompter()).files = {source};
         const auto w = frmInputTables::Open(&main);
         w->Label2->setText(QStringLiteral("Importing palaeoenvironmental_samples"));
         showAndLook(*w, look);
     }},
    {"PointsTableChooser",
     [](mdiMain& main, const Look& look) {
         lookAtDialogsOf(*main.recordingScreen(), look);
         // Depending on the edition, the chooser either runs modally through `runModal` or stays
         // open as a child of the main window.
         main.mnuNewPointsTB->trigger();
         // The earlier edition's chooser stays open beside the program.
         if (auto* chooser = main.findChild<frmPointfiles*>(); chooser && chooser->isVisible())
             look(*chooser);
     }},
    {"About",
     [](mdiMain& main, const Look& look) {
         lookAtDialogsOf(*main.recordingScreen(), look);
         main.mnuAbout->trigger();
     }},
    {"UnitsEditor",
     [](mdiMain& main, const Look& look) {
         lookAtDialogsOf(*main.recordingScreen(), look);
         main.mnuEditUnits->trigger();
     }},
    {"DatumsEditor",
     [](mdiMain& main, const Look& look) {
         lookAtDialogsOf(*main.recordingScreen(), look);
         main.mnuCreateDatum->trigger();
     }},
    {"PrismsEditor",
     [](mdiMain& main, const Look& look) {
         lookAtDialogsOf(*main.recordingScreen(), look);
         main.mnuEditPrisms->trigger();
     }},
    {"Plot",
     [](mdiMain& main, const Look& look) {
         frmPlot w(*main.recordingScreen(), main.plotLayers);
         // All three layers are turned on before the plot is drawn.
         main.plotLayers.shown = {true, true, true};
         w.ShowWindow();
         w.SetScale();
         w.PlotPoints();
         w.lblScale->show();
         // Wide coordinates with a sign, and the scale label shown, fill the plot's fields at
         // their widest.
         w.txtX->setText(QStringLiteral("5200010.000"));
         w.txtY->setText(QStringLiteral("-5200010.000"));
         w.txtUnit->setText(QStringLiteral("SURF"));
         look(w);
     }},
    {"DataGrid",
     [](mdiMain& main, const Look& look) {
         frmDataGrid w(*main.recordingScreen());
         // `Form_Load` builds the grid's columns and headings before the look.
         w.Form_Load();
         w.Label2->show();
         look(w);
     }},
    {"PointSheet",
     [](mdiMain& main, const Look& look) {
         frmPointSheet w(*main.recordingScreen());
         showAndLook(w, look);
     }},
    {"PointMap",
     [](mdiMain& main, const Look& look) {
         frmPointmap w(&main);
         showAndLook(w, look);
     }},
    {"Transfer",
     [](mdiMain& main, const Look& look) {
         frmCEupdownload w(&main);
         // The longest status message this window shows.
         w.Label1->setText(QStringLiteral("Communication with Pocket PC initialized"));
         showAndLook(w, look);
     }},
};

} // namespace

TEST_P(WindowTexts, CanBeReadWhole)
{
    lookAtEveryText();
}

TEST_P(EarlierWindowTexts, CanBeReadWhole)
{
    lookAtEveryText();
}

// Both suites share one prefix and are told apart by their fixture; each case is named after its
// window.
INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowTexts, testing::ValuesIn(Windows),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(EveryWindow, EarlierWindowTexts, testing::ValuesIn(Windows),
                         [](const auto& info) { return std::string(info.param.name); });
