#include "typed_keys.h"

#include "grid_cells.h"
#include "setup_look.h"
#include "state.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace Ostrel {

namespace {

class KeyFilter : public QObject {
public:
    KeyFilter(QLineEdit* box, KeyRules rules) : QObject(box), box(box), rules(std::move(rules))
    {
        FollowUserChanges(box, this, [this](const QString& before) {
            ShowChange(*this->box, TakeChange(before, this->box->text(), typingRules(), this->box->cursorPosition()));
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((watched != box && watched != box->parent()) || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool backspace = key->key() == Qt::Key_Backspace;
        if (!backspace && (text.isEmpty() || !text[0].isPrint()))
            return false;   // moves, Enter, Esc, shortcuts
        if (rules.typed)
            rules.typed();
        if (backspace)
            return false;
        return TypedKeyUsed(*box, text, typingRules());
    }

private:
    // A name pasted with a line break is refused in the editor's words when
    // it is stored.
    TypingRules typingRules() const
    {
        return {rules.accepted, rules.upperCase && UpperCaseEntries, rules.maxLength, true};
    }

    QLineEdit* box;
    KeyRules rules;
};

class LeavingFilter : public QObject {
public:
    LeavingFilter(QWidget* box, std::function<void()> check) : QObject(box), box(box), check(std::move(check)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == box && IsUserFocusOut(event) && !checking) {
            checking = true;
            check();
            checking = false;
        }
        return false;
    }

private:
    QWidget* box;
    std::function<void()> check;
    bool checking = false;
};

class SelectAllFilter : public QObject {
public:
    explicit SelectAllFilter(QLineEdit* box) : QObject(box), box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After the click that gave the focus has placed the cursor.
        if (watched == box && event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, box, [b = box] { b->selectAll(); });
        return false;
    }

private:
    QLineEdit* box;
};

// Keeps whether the box's text is one the program put there (the text it
// holds at first counts as such) or one the user typed; entered while it is
// the program's, the box selects it, so that typing replaces it.
class ProgramTextFilter : public QObject {
public:
    explicit ProgramTextFilter(QLineEdit* box) : QObject(box), box(box)
    {
        // Whichever of the two signals of a typed change comes first, the
        // text ends as the user's.
        connect(box, &QLineEdit::textEdited, this, [this](const QString& text) {
            typed = text;
            programs = false;
        });
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (text != typed)
                programs = true;
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box || event->type() != QEvent::FocusIn || !programs)
            return false;
        // Entered by the user (a click, a key), not given back by a message
        // box or another window; after a click has placed the cursor.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, box, [this] {
                if (programs)
                    box->selectAll();
            });
        return false;
    }

private:
    QLineEdit* box;
    QString typed;
    bool programs = true;
};

class EnterFilter : public QObject {
public:
    explicit EnterFilter(QTableWidget* grid) : QObject(grid), grid(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != grid || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        const auto moveRight = [g = grid] {
            if (g->rowCount() > 0 && g->currentRow() >= 0)
                g->setCurrentCell(g->currentRow(), (g->currentColumn() + 1) % g->columnCount());
        };
        // Enter in a cell's editor: the view commits and closes the editor
        // first, in its own time.
        const QWidget* focus = QApplication::focusWidget();
        if (focus && grid->viewport()->isAncestorOf(focus))
            AfterEdit(grid, moveRight);
        else
            moveRight();
        return true;
    }

private:
    QTableWidget* grid;
};

} // namespace

void SetKeyRules(QLineEdit* box, KeyRules rules)
{
    box->installEventFilter(new KeyFilter(box, std::move(rules)));
}

// A key typed into an editable combo box reaches the combo box; one sent to
// its line edit reaches the line edit. Seen by both, a key is still taken or
// refused once.
void SetKeyRules(QComboBox* box, KeyRules rules)
{
    auto* filter = new KeyFilter(box->lineEdit(), std::move(rules));
    box->installEventFilter(filter);
    box->lineEdit()->installEventFilter(filter);
}

void OnLeaving(QWidget* box, std::function<void()> check)
{
    box->installEventFilter(new LeavingFilter(box, std::move(check)));
}

void SelectAllOnFocus(QLineEdit* box)
{
    box->installEventFilter(new SelectAllFilter(box));
}

void SelectProgramTextOnEntry(QLineEdit* box)
{
    box->installEventFilter(new ProgramTextFilter(box));
}

void EnterMovesRight(QTableWidget* grid)
{
    grid->installEventFilter(new EnterFilter(grid));
}

} // namespace Ostrel
