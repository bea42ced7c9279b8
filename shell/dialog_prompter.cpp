/*
 * Answers the Prompter calls with Qt's standard dialogs, each parented to the active window and,
 * for messages and input, titled with the program's name when no title is given. Message answers
 * map both ways between the Prompter enums and QMessageBox buttons; file and folder choices give
 * an empty string when cancelled.
 */
#include "dialog_prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace Ostrel {

namespace {

const char* const ProgramTitle = "ostrelwin";

// activeWindow may be null when none of the program's windows is active; the dialog is then shown
// without a parent.
QWidget* dialogParent() { return QApplication::activeWindow(); }

QString titleOr(const QString& title) { return title.isEmpty() ? QString::fromLatin1(ProgramTitle) : title; }

// Texts separate their lines with CR; the dialogs break lines at LF.
QString shownText(QString text)
{
    // CRLF is replaced first: replacing CR alone would turn "a\r\nb" into "a\n\nb", two line
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OK: return QMessageBox::Ok;
    case Buttons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton buttonOf(Answer answer)
{
    switch (answer) {
    case Answer::OK: return QMessageBox::Ok;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Cancel: break;
    }
    return QMessageBox::Cancel;
}

Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok: return Answer::OK;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    // Every result other than these four buttons becomes Answer::Cancel.
    default: return Answer::Cancel;
    }
}

} // namespace

Answer DialogPrompter::message(const QString& text, Buttons buttons, Icon icon, const QString& title,
                               Answer defaultButton)
{
    QMessageBox box(boxIcon(icon), titleOr(title), shownText(text), boxButtons(buttons), dialogParent());
    box.setDefaultButton(buttonOf(defaultButton));
    const int chosen = box.exec();
    // A box with only OK answers OK however it was closed, so a caller of an OK message never sees
    // Cancel.
    return buttons == Buttons::OK ? Answer::OK : answerOf(chosen);
}

std::optional<QString> DialogPrompter::input(const QString& prompt, const QString& title, const QString& value)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(dialogParent(), titleOr(title), shownText(prompt), QLineEdit::Normal, value, &ok);
    // ok stays false on a cancel, which gives none; an accepted empty text still comes back as an
    // empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

QString DialogPrompter::openFileName(const QString& title, const QString& filter, const QString& folder)
{
    return QFileDialog::getOpenFileName(dialogParent(), title, folder, filter);
}

QString DialogPrompter::saveFileName(const QString& title, const QString& filter, const QString& folder)
{
    // No overwrite question is asked, so a chosen existing file comes straight back to the caller.
    return QFileDialog::getSaveFileName(dialogParent(), title, folder, filter,
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

// The system's open dialog refuses a name that is not there; this one
// takes it, as an open dialog still.
QString DialogPrompter::openOrNewFileName(const QString& title, const QString& filter, const QString& folder)
{
    QFileDialog dialog(dialogParent(), title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A cancel, or an accept with no file selected, gives an empty string, as the other choosers
    // do on a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString DialogPrompter::folderName(const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(dialogParent(), title, folder);
}

void DialogPrompter::printerDialog()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, dialogParent());
    // Only the dialog is shown: the printer and its chosen settings end with this call.
    dialog.exec();
}

} // namespace Ostrel
