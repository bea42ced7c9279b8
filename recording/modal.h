// The recording screen shows every modal dialog through one runner, so that
// tests can act on a dialog instead of waiting for a person.
#pragma once

#include <QDialog>
#include <functional>

using ModalRunner = std::function<int(QDialog&)>;

inline int ExecModal(QDialog& dialog)
{
    return dialog.exec();
}
