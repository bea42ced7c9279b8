/*
 * Runs the points-table chooser and opens the table it names. The dialog lists the database's
 * points tables, and a click copies a name into the edit box. OK trims that name and checks it,
 * then passes it to OpenOrCreatePointsTable, which looks the table up, makes it if it is missing,
 * stores the name in PointsTable and opens it. CancelFlag is the shared result: Cancel, an empty
 * name and each failed step set it, and only a table that ends up open leaves it clear. Controls
 * are placed in twips and placed again on each resize.
 */
#include "frm_pointfiles.h"

#include "fit_texts.h"
#include "placement.h"
#include "points_table.h"
#include "prompter.h"
#include "reporting.h"
#include "shell_edition.h"
#include "site_database.h"
#include "state.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Ostrel;
using namespace OstrelWindows;

namespace Ostrel {

// An empty name passes this test, but Command1_Click treats an empty name as Cancel before it gets
// here. For example, "Trench 4" is allowed and "A]B" is refused for its ']'.
bool PointsTableNameAllowed(const QString& name)
{
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == u']' || c == u'"' || c.category() == QChar::Other_Control;
    });
}

void OpenOrCreatePointsTable(const QString& name, bool anyCase)
{
    // Cleared first, so that a set flag at any of the returns below can only mean that this call
    // failed.
    CancelFlag = false;
    QString table = name;
    bool exists = false;
    // A database that cannot be read now leaves the open table open.
    if (!ReportingFailures(QStringLiteral("The points table %1 could not be opened").arg(table), [&] {
            // With anyCase, TableExists decides; otherwise the name must match an entry of
            // tableNames() exactly. So "pts" finds an existing "PTS" only when anyCase is true.
            exists = anyCase ? TableExists(table) : OpenDatabase().tableNames().contains(table);
        })) {
        CancelFlag = true;
        return;
    }
    // A table that already exists is opened as it stands, and only a missing one is made.
    if (!exists) {
        // "Overwrite existing table?" answered No hands back no name.
        if (!ReportingFailures(QStringLiteral("The points table %1 could not be made").arg(table),
                                   [&] { CreatePointsTable(table); }) || table.isEmpty()) {
            CancelFlag = true;
            return;
        }
    }
    // The name as given is stored before OpenPointsTable is called, since that call is given no
    // name of its own.
    PointsTable = name;
    if (!ReportingFailures(QStringLiteral("The points table %1 could not be opened").arg(PointsTable),
                           [] { OpenPointsTable(); }))
        CancelFlag = true;
}

} // namespace Ostrel

namespace {
// Button size in twips; each button is centred on a third of the dialog's width.
constexpr int ButtonWidth = 1095;
constexpr int ButtonHeight = 375;
}

frmPointfiles::frmPointfiles(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Open/Create Point File"));
    setFixedSize(Px(4680), Px(4200));
    Label1 = new QLabel(QStringLiteral("Select a points file from the list in the upper box, or  to create a new one, "
                                       "type a name in the lower box"),
                        this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    PlaceTwips(Label1, 150, 120, 4230, 660);
    tablelist = new QListWidget(this);
    tablename = new QLineEdit(this);
    Command1[0] = new QPushButton(QStringLiteral("OK"), this);
    Command1[1] = new QPushButton(QStringLiteral("Cancel"), this);
    Command1[0]->setDefault(true);
    Command1[1]->setAutoDefault(false);
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    connect(tablelist, &QListWidget::itemClicked, this, &frmPointfiles::tablelist_Click);
    // Double-click opens the table at once only when the edition's chooserDoubleClick is set;
    // otherwise a double-click just selects the name.
    if (ShellEdition().chooserDoubleClick)
        connect(tablelist, &QListWidget::itemDoubleClicked, this, &frmPointfiles::tablelist_DblClick);
    ListPointsTables();
    // TableNames is read from 1 to TableCount, as filled by ListPointsTables just above.
    for (int k = 1; k <= TableCount; ++k)
        tablelist->addItem(TableNames[k]);
    CenterOnMain(this);
    ArrangeControls();
    FitTextsWhenShown(this);
}

void frmPointfiles::ArrangeControls()
{
    const int margin = FormMargin > 0 ? FormMargin : 150;
    // The width is worked out in twips. For example, with a margin of 150 and 4680 twips, the list
    // and box are 4230 wide, and OK starts at 1544-547=997 and Cancel at 3088-547=2541.
    const int w = width() * TwipsPerPixel;
    const int listWidth = w - 3 * margin;
    PlaceTwips(tablelist, margin, 840, listWidth, 2205);
    PlaceTwips(tablename, margin, 3135, listWidth, 315);
    const int top = 3585;
    PlaceTwips(Command1[0], int(w * 0.33) - ButtonWidth / 2, top, ButtonWidth, ButtonHeight);
    PlaceTwips(Command1[1], int(w * 0.66) - ButtonWidth / 2, top, ButtonWidth, ButtonHeight);
}

void frmPointfiles::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    ArrangeControls();
}

// The earlier edition's Cancel is no cancel button: Esc does nothing.
void frmPointfiles::keyPressEvent(QKeyEvent* e)
{
    // Unless the edition sets chooserEscCancels, Esc is swallowed here; when it is passed on, the
    // base class calls reject(), which runs Cancel.
    if (e->key() == Qt::Key_Escape && !ShellEdition().chooserEscCancels)
        return;
    QDialog::keyPressEvent(e);
}

void frmPointfiles::tablelist_Click()
{
    if (QListWidgetItem* item = tablelist->currentItem())
        tablename->setText(item->text());
}

void frmPointfiles::tablelist_DblClick()
{
    // The box is filled from the double-clicked item first, so that OK opens that name.
    tablelist_Click();
    Command1_Click(0);
}

void frmPointfiles::Command1_Click(int index)
{
    // The name is taken without blanks around it, once, for everything.
    const QString name = tablename->text().trimmed();
    if (index == 1 || name.isEmpty()) {
        CancelFlag = true;
        done(Rejected);
        return;
    }
    // A refused name keeps the dialog open and puts the focus back in the box for correction.
    if (!PointsTableNameAllowed(name)) {
        MsgBox(QStringLiteral("A points table name cannot hold \"]\", a double quote or a control character."));
        tablename->setFocus();
        return;
    }
    // The dialog closes before the database check and the open, so their messages appear after it
    // is gone.
    done(Accepted);
    // The earlier edition's chooser stays open beside the program: its
    // database may have been closed meanwhile.
    if (!SiteDB) {
        MsgBox(QStringLiteral("Open or create a site database before creating a points file."), Buttons::OK,
               Icon::Information);
        CancelFlag = true;
        return;
    }
    OpenOrCreatePointsTable(name, ShellEdition().chooserAnyCase);
}
