// A value that reaches a box without being typed key by key (pasted with
// Ctrl+V or the box's menu, dropped, brought back by the box's undo) is
// taken as a typed one: it is asked about when the box is left and stored,
// and it obeys the rules typing obeys in that box. In both editions.
#include "earlier_sample.h"
#include "edition.h"
#include "editing_fixture.h"
#include "modal_messages.h"
#include "screen_text.h"

#include <QClipboard>
#include <QMimeData>

using namespace Ostrel;

namespace {

template <typename Fixture> class PastedValues : public Fixture {
protected:
    enum class Way { CtrlV, MenuPaste, Drop };

    static QLineEdit* editOf(QWidget* box)
    {
        if (auto* c = qobject_cast<QComboBox*>(box))
            return c->lineEdit();
        return static_cast<QLineEdit*>(box);
    }

    // The text brought into the box in focus: a paste replaces its
    // selection (the whole text), a drop goes in at the box's left end.
    void bring(QWidget* box, Way way, const QString& text)
    {
        QLineEdit* edit = editOf(box);
        ASSERT_TRUE(edit->hasFocus());
        QGuiApplication::clipboard()->setText(text);
        edit->selectAll();
        switch (way) {
        case Way::CtrlV: this->press(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")); break;
        case Way::MenuPaste: edit->paste(); break;
        case Way::Drop: drop(edit, text); break;
        }
        QApplication::processEvents();
    }

    // A text dragged onto the box's left end and let go there.
    static void drop(QLineEdit* edit, const QString& text)
    {
        QMimeData data;
        data.setText(text);
        const QPointF at(1, edit->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
    }

    static const char* name(Way way)
    {
        switch (way) {
        case Way::CtrlV: return "Ctrl+V";
        case Way::MenuPaste: return "Paste";
        case Way::Drop: return "drop";
        }
        return "";
    }
};

using Editions = testing::Types<EditingScreen, EarlierEditing>;
TYPED_TEST_SUITE(PastedValues, Editions);

// B2-2 holds NOTES "bucket 14", LEVEL 1 and CODE "SEDIMENT". What the box
// shows once the value is in is stored, left with Tab (after the question)
// or entered.
TYPED_TEST(PastedValues, APastedOrDroppedValueIsAskedAboutAndStored)
{
    const struct {
        const char* field;
        const char* text;
        const char* dropped;   // a drop goes in before the old value
    } cases[] = {
        {"NOTES", "hello", "hellobucket 14"},
        {"LEVEL", "2.5", "2.51"},
        {"CODE", "BONE", "BONESEDIMENT"},
    };
    using Way = typename TestFixture::Way;
    for (const auto& c : cases)
        for (Way way : {Way::CtrlV, Way::MenuPaste, Way::Drop})
            for (bool tab : {true, false}) {
                SCOPED_TRACE(std::string(c.field) + " by " + this->name(way) + (tab ? ", Tab" : ", Enter"));
                this->SetUp();
                this->showRecord(7);
                QWidget* box = this->fieldBox(c.field);
                this->focus(box);
                this->bring(box, way, QLatin1String(c.text));
                const QString shown = QLatin1String(way == Way::Drop ? c.dropped : c.text);
                ASSERT_EQ(frmMain::BoxText(box), shown);
                this->prompter.answers = {Answer::Yes, Answer::Yes};
                if (tab)
                    this->leave();
                else
                    this->enter();
                const QString question = "Update value of " + this->frm.VarLabel[FieldIndexOf(c.field)]->text()
                    + " to '" + shown + "'";
                EXPECT_EQ(this->prompter.messages.contains(question), tab)
                    << this->prompter.messages.join('|').toStdString();
                EXPECT_EQ(ValueText(this->stored(7, c.field)), shown);
                EXPECT_EQ(frmMain::BoxText(box), shown);
            }
}

// What typing leaves out, pasting leaves out: control characters and line
// breaks everywhere, blanks and other characters in a box of numbers (the
// whole paste refused, told), letters upper-cased where typed ones are,
// characters past the field's length (told).
TYPED_TEST(PastedValues, APasteObeysTheRulesOfTyping)
{
    using Way = typename TestFixture::Way;
    const QString numeric = QStringLiteral("This field requires numeric input only");
    const bool suffixEditable = Rules().suffixEditable;
    const struct {
        std::function<QWidget*()> box;
        Way way;
        QString text;
        bool upperCase;
        QString shows;
        QString told;
    } cases[] = {
        {[this] { return this->fieldBox("NOTES"); }, Way::CtrlV, "hello\n", false, "hello", ""},
        {[this] { return this->fieldBox("NOTES"); }, Way::MenuPaste, "a\tb\r\nc\x7f", false, "abc", ""},
        {[this] { return this->fieldBox("NOTES"); }, Way::CtrlV, QString(10002, 'x'), false, QString(40, 'x'),
         "Length of NOTES set to maximum of 40"},
        {[this] { return this->fieldBox("NOTES"); }, Way::Drop, "ash", true, "ASHbucket 14", ""},
        {[this] { return this->fieldBox("LEVEL"); }, Way::CtrlV, " 12.5\n", false, "12.5", ""},
        {[this] { return this->fieldBox("LEVEL"); }, Way::MenuPaste, "1,5", false, "1", numeric},
        {[this] { return this->fieldBox("CODE"); }, Way::CtrlV, "bone\n", true, "BONE", ""},
        {[this] { return this->fieldBox("CODE"); }, Way::Drop, "ANTLER", false, "ANTLSEDIMENT",
         "Length of CODE set to maximum of 12"},
        {[this] { return this->frm.txtID; }, Way::CtrlV, "7\n", false, "7", ""},
        {[this] { return this->frm.txtID; }, Way::MenuPaste, "ab", true, "AB", ""},
        {[this] { return this->frm.txtUnit; }, Way::CtrlV, "A1\r\n", false, "A1", ""},
        {[this] { return this->frm.txtSuffix; }, Way::CtrlV, "abc", false, "0", suffixEditable ? numeric : ""},
        {[this] { return this->frm.txtSuffix; }, Way::Drop, "2\n", false, suffixEditable ? "20" : "0", ""},
        {[this] { return this->frm.txtXYZ[0]; }, Way::CtrlV, "1010.5\n", false, "1010.5", ""},
        {[this] { return this->frm.txtXYZ[0]; }, Way::Drop, "x", false, "1010.733", numeric},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString() + " by " + this->name(c.way));
        UpperCaseEntries = c.upperCase;
        this->showRecord(7);
        QWidget* box = c.box();
        this->focus(box);
        this->bring(box, c.way, c.text);
        EXPECT_EQ(frmMain::BoxText(box), c.shows);
        EXPECT_EQ(this->prompter.messages.join('|'), c.told);
        this->prompter.answers = {Answer::No};
        this->leave();
        this->prompter.messages.clear();
    }
}

// A tab, a line break or a blank between the characters of a paste would
// join two numbers in a box of numbers (typed, the Tab or Enter would have
// ended the entry): the paste is refused whole and told, and leaving the
// box stores nothing.
TYPED_TEST(PastedValues, APasteThatWouldJoinTwoNumbersIsRefused)
{
    const struct {
        std::function<QWidget*()> box;
        const char* column;
        const char* pasted;
        const char* shown;
        QVariant stored;
    } cases[] = {
        {[this] { return this->frm.txtXYZ[0]; }, "X", "7\t8", "1010.733", 1010.733},
        {[this] { return this->frm.txtXYZ[0]; }, "X", "7\r\n8", "1010.733", 1010.733},
        {[this] { return this->fieldBox("LEVEL"); }, "LEVEL", "7\t8", "1", 1.0},
        {[this] { return this->fieldBox("LEVEL"); }, "LEVEL", "7\n8", "1", 1.0},
        {[this] { return this->fieldBox("LEVEL"); }, "LEVEL", "7 8", "1", 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.pasted);
        this->showRecord(7);
        QWidget* box = c.box();
        this->focus(box);
        this->bring(box, TestFixture::Way::CtrlV, QLatin1String(c.pasted));
        EXPECT_EQ(frmMain::BoxText(box), c.shown);
        EXPECT_EQ(this->prompter.messages, QStringList{"This field requires numeric input only"});
        this->prompter.answers = {Answer::Yes, Answer::Yes};
        this->leave();
        EXPECT_EQ(this->stored(7, c.column), c.stored);
        this->prompter.messages.clear();
    }
}

// A paste cut at the field's length is cut between whole characters: an
// emoji (two halves in the text) or a letter with its accent is kept or
// left out whole, and what the box shows is stored.
TYPED_TEST(PastedValues, APasteIsCutBetweenWholeCharacters)
{
    const QString emoji = QStringLiteral("\U0001F9B4");
    const QString accented = QStringLiteral("e\u0301");
    const QString letters(39, u'a');
    const struct {
        QString pasted, shown, told;
    } cases[] = {
        {letters + emoji, letters, "Length of NOTES set to maximum of 40"},
        {letters + accented, letters, "Length of NOTES set to maximum of 40"},
        {letters.left(38) + emoji, letters.left(38) + emoji, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        this->showRecord(7);
        QWidget* box = this->fieldBox("NOTES");
        this->focus(box);
        this->bring(box, TestFixture::Way::CtrlV, c.pasted);
        EXPECT_EQ(frmMain::BoxText(box), c.shown);
        EXPECT_EQ(this->prompter.messages.join('|'), c.told);
        this->prompter.answers = {Answer::Yes};
        this->leave();
        EXPECT_EQ(this->stored(7, "NOTES"), c.shown);
        this->prompter.messages.clear();
    }
}

// A paste cut at the field's length or refused is told in a message box of
// its own; once it is closed the focus is back in the box, the keys typed
// reach it, and leaving it asks about what it shows.
TYPED_TEST(PastedValues, AfterTheMessageOnAPasteTheFocusIsBackInTheEditedBox)
{
    const struct {
        const char* field;
        const char* pasted;   // over the whole value
        const char* told;
        const char* shown;    // after the message
        const char* stored;   // after Backspace and "7" and leaving with Yes
    } cases[] = {
        {"NOTES", "Rim sherd of a storage jar, burnt on the inside", "Length of NOTES set to maximum of 40",
         "Rim sherd of a storage jar, burnt on the", "Rim sherd of a storage jar, burnt on th7"},
        {"LEVEL", "1,5", "This field requires numeric input only", "1", "7"},   // refused whole
        {"LEVEL", "1-2", "This field requires numeric input only", "1-2", "7"},   // no number: selected
    };
    using Way = typename TestFixture::Way;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        this->SetUp();
        ModalMessages messages(this->prompter);
        this->showRecord(7);
        QWidget* box = this->fieldBox(c.field);
        this->focus(box);
        this->bring(box, Way::CtrlV, QLatin1String(c.pasted));
        EXPECT_EQ(this->prompter.messages, QStringList{c.told});
        EXPECT_EQ(frmMain::BoxText(box), c.shown);
        ASSERT_EQ(QApplication::focusWidget(), box);
        this->press(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        this->type("7");
        this->prompter.answers = {Answer::Yes};
        this->leave();
        EXPECT_EQ(this->prompter.messages.value(1), "Update value of " + this->frm.VarLabel[FieldIndexOf(c.field)]->text()
                                                        + " to '" + c.stored + "'");
        EXPECT_EQ(ValueText(this->stored(7, c.field)), c.stored);
    }
}

// What a box keeps of a paste goes in where the caret stood, also beside
// the same letters, as one edit that Ctrl+Z takes back whole; a blank typed
// over the selection of a number box is a key it does not take. B2-2 holds
// CODE "SEDIMENT", NOTES "bucket 14" and LEVEL 1; a box entered has its
// text selected.
TYPED_TEST(PastedValues, WhatIsKeptOfAPasteIsOneEditAtTheCaret)
{
    const struct {
        const char* field;
        Qt::Key caret;        // Left: at the start, Right: at the end, 0: the text selected
        const char* pasted;   // or typed, when told is null
        const char* shown;
        const char* told;
        const char* undone;   // after Ctrl+Z
    } cases[] = {
        {"CODE", Qt::Key_Left, "SEDIMENTS", "SEDISEDIMENT", "Length of CODE set to maximum of 12", "SEDIMENT"},
        {"NOTES", Qt::Key_Right, "a flake of burnt flint, found by the west wall",
         "bucket 14a flake of burnt flint, found b", "Length of NOTES set to maximum of 40", "bucket 14"},
        {"LEVEL", Qt::Key_unknown, " ", "1", nullptr, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.pasted);
        this->showRecord(7);
        QWidget* box = this->fieldBox(c.field);
        this->focus(box);
        if (c.caret != Qt::Key_unknown)
            this->press(c.caret);
        if (c.told) {
            QGuiApplication::clipboard()->setText(QLatin1String(c.pasted));
            this->press(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        } else {
            this->type(QLatin1String(c.pasted));
            EXPECT_EQ(this->editOf(box)->selectedText(), c.shown);
        }
        EXPECT_EQ(frmMain::BoxText(box), c.shown);
        EXPECT_EQ(this->prompter.messages, c.told ? QStringList{c.told} : QStringList{});
        this->press(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
        EXPECT_EQ(frmMain::BoxText(box), c.undone);
        this->leave();
        this->prompter.messages.clear();
    }
}

// A drop cut or refused is told once the box has taken it: the program the
// text was dragged from waits for the end of the drop, and would wait as
// long as the message stayed open.
TYPED_TEST(PastedValues, TheMessageOnADropComesAfterTheDrop)
{
    const struct {
        const char* field;
        const char* dropped;
        const char* told;
    } cases[] = {
        {"NOTES", "Rim sherd of a storage jar, burnt on the inside", "Length of NOTES set to maximum of 40"},
        {"LEVEL", "x", "This field requires numeric input only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        this->showRecord(7);
        QWidget* box = this->fieldBox(c.field);
        this->focus(box);
        this->drop(this->editOf(box), QLatin1String(c.dropped));
        EXPECT_TRUE(this->prompter.messages.isEmpty()) << this->prompter.messages.join('|').toStdString();
        QApplication::processEvents();
        EXPECT_EQ(this->prompter.messages, QStringList{c.told});
        this->leave();
    }
}

// An ID pasted with a line break is stored as typed, right-justified; a
// unit pasted into the unit box is only shown until the box is left, as a
// typed one.
TYPED_TEST(PastedValues, APastedIDOrUnitIsTakenAsATypedOne)
{
    using Way = typename TestFixture::Way;
    this->showRecord(7);
    this->focus(this->frm.txtUnit);
    this->bring(this->frm.txtUnit, Way::CtrlV, "A1\n");
    this->enter();
    this->leave();
    EXPECT_EQ(this->frm.txtUnit->currentText(), "B2");
    EXPECT_EQ(this->stored(7, "UNIT"), "B2");

    this->focus(this->frm.txtID);
    this->bring(this->frm.txtID, Way::MenuPaste, "7\n");
    this->prompter.answers = {Answer::Yes};
    this->leave();
    EXPECT_EQ(this->prompter.messages.value(0), "Update ID to '7'?");
    EXPECT_EQ(this->stored(7, "ID"), "    7");
    EXPECT_EQ(this->frm.txtID->currentText(), "    7");
}

// A text is dropped only into the box being edited: dropped into another,
// it would change a box that nothing asks about when it is left.
TYPED_TEST(PastedValues, ATextIsDroppedOnlyIntoTheBoxInFocus)
{
    this->showRecord(7);
    this->focus(this->fieldBox("NOTES"));
    QWidget* level = this->fieldBox("LEVEL");
    this->drop(this->editOf(level), "5");
    EXPECT_EQ(frmMain::BoxText(level), "1");
    EXPECT_EQ(frmMain::BoxText(this->fieldBox("NOTES")), "bucket 14");
}

// The box's own undo brings back a value that was rubbed out: that is an
// edit too, asked about when the box is left.
TYPED_TEST(PastedValues, AValueBroughtBackByUndoIsAskedAboutAndStored)
{
    this->showRecord(7);
    auto* notes = static_cast<QLineEdit*>(this->fieldBox("NOTES"));
    this->focus(notes);
    this->press(Qt::Key_Right);   // the caret after the text
    this->type("x");
    this->press(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    this->leave();   // unchanged: nothing asked
    EXPECT_TRUE(this->prompter.messages.isEmpty()) << this->prompter.messages.join('|').toStdString();
    this->focus(notes);
    this->press(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    ASSERT_EQ(notes->text(), "bucket 14x");
    this->prompter.answers = {Answer::Yes};
    this->leave();
    EXPECT_EQ(this->prompter.messages.value(0), "Update value of " + this->frm.VarLabel[FieldIndexOf("NOTES")]->text()
                                                   + " to 'bucket 14x'");
    EXPECT_EQ(this->stored(7, "NOTES"), "bucket 14x");
}

} // namespace
