// An edit of the shown record that cannot be stored is told, and the box
// shows again what the record holds, at once: not the value refused, which
// would look stored. In both editions.
#include "another_program.h"
#include "earlier_sample.h"
#include "editing_fixture.h"

using namespace Ostrel;

namespace {

template <typename Fixture> class RefusedEdits : public Fixture {};

using Editions = testing::Types<EditingScreen, EarlierEditing>;
TYPED_TEST_SUITE(RefusedEdits, Editions);

// B2-2 holds NOTES "bucket 14", LEVEL 1, CODE "SEDIMENT", X 1010.733 and
// unit B2. Another program holds the file while the edit is stored, or the
// table refuses the value.
TYPED_TEST(RefusedEdits, TheBoxShowsTheStoredValueWithTheRefusal)
{
    auto entered = [this](QWidget* box, const char* typed) {
        return [this, box, typed] {
            this->focus(box);
            this->type(QLatin1String(typed));
            this->enter();
            return box;
        };
    };
    auto picked = [this](QComboBox* box, const char* item) {
        return [this, box, item] {
            this->pick(box, QLatin1String(item));
            return static_cast<QWidget*>(box);
        };
    };
    auto* code = static_cast<QComboBox*>(this->fieldBox("CODE"));
    const struct {
        const char* what;
        bool fileHeld;   // or the table refuses the value
        std::function<QWidget*()> edit;   // returns the box edited
        const char* shows;
    } cases[] = {
        {"text entered", true, entered(this->fieldBox("NOTES"), "flake"), "bucket 14"},
        {"text entered", false, entered(this->fieldBox("NOTES"), "flake"), "bucket 14"},
        {"number entered", false, entered(this->fieldBox("LEVEL"), "5"), "1"},
        {"menu term picked", false, picked(code, "CHARCOAL"), "SEDIMENT"},
        {"coordinate entered", true, entered(this->frm.txtXYZ[0], "1011"), "1010.733"},
        {"unit picked", false, picked(this->frm.txtUnit, "A1"), "B2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.fileHeld ? ", file held" : ", value refused"));
        this->showRecord(7);
        QWidget* box = nullptr;
        if (c.fileHeld) {
            AnotherProgram other(SiteDBFile);
            other.holdReading();
            box = c.edit();
        } else {
            SiteDB->execute("CREATE TRIGGER refuse BEFORE UPDATE ON points "
                            "BEGIN SELECT RAISE(ABORT, 'value refused'); END");
            box = c.edit();
            SiteDB->execute("DROP TRIGGER refuse");
        }
        EXPECT_EQ(this->prompter.messages.size(), 1) << this->prompter.messages.join('|').toStdString();
        EXPECT_EQ(frmMain::BoxText(box), QString::fromLatin1(c.shows));
        EXPECT_EQ(this->stored(7, "NOTES"), "bucket 14");
        EXPECT_EQ(this->stored(7, "UNIT"), "B2");
        this->leave();   // nothing is asked: the box holds no change
        EXPECT_EQ(this->prompter.messages.size(), 1) << this->prompter.messages.join('|').toStdString();
        EXPECT_EQ(frmMain::BoxText(box), QString::fromLatin1(c.shows));
        this->prompter.messages.clear();
    }
}

} // namespace
