// The field editor's commands that change the lists: new, deleted and moved
// fields and menu items, the date and time fields.
#include "frm_edit_field.h"

#include "built_in_fields.h"
#include "field_names.h"
#include "prompter.h"
#include "shell_edition.h"
#include "state.h"
#include "value_checks.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace Ostrel;

namespace {

// New fields past this many list entries are refused.
constexpr int NewFieldLimit = 30;

const char* const DateTime[] = {"DATE", "TIME"};

QString capitalised(const QString& name)
{
    return name.left(1).toUpper() + name.mid(1).toLower();
}

} // namespace

QString frmEditField::selectedName() const
{
    return lstFields->currentItem() ? lstFields->currentItem()->text() : QString();
}

// The list position of the field of that name (any case), or -1.
int frmEditField::listed(const QString& name) const
{
    for (int k = 0; k < lstFields->count(); ++k)
        if (lstFields->item(k)->text().compare(name, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

void frmEditField::refreshDateTimeButtons()
{
    for (int i = 0; i < 2; ++i)
        cmdAddDateTime[i]->setEnabled(listed(QLatin1String(DateTime[i])) < 0);
}

// Appends a field of that name with an empty definition and shows it; the
// caller fills in its definition.
void frmEditField::appendField(const QString& name)
{
    filling = true;
    fieldSlots.append({{name, QString(), QString(), QString(), 0, false}, false});
    auto* item = new QListWidgetItem(name, lstFields);
    item->setData(Qt::UserRole, int(fieldSlots.size() - 1));
    lstFields->setCurrentItem(item);
    CurrentSlot = int(fieldSlots.size() - 1);
    lstMenuItems->clear();
    MenuFrame->hide();
    for (QRadioButton* o : optType) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    chkCarry->setChecked(false);
    filling = false;
}

void frmEditField::cmdNew_Click(int index)
{
    if (index == 0) {
        if (CurrentSlot < 0)
            return;
        const std::optional<QString> answer =
            prompter().input(QStringLiteral("Enter New Menu Item for ") + selectedName(), QStringLiteral("Add Value"));
        if (!answer || answer->isEmpty() || !checkMenuItem(*answer))
            return;
        lstMenuItems->addItem(answer->toUpper());
        lstMenuItems->setCurrentRow(lstMenuItems->count() - 1);
        storeMenu();
        return;
    }
    if (lstFields->count() >= NewFieldLimit) {
        MsgBox(QStringLiteral("A maximum of 30 optional fields can be defined."));
        return;
    }
    SaveData();
    const std::optional<QString> answer =
        prompter().input(QStringLiteral("Enter New Field name"), QStringLiteral("Add field"));
    const QString name = answer ? answer->trimmed() : QString();
    if (name.isEmpty())
        return;
    QStringList names;
    for (int k = 0; k < lstFields->count(); ++k)
        names << lstFields->item(k)->text();
    if (const QString refusal = FieldNameRefusal(name, names); !refusal.isEmpty()) {
        MsgBox(refusal);
        return;
    }
    appendField(name.toUpper());
    txtPrompt->setText(capitalised(name));
    const int length = ShellEdition().newFieldLength;
    filling = true;
    txtLength->setText(QString::number(length));
    filling = false;
    fieldSlots[CurrentSlot].field.length = length;
    enableFor(QString());   // a new field's type, carry and length are the user's
    refreshDateTimeButtons();
}

// A menu item fits its field and the list: it is not longer than the field,
// holds no comma (the CFG file separates the items by commas) and has no
// blank at its ends (the file keeps none at the ends of the menu), nor a
// control character (a line break would split the file's line).
bool frmEditField::checkMenuItem(const QString& item)
{
    const QString what = QStringLiteral("A menu item of ") + fieldSlots[CurrentSlot].field.name;
    if (const std::optional<QString> refusal = ControlCharacterRefusal(what, item)) {
        MsgBox(*refusal);
        return false;
    }
    const int length = fieldSlots[CurrentSlot].field.length;
    if (ShellEdition().menuItemLengthChecked && item.size() > length) {
        MsgBox(QStringLiteral("Maximum length for this field is set to %1 characters.  Enter a new value or change "
                              "field size.")
                   .arg(length));
        return false;
    }
    if (item.contains(u',')) {
        MsgBox(QStringLiteral("A menu item cannot hold a comma."));
        return false;
    }
    if (item != item.trimmed()) {
        MsgBox(QStringLiteral("A menu item cannot begin or end with a blank."));
        return false;
    }
    return true;
}

void frmEditField::storeMenu()
{
    if (CurrentSlot < 0)
        return;
    QStringList items;
    for (int k = 0; k < lstMenuItems->count(); ++k)
        items << lstMenuItems->item(k)->text();
    fieldSlots[CurrentSlot].field.menu = items.join(u',');
}

void frmEditField::cmdEdit_Click()
{
    QListWidgetItem* item = lstMenuItems->currentItem();
    if (!item || CurrentSlot < 0)
        return;
    const std::optional<QString> answer =
        prompter().input(QStringLiteral("Enter New Value"), QStringLiteral("Edit Menu Value"), item->text());
    if (!answer || answer->isEmpty() || !checkMenuItem(*answer))
        return;
    item->setText(answer->toUpper());
    lstMenuItems->setCurrentItem(item);
    storeMenu();
}

void frmEditField::cmdAddDateTime_Click(int index)
{
    const QString name = QLatin1String(DateTime[index]);
    if (listed(name) >= 0) {
        cmdAddDateTime[index]->setEnabled(false);
        return;
    }
    if (lstFields->count() >= MaxFields) {
        MsgBox(QStringLiteral("A CFG file holds at most %1 fields; %2 is not added.").arg(MaxFields).arg(name));
        return;
    }
    SaveData();
    appendField(name);
    CfgField& f = fieldSlots[CurrentSlot].field;
    f.type = QStringLiteral("TEXT");
    f.length = 12;
    txtPrompt->setText(capitalised(name));
    txtLength->setText(QStringLiteral("12"));
    optType[1]->setChecked(true);
    enableFor(name);
    cmdAddDateTime[index]->setEnabled(false);
}

// Each of the raw measurement's fields that the list lacks, with an empty
// definition to be completed before Ok.
void frmEditField::Command1_Click()
{
    SaveData();
    for (const char* name : {"HANGLE", "VANGLE", "SLOPED"}) {
        if (listed(QLatin1String(name)) >= 0)
            continue;
        if (lstFields->count() >= MaxFields) {
            MsgBox(QStringLiteral("A CFG file holds at most %1 fields; %2 is not added.").arg(MaxFields).arg(name));
            return;
        }
        appendField(QLatin1String(name));
        filling = true;
        txtPrompt->clear();
        txtLength->clear();
        filling = false;
        enableFor(QLatin1String(name));
    }
}

void frmEditField::cmdDelete_Click(int index)
{
    QListWidget* list = index == 0 ? lstMenuItems : lstFields;
    const int pos = list->currentRow();
    if (pos >= 0 && (index == 0 || RoleOf(selectedName(), ShellEdition().dateTimeBuiltIn).deletable)) {
        if (index == 1)
            CurrentSlot = -1;   // the field shown is gone: nothing of it is stored
        delete list->takeItem(pos);
        if (list->count() > 0)
            list->setCurrentRow(std::min(pos, list->count() - 1));
        if (index == 0)
            storeMenu();
    }
    refreshDateTimeButtons();
}

void frmEditField::cmdUpDown_Click(int index)
{
    QListWidget* list = index < 2 ? lstMenuItems : lstFields;
    const int pos = list->currentRow();
    if (pos < 0)
        return;
    const int to = index % 2 == 0 ? std::max(pos - 1, 0) : std::min(pos + 1, list->count() - 1);
    if (index >= 2)
        SaveData();
    filling = true;
    QListWidgetItem* item = list->takeItem(pos);
    list->insertItem(to, item);
    list->setCurrentItem(item);
    filling = false;
    if (index < 2)
        storeMenu();
}
