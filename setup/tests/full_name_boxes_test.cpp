// The name boxes of the datums and prisms editors hold as many characters
// as their names may have: at that limit a further key is refused, but a
// selection is still replaced by what is typed, and the name typed over it
// is the one stored.
#include "frm_datum_sheet.h"
#include "frm_polesheet.h"
#include "sample_shots.h"
#include "typing.h"

#include <QLineEdit>

using namespace Ostrel;

namespace {

using FullNameBoxes = SampleShots;

void selectAllByKeys(QLineEdit* box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    QApplication::sendEvent(box, &press);
}

TEST_F(FullNameBoxes, ASelectionIsReplacedByTheKeysTyped)
{
    frmDatumSheet datums(&frm);
    frmPolesheet prisms(&frm);
    const struct {
        const char* box;
        QLineEdit* name;
        int limit;
    } cases[] = {{"datum name", datums.txtName, 20}, {"prism name", prisms.txtPname, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        const QString full(c.limit, u'W');
        c.name->setText(full);
        typeInto(c.name, "X");
        EXPECT_EQ(c.name->text(), full);
        selectAllByKeys(c.name);
        typeInto(c.name, "NEW");
        EXPECT_EQ(c.name->text(), "NEW");
        // Part of the text selected: the keys take its place, up to the limit.
        c.name->setText(full);
        c.name->setSelection(0, 2);
        typeInto(c.name, "ABC");
        EXPECT_EQ(c.name->text(), "AB" + full.mid(2));
    }
    datums.txtX->setText("1");
    datums.txtY->setText("2");
    datums.txtZ->setText("3");
    datums.txtName->setText(QString(20, u'W'));
    selectAllByKeys(datums.txtName);
    typeInto(datums.txtName, "NEW");
    datums.Command4_Click();
    EXPECT_EQ(SiteDB->scalar("SELECT X FROM Ostrel_Datums WHERE Name = 'NEW'"), 1.0);
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM Ostrel_Datums WHERE Name LIKE 'W%'").toInt(), 0);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

} // namespace
