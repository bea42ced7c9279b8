// The recording screen's side of a recording step: what the screen shows,
// taken as one value when a shot or an edit begins, and the step's
// questions asked in the screen's boxes and windows.
#include "frm_main.h"

#include "frm_dup_id.h"
#include "edition.h"
#include "frm_select_unit.h"
#include "state.h"
#include "suspending_events.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace Ostrel;

int frmMain::chosenPrism() const
{
    const int k = txtPrism->currentIndex() >= 0 ? txtPrism->currentData().toInt() : 0;
    return k >= 1 && k <= MaxPrisms ? k : 0;
}

ScreenValue frmMain::screenValue() const
{
    ScreenValue v;
    v.unit = txtUnit->currentText();
    v.id = txtID->currentText();
    v.suffix = txtSuffix->text();
    v.prism = chosenPrism();
    v.poleHeight = v.prism ? PoleHeights[v.prism] : 0;
    for (int k = 0; k < 3; ++k)
        v.xyz[k] = txtXYZ[k]->currentText();
    v.angles = {txtVangle->text(), txtHangle->text(), txtSlopeD->text()};
    for (int i = 1; i <= std::min(FieldCount, MaxFields); ++i)
        if (QWidget* box = FieldBox(i))
            v.fields.insert(i, BoxText(box));
    v.shownUnit = LastUnit;
    v.shownID = LastID;
    v.shownSuffix = LastSuffix;
    return v;
}

RecordingStep frmMain::step() const
{
    return RecordingStep(RecordingProject::Open(SelectedUnit), screenValue());
}

// The boxes of a shot's object, as the shot takes it.
void frmMain::showObject(const ShotObject& object)
{
    SuspendingEvents suspended;
    txtUnit->setEditText(object.unit);
    txtID->setEditText(object.id);
    txtSuffix->setText(object.suffix);
}

// The boxes a shot changes show again what they showed when it began.
void frmMain::restoreScreen(const ScreenValue& v)
{
    SuspendingEvents suspended;
    txtUnit->setEditText(v.unit);
    txtID->setEditText(v.id);
    txtSuffix->setText(v.suffix);
    for (int k = 0; k < 3; ++k)
        txtXYZ[k]->setEditText(v.xyz[k]);
    txtVangle->setText(v.angles[0]);
    txtHangle->setText(v.angles[1]);
    txtSlopeD->setText(v.angles[2]);
}

Reply frmMain::ask(const Question& q)
{
    Reply reply;
    switch (q.kind) {
    case Question::Kind::Message:
        reply.answer = MsgBox(q.text, q.buttons, q.defaultButton.value_or(FirstButton(q.buttons)), q.icon);
        break;
    case Question::Kind::PickUnit: {
        frmSelectUnit pick(this);
        pick.txtUnit->addItems(q.choices);
        pick.txtUnit->setCurrentIndex(0);
        if (!askInWindow(pick, pick.Label1->text() + u' ' + q.choices.join(QStringLiteral(", ")))) {
            reply.answer = Answer::Cancel;
            break;
        }
        reply.unit = pick.UnitSelected;
        reply.asDefault = !pick.DefaultUnit.isEmpty();
        reply.answer = !pick.UnitSelected.isEmpty() ? Answer::OK : pick.Cancelling ? Answer::Cancel : Answer::Yes;
        break;
    }
    case Question::Kind::DefineUnit: {
        bool searchAgain = false;
        const QString corners = QStringLiteral("%1, %2 to %3, %4")
                                    .arg(q.x1, 0, 'f', 0)
                                    .arg(q.y1, 0, 'f', 0)
                                    .arg(q.x2, 0, 'f', 0)
                                    .arg(q.y2, 0, 'f', 0);
        if (ShowUnitsEditor)
            prompter().window(QStringLiteral("Units: a new unit from ") + corners,
                              [&] { searchAgain = ShowUnitsEditor(q.x1, q.y1, q.x2, q.y2); });
        reply.answer = searchAgain ? Answer::Yes : Answer::Cancel;
        break;
    }
    case Question::Kind::DuplicateID: {
        frmDupID choice(this);
        for (int k = 0; k < 3 && k < q.choices.size(); ++k)
            choice.Option1[k]->setText(q.choices[k]);
        {
            SuspendingEvents suspended;
            // Not shown, the choice is cancelled as with its Cancel button.
            if (!askInWindow(choice, choice.Label1->text() + u' ' + q.choices.join(QStringLiteral(" / "))))
                CancelFlag = true;
        }
        reply.answer = CancelFlag ? Answer::Cancel : Answer::OK;
        reply.option = choice.Choice;
        break;
    }
    }
    return reply;
}

// A question in one of the screen's windows goes through the prompter, which
// shows the window, or cancels the question where no one could answer it.
bool frmMain::askInWindow(QDialog& window, const QString& question)
{
    return prompter().window(window.windowTitle() + QStringLiteral(": ") + question, [&] { runModal(window); });
}

// The default unit follows the unit pick of a step; the menu shows it.
void frmMain::takeDefaultUnit(const RecordingStep& s)
{
    if (const std::optional<QString>& unit = s.defaultUnitChosen(); unit && *unit != SelectedUnit) {
        SelectedUnit = *unit;
        StateChanged();
    }
}

// Red when the unit differs from the one shown before the shot; a circle
// unit is also bold then. The earlier edition does not colour the unit.
void frmMain::markUnit(bool differs, std::optional<bool> bold)
{
    if (Rules().earlierUnitLookup)
        return;
    QPalette palette = txtUnit->palette();
    palette.setColor(QPalette::Text, differs ? QColor(255, 0, 0) : QColor(0, 0, 0));
    txtUnit->setPalette(palette);
    if (bold) {
        QFont font = txtUnit->font();
        font.setBold(*bold);
        txtUnit->setFont(font);
    }
}

