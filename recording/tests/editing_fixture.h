// The sample project on a shown recording screen, edited with keys and the
// mouse as a person would; what is stored is read from the database file
// through a connection of its own.
#pragma once

#include "points_notice.h"
#include "sample_shots.h"
#include "second_connection.h"
#include "until.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

class EditingScreen : public SampleShots {
protected:
    std::unique_ptr<SecondConnection> file;
    int announced = 0;   // notices of a changed points table

    void SetUp() override
    {
        SampleShots::SetUp();
        file = std::make_unique<SecondConnection>(Ostrel::SiteDBFile);
        QObject::connect(&Ostrel::projectNotice(), &Ostrel::ProjectNotice::pointsChanged, &frm, [this] { ++announced; });
        frm.show();
        frm.activateWindow();
        QApplication::processEvents();
        // On an X display the activation comes from the X server.
        Until([this] { return frm.isActiveWindow(); });
        frm.Picture1->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), frm.Picture1);
    }

    // A column of a record as the file holds it.
    QVariant stored(int recNo, const char* column) const
    {
        return file->value(QStringLiteral("points"), recNo, QLatin1String(column));
    }
    QVariant storedUnit(const char* unit, const char* column) const
    {
        return file->scalar(QStringLiteral("SELECT %1 FROM Ostrel_Units WHERE Unit = ?").arg(QLatin1String(column)),
                            {QLatin1String(unit)});
    }

    // The record with that RecNo on the screen.
    void showRecord(int recNo)
    {
        Ostrel::PointsRS->seek({recNo});
        frm.ShowValues();
        prompter.messages.clear();
    }

    QWidget* fieldBox(const char* field) const { return frm.FieldBox(Ostrel::FieldIndexOf(QLatin1String(field))); }

    // The focus goes to the box as with a click or Tab.
    static void focus(QWidget* box)
    {
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // A key pressed in the box that has the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
    {
        ASSERT_TRUE(QApplication::focusWidget());
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
        QApplication::processEvents();
    }
    static void enter() { press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }
    static void escape() { press(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")); }
    // Characters typed one by one.
    static void type(const QString& text)
    {
        for (QChar c : text)
            press(c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode(), Qt::NoModifier, QString(c));
    }
    // A choice from the opened list, made with the mouse.
    static void pick(QComboBox* box, const QString& item)
    {
        box->setFocus(Qt::MouseFocusReason);
        box->showPopup();
        box->hidePopup();
        // The closed list gives the activation back, as a window system does.
        box->window()->activateWindow();
        QApplication::processEvents();
        const int pos = box->findText(item, Qt::MatchFixedString);
        ASSERT_GE(pos, 0) << item.toStdString();
        box->setCurrentIndex(pos);
        emit box->activated(pos);
        QApplication::processEvents();
    }
    // The focus leaves for the record bar.
    void leave()
    {
        frm.Picture1->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};
