// The recording screen's unit and prism lists follow the project notice:
// after an editor, a database opened or the project read again they show the
// project as it now is. The record shown is never moved or written by them,
// and the unit box keeps what it shows or what is typed into it.
#include "frm_main.h"

#include "current_record.h"
#include "frm_select_prism.h"
#include "helpers.h"
#include "points_notice.h"
#include "prism_box.h"
#include "state.h"

#include <QComboBox>
#include <QLineEdit>
#include <utility>

using namespace Ostrel;

void frmMain::followNotice()
{
    connect(&projectNotice(), &ProjectNotice::unitsChanged, this, [this] { followUnits(false); });
    connect(&projectNotice(), &ProjectNotice::prismsChanged, this, [this] { followPrisms(true); });
    connect(&projectNotice(), &ProjectNotice::prismDeleted, this, [this](qint64 row) {
        constexpr int RowRole = Qt::UserRole + 1;
        const int shown = txtPrism->currentIndex();
        if (shown >= 0 && txtPrism->itemData(shown, RowRole) == QVariant(row))
            chosenPrismDeleted = true;
    });
    followedDatabase = SiteDBFile;
    connect(&projectNotice(), &ProjectNotice::projectReplaced, this, [this] {
        followUnits(true);
        followPrisms(false);
        followDatabase();
    });
}

// The default unit is a unit of the site database it was chosen in: another
// database opened forgets it, so no shot there takes a unit of the database
// left. The same database read again (after an editor wrote the CFG file)
// keeps it.
void frmMain::followDatabase()
{
    const QString left = std::exchange(followedDatabase, SiteDBFile);
    if (SelectedUnit.isEmpty() || SiteDBFile == left || SameFile(SiteDBFile, left))
        return;
    SelectedUnit.clear();
    StateChanged();
}

// A project opened anew shows its first unit until a record shows its own;
// otherwise the box keeps its text.
void frmMain::followUnits(bool projectNew)
{
    {
        SuspendingEvents suspended;
        const QString shown = txtUnit->currentText();
        txtUnit->clear();
        txtUnit->addItems(UnitNameList);
        if (projectNew && !HasCurrentRecord() && !UnitNameList.isEmpty())
            txtUnit->setCurrentIndex(0);
        else
            txtUnit->setEditText(shown);
    }
    fitTexts();
}

// The prism chosen on the screen: its name, "" when none is chosen; no value
// when there has been no list to choose from.
std::optional<QString> frmMain::prismChosen() const
{
    if (txtPrism->count() == 0)
        return prismChoiceKept;
    return txtPrism->currentIndex() >= 0 ? txtPrism->currentText() : QString();
}

// The prism chosen stays chosen, with its height as it is now: in the same
// database by its record, so that a rename keeps it, in another by its name.
// One that was deleted leaves no prism chosen, whatever is added afterwards
// and whatever record key it gets, and the next shot asks for one. Only a
// list that had nothing to choose from before chooses its first prism.
void frmMain::followPrisms(bool sameDatabase)
{
    constexpr int RowRole = Qt::UserRole + 1;
    const std::optional<QString> chosen = prismChosen();
    const int shown = txtPrism->currentIndex();
    const bool deleted = std::exchange(chosenPrismDeleted, false);
    const QVariant chosenRow = sameDatabase && shown >= 0 ? txtPrism->itemData(shown, RowRole) : QVariant();
    int pos = -1;
    {
        SuspendingEvents suspended;
        txtPrism->clear();
        for (const PrismItem& p : PrismList) {
            txtPrism->addItem(p.name, p.k);
            txtPrism->setItemData(txtPrism->count() - 1, p.row, RowRole);
        }
        if (!chosen)
            pos = txtPrism->count() > 0 ? 0 : -1;
        else if (deleted)
            pos = -1;
        else if (chosenRow.isValid())
            pos = txtPrism->findData(chosenRow, RowRole);
        else if (!chosen->isEmpty())
            pos = txtPrism->findText(*chosen, Qt::MatchFixedString);
        txtPrism->setCurrentIndex(pos);
        showChosenPrism();
        LastPrismIndex = pos;
    }
    if (chosen || pos >= 0)
        prismChoiceKept = pos >= 0 ? txtPrism->itemText(pos) : QString();
    fitTexts();
}

// The height box shows the chosen prism's height as it is now; nothing
// without a prism.
void frmMain::showChosenPrism()
{
    const int k = chosenPrism();
    LastPoleHeight = k ? PoleHeights[k] : 0;
    if (k)
        txtPoleHT->setText(QString::number(PoleHeights[k]));
    else
        txtPoleHT->clear();
}

bool frmMain::prismForShot()
{
    if (txtPrism->currentIndex() >= 0 || txtPrism->count() == 0)
        return true;
    frmSelectPrism window(*txtPrism, this);
    runModal(window);
    if (window.result() != QDialog::Accepted)
        return false;
    const int pos = window.txtprism->currentIndex();
    SelectPrism(*txtPrism, pos);
    LastPrismIndex = pos;
    showChosenPrism();
    return true;
}
