// A person editing a grid: the view opens its editor on a cell, the text is
// typed and Return commits it; messages come up in real modal boxes, which
// take the focus from whatever held it, as the program's dialogs do.
#pragma once

#include "typing.h"
#include "watching_prompter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

// An item editor of some view is open.
inline bool AnEditorIsOpen()
{
    for (QWidget* w : QApplication::allWidgets()) {
        auto* view = qobject_cast<QAbstractItemView*>(w);
        if (!view)
            continue;
        for (const QLineEdit* box : view->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
            if (box->isVisible())
                return true;
    }
    return false;
}

// Shows each message in a modal box that Return closes once it is up; the
// answers and the record of texts are the script's. Notes, for each message,
// whether a view had an editor open when it came.
class ModalMessages : public WatchingPrompter {
public:
    using WatchingPrompter::WatchingPrompter;

    QList<bool> editorOpen;   // one per message, in order

protected:
    void seen(const QString& text, const QString& title) override
    {
        editorOpen << AnEditorIsOpen();
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, QApplication::activeWindow());
        pressReturnWhenUp();
        box.exec();
    }

private:
    static void pressReturnWhenUp()
    {
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return pressReturnWhenUp();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
        });
    }
};

// Lets the events posted so far, and those they post in turn, run: a
// bounded number of rounds, never a wait on the clock.
inline void Settle()
{
    for (int round = 0; round < 8; ++round)
        QApplication::processEvents();
}

// The user opens the editor of a cell (the view's own way: as a double
// click does) with its text selected; none when no editor opened.
inline QLineEdit* OpenCellEditor(QTableWidget* grid, int row, int column)
{
    QWidget* window = grid->window();
    window->show();
    window->activateWindow();
    Settle();   // the window becomes the active one, as it is under the user's hands
    const QModelIndex cell = grid->model()->index(row, column);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    QLineEdit* editor = nullptr;
    for (QLineEdit* box : grid->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (box->isVisible())
            editor = box;
    if (editor) {
        editor->setFocus();
        editor->selectAll();
    }
    return editor;
}

// Return pressed in the editor.
inline void CommitCellEditor(QLineEdit* editor)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor, &press);
    Settle();
}

// The user types text over what the cell held and presses Return.
inline void EditCell(QTableWidget* grid, int row, int column, const QString& text)
{
    QLineEdit* editor = OpenCellEditor(grid, row, column);
    ASSERT_NE(editor, nullptr) << "no editor opened";
    pressKey(editor, Qt::Key_Delete);
    typeInto(editor, text);
    CommitCellEditor(editor);
}

// The user pastes text from the clipboard over what the cell held (Ctrl+V)
// and presses Return.
inline void PasteIntoCell(QTableWidget* grid, int row, int column, const QString& text)
{
    QLineEdit* editor = OpenCellEditor(grid, row, column);
    ASSERT_NE(editor, nullptr) << "no editor opened";
    QApplication::clipboard()->setText(text);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(editor, &paste);
    CommitCellEditor(editor);
}
