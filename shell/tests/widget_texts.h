// What lists and menus show, as lists of texts that a test compares whole.
#pragma once

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QStringList>

inline QStringList ListTexts(const QListWidget* list)
{
    QStringList out;
    for (int k = 0; k < list->count(); ++k)
        out << list->item(k)->text();
    return out;
}

// A menu's items: "-" a separator, hidden items in brackets.
inline QStringList MenuTexts(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions()) {
        const QString text = a->isSeparator() ? QStringLiteral("-") : a->text();
        out << (a->isVisible() ? text : "[" + text + "]");
    }
    return out;
}
