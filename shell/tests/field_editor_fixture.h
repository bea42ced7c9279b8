// The field editor opened over the sample project's recording screen, with
// the steps the tests take in it.
#pragma once

#include "frm_edit_field.h"
#include "ini_key.h"
#include "ini_section.h"
#include "sample_window.h"
#include "widget_texts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

class FieldEditor : public SampleWindow {
public:
    std::unique_ptr<frmEditField> editor;

    void open() { editor = std::make_unique<frmEditField>(&frm()); }
    void SetUp() override
    {
        SampleWindow::SetUp();
        open();
    }
    QStringList listed() const { return ListTexts(editor->lstFields); }
    QStringList menuItems() const { return ListTexts(editor->lstMenuItems); }
    void select(const QString& name)
    {
        const int k = int(listed().indexOf(name));
        ASSERT_GE(k, 0) << name.toStdString();
        editor->lstFields->setCurrentRow(k);
    }
    const Ostrel::CfgField& shown() { return editor->Slot(editor->CurrentSlot).field; }
    // A new field of that name, as typed into the input box.
    void newField(const QString& name)
    {
        prompter.inputs = {name};
        editor->cmdNew_Click(1);
    }
    void typeLength(const QString& text)
    {
        editor->txtLength->setText(text);
        editor->txtLength_LostFocus();
    }
    // Keys typed into the prompt box.
    void typePrompt(int key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(editor->txtPrompt, &press);
    }
    static QString section(const QString& path, const char* header, const char* key)
    {
        return KeyIn(path, QLatin1String(header), key);
    }
};
