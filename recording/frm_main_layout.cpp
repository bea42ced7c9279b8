// Laying out the recording screen from the CFG fields.
#include "frm_main.h"

#include "design_font.h"
#include "drop_down_box.h"
#include "screen_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

using namespace Ostrel;

void frmMain::removeFieldControls()
{
    // A box in focus that is destroyed moves the focus, and is left: by
    // then it is no field's box any more.
    for (int i = 1; i <= MaxFields; ++i) {
        delete std::exchange(VarLabel[i], nullptr);
        delete std::exchange(TextBox[i], nullptr);
        delete std::exchange(NumberBox[i], nullptr);
        delete std::exchange(MenuBox[i], nullptr);
    }
}

void frmMain::showFixedField(int i, FixedControl fixed, const QString& prompt)
{
    auto show = [&](QLabel* label, std::initializer_list<QWidget*> boxes) {
        label->setText(prompt);
        label->show();
        for (QWidget* b : boxes)
            b->show();
    };
    switch (fixed) {
    case FixedControl::Unit:
        show(lblUnit, {txtUnit});
        txtUnit->setEditText(QString());
        break;
    case FixedControl::ID:
        show(lblID, {txtID});
        txtID->setEditText(QString());
        break;
    case FixedControl::Suffix:
        show(lblSuffix, {txtSuffix});
        txtSuffix->clear();
        break;
    case FixedControl::Prism:
        show(lblPrism, {txtPrism, lblPoleHT, txtPoleHT});
        txtPrism->setCurrentIndex(-1);
        break;
    case FixedControl::X: show(lblX, {txtXYZ[0]}); break;
    case FixedControl::Y: show(lblY, {txtXYZ[1]}); break;
    case FixedControl::Z: show(lblZ, {txtXYZ[2]}); break;
    case FixedControl::Vangle: show(lblVangle, {txtVangle}); break;
    case FixedControl::Hangle: show(lblHangle, {txtHangle}); break;
    case FixedControl::SlopeD: show(lblSlopeD, {txtSlopeD}); break;
    case FixedControl::None: break;
    }
}

void frmMain::createFieldControls(int i, const FieldPlace& place)
{
    auto* label = new QLabel(place.prompt, this);
    // The label stands level with its box; its text is centred on the box's
    // height so that the two read as one line. A long prompt wraps below.
    Rect r = place.label;
    if (place.box != BoxKind::None) {
        r.height = place.boxRect.height;
        // The earlier edition's first label reaches under its box: it ends where the box begins.
        r.width = std::min(r.width, place.boxRect.left - r.left);
    }
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(true);
    Place(label, r);
    // The first column starts left of the form: the label keeps its right
    // edge and starts at the form's edge.
    if (label->x() < 0)
        label->setGeometry(0, label->y(), label->width() + label->x(), label->height());
    label->show();
    VarLabel[i] = label;

    switch (place.box) {
    case BoxKind::Text:
    case BoxKind::Number: {
        auto* box = new QLineEdit(this);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (place.box == BoxKind::Text) {
            const QString name = FieldName[i].toUpper();
            if (name == QLatin1String("DATE"))
                box->setText(DateText());
            else if (name == QLatin1String("TIME"))
                box->setText(TimeText());
            else if (name == QLatin1String("SITENAME"))
                box->setText(SiteName);   // only the earlier edition's CFG names the site
            TextBox[i] = box;
        } else {
            NumberBox[i] = box;
        }
        Place(box, place.boxRect);
        box->show();
        break;
    }
    case BoxKind::Menu: {
        auto* box = new DropDownBox(true, this);
        const QString menu = UpperCaseEntries ? FieldMenu[i].toUpper() : FieldMenu[i];
        box->addItems(menu.split(u','));
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        Place(box, place.boxRect);
        box->show();
        MenuBox[i] = box;
        break;
    }
    case BoxKind::None: break;
    }
    connectFieldBox(i);
}

void frmMain::FormatVarList()
{
    SuspendingEvents suspended;
    picksWaitForEnter = false;
    removeFieldControls();
    laidOut.restore();
    for (QWidget* w : std::initializer_list<QWidget*>{lblVangle, txtVangle, lblHangle, txtHangle, lblSlopeD, txtSlopeD})
        w->hide();

    const int count = std::clamp(FieldCount, 0, MaxFields);
    std::vector<LayoutField> fields;
    for (int i = 1; i <= count; ++i)
        fields.push_back({FieldName[i], FieldType[i], FieldPrompt[i]});
    const ScreenLayout layout = ComputeLayout(fields, label8Top);

    for (int i = 1; i <= count; ++i) {
        const FieldPlace& place = layout.fields[i - 1];
        FieldPrompt[i] = place.prompt;
        if (place.fixed != FixedControl::None)
            showFixedField(i, place.fixed, place.prompt);
        else
            createFieldControls(i, place);
    }
    if (layout.label8Top != label8Top) {
        const Rect& help = ThisScreenDesign().label8;
        label8Top = layout.label8Top;
        Place(Label8, {help.left, label8Top, help.width, help.height});
        Place(Command2, {Command2Design.left, label8Top, Command2Design.width, Command2Design.height});
        if (layout.label10Top)
            Place(Label10, {help.left, layout.label10Top, help.width, help.height});
    }
    laidOut.remember(this);
    setFormSize(formWidth, layout.formHeight);
    previewKeys();
}
