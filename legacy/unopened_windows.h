// Three small windows of the earlier edition that no menu item and no
// procedure shows: a datum map (an empty picture fitted to the window), a
// field list (an empty grid headed Field, Type and Options) and a record
// browser (an unbound grid). None of them reads or writes data.
#pragma once

#include "map_window.h"

#include <QDialog>
#include <QWidget>
#include <array>

class QPushButton;
class QTableWidget;

class frmDatummap : public MapWindow {
    Q_OBJECT
public:
    explicit frmDatummap(QWidget* owner = nullptr);
    QWidget* const datummap = picture;
};

class frmFields : public QDialog {
    Q_OBJECT
public:
    explicit frmFields(QWidget* parent = nullptr);
    QTableWidget* dbfields;
    QPushButton *Command1, *Command2;   // Ok, Cancel: both close the window
};

class frmBrowserecords : public QDialog {
    Q_OBJECT
public:
    explicit frmBrowserecords(QWidget* owner = nullptr);
    QTableWidget* recorddata;
    std::array<QPushButton*, 2> Command1{};   // Save, Cancel: both close the window
};
