// Keys typed at random into an empty field box of a new shot, a text, a
// number and a menu box, entered as the user enters it: waiting there after
// the shot, with Tab or with a click. After every key the box shows what a
// plain box of its kind shows given the same keys: a line that takes the
// field's length, a line that takes a number's characters, a list box with
// the field's terms, none of them ever holding a character the user did not
// bring in. Tab then stores what the box shows, after the question, and the
// site database file holds it.
//
// The runs start from a fixed seed; OSTREL_RANDOM_KEYS_SEED and
// OSTREL_RANDOM_KEYS_RUNS (the sequences of each test) choose others
// (tools/keys/random_keys.sh runs many).
#include "bare_x.h"
#include "drop_down_box.h"
#include "earlier_sample.h"
#include "edition.h"
#include "editing_fixture.h"
#include "modal_messages.h"
#include "screen_text.h"
#include "typed_key.h"
#include "window_input.h"

#include <QClipboard>
#include <QRegularExpression>
#include <QtTest/QTest>
#include <memory>
#include <random>
#include <vector>

using namespace Ostrel;

namespace {

enum class Kind { Text, Number, Menu };

// Something the user does in the box.
struct Action {
    enum Type { Typed, Backspace, Delete, Left, Right, Home, End, SelectAll, Undo, Paste, Click } type;
    QString text;   // typed or pasted
};

QString describe(const Action& a)
{
    switch (a.type) {
    case Action::Typed: return u'\'' + a.text + u'\'';
    case Action::Backspace: return QStringLiteral("Backspace");
    case Action::Delete: return QStringLiteral("Delete");
    case Action::Left: return QStringLiteral("Left");
    case Action::Right: return QStringLiteral("Right");
    case Action::Home: return QStringLiteral("Home");
    case Action::End: return QStringLiteral("End");
    case Action::SelectAll: return QStringLiteral("Ctrl+A");
    case Action::Undo: return QStringLiteral("Ctrl+Z");
    case Action::Paste: return QStringLiteral("paste '") + a.text + u'\'';
    case Action::Click: return QStringLiteral("a click");
    }
    return {};
}

// Whether the text reads as a number, and whether it is one being typed.
bool isNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    return number.match(text).hasMatch();
}
bool numberBegun(const QString& text)
{
    return text.isEmpty() || isNumber(text) || text == u"-" || text == u"." || text == u"-.";
}

// A box of the field's kind as a plain widget has it, given the same keys:
// a line that takes the field's length, a line that takes only a number's
// characters, or a list box of the field's terms.
class PlainBox {
public:
    PlainBox(Kind kind, const QString& field, int length, const QStringList& terms, QWidget* screenBox) :
        kind(kind),
        tooLong(QStringLiteral("Length of %1 set to maximum of %2").arg(field).arg(length)),
        focusTold(screenBox, this)
    {
        if (kind == Kind::Menu) {
            auto* list = new DropDownBox(true);
            list->addItems(terms);
            list->setCurrentIndex(-1);
            list->setEditText(QString());
            box.reset(list);
            line = list->lineEdit();
        } else {
            line = new QLineEdit;
            box.reset(line);
        }
        line->setMaxLength(length > 0 ? length : 32767);
        // Told it has the focus when the screen's box has been told: a list
        // box completes what is typed only then. A window without the
        // activation (after a message, with no window manager) moves its
        // focus without telling, and tells when the activation comes.
        if (screenBox->hasFocus()) {
            QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
            QApplication::sendEvent(box.get(), &focusIn);
        }
    }

    // The messages the screen gives at that: a paste cut at the length, a
    // text that cannot become a number.
    QStringList act(const Action& a, int clickedAt)
    {
        const QString before = line->text();
        const qsizetype room = line->maxLength() - before.size() + line->selectedText().size();
        switch (a.type) {
        case Action::Typed:
            if (takes(a.text))
                QTest::keyClicks(box.get(), a.text);
            break;
        case Action::Backspace: QTest::keyClick(box.get(), Qt::Key_Backspace); break;
        case Action::Delete: QTest::keyClick(box.get(), Qt::Key_Delete); break;
        case Action::Left: QTest::keyClick(box.get(), Qt::Key_Left); break;
        case Action::Right: QTest::keyClick(box.get(), Qt::Key_Right); break;
        case Action::Home: QTest::keyClick(box.get(), Qt::Key_Home); break;
        case Action::End: QTest::keyClick(box.get(), Qt::Key_End); break;
        case Action::SelectAll: QTest::keyClick(box.get(), Qt::Key_A, Qt::ControlModifier); break;
        case Action::Undo: QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier); break;
        case Action::Paste: QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier); break;
        case Action::Click:
            // Where a click puts the caret is the line's own business: the
            // plain box's goes where the screen's went. A text or number
            // box of blanks alone is emptied.
            if (kind != Kind::Menu && line->text().trimmed().isEmpty())
                line->clear();
            line->setCursorPosition(clickedAt);
            break;
        }
        QStringList told;
        if (a.type == Action::Paste && a.text.size() > room)
            told << tooLong;
        // A text changed into one that cannot become a number is told, and
        // selected so that the next key replaces it.
        if (kind == Kind::Number && line->text() != before && !numberBegun(line->text())) {
            line->selectAll();
            told << QStringLiteral("This field requires numeric input only");
        }
        return told;
    }
    QString text() const { return line->text(); }

private:
    // A key the box does not take, or one that would make its text longer
    // than it takes, goes nowhere.
    bool takes(const QString& typed) const
    {
        static const QRegularExpression numberCharacters(QStringLiteral("^[-.0-9]+$"));
        if (kind == Kind::Number && !numberCharacters.match(typed).hasMatch())
            return false;
        return line->hasSelectedText() || line->text().size() < line->maxLength();
    }

    // Passes on to the plain box what the screen's box is told of the focus.
    class FocusTold : public QObject {
    public:
        FocusTold(QWidget* screenBox, PlainBox* plain) : plain(plain) { screenBox->installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
                QFocusEvent told(event->type(), static_cast<QFocusEvent*>(event)->reason());
                QApplication::sendEvent(plain->box.get(), &told);
            }
            return false;
        }

    private:
        PlainBox* plain;
    };

    Kind kind;
    QString tooLong;
    std::unique_ptr<QWidget> box;
    QLineEdit* line;
    FocusTold focusTold;   // last: removed before the box goes
};

template <typename Fixture> class RandomKeys : public Fixture {
protected:
    using Fixture::frm;
    using Fixture::prompter;

    struct Field {
        const char* name;
        Kind kind;
    };
    static constexpr Field Fields[] = {{"NOTES", Kind::Text}, {"LEVEL", Kind::Number}, {"CODE", Kind::Menu}};
    enum class Entry { AfterShot, Tab, Click };

    // Messages come up as modal windows; the questions about a value and a
    // new term get Yes.
    class Answering : public ModalMessages {
    public:
        using ModalMessages::ModalMessages;

    protected:
        void seen(const QString& text, const QString& title) override
        {
            const bool yes = text.startsWith(QLatin1String("Update value of")) || text.startsWith(QLatin1String("Add "));
            script.answers = {yes ? Answer::Yes : Answer::No};
            ModalMessages::seen(text, title);
        }
    };

    static unsigned seed()
    {
        bool ok = false;
        const unsigned s = qEnvironmentVariableIntValue("OSTREL_RANDOM_KEYS_SEED", &ok);
        return ok ? s : 1;
    }
    static int runs(int fixed)
    {
        bool ok = false;
        const int n = qEnvironmentVariableIntValue("OSTREL_RANDOM_KEYS_RUNS", &ok);
        return ok ? n : fixed;
    }

    void act(QWidget* box, const Action& a)
    {
        using namespace WindowInput;
        switch (a.type) {
        case Action::Typed: Type(&frm, a.text); break;
        case Action::Backspace: Key(&frm, Qt::Key_Backspace); break;
        case Action::Delete: Key(&frm, Qt::Key_Delete); break;
        case Action::Left: Key(&frm, Qt::Key_Left); break;
        case Action::Right: Key(&frm, Qt::Key_Right); break;
        case Action::Home: Key(&frm, Qt::Key_Home); break;
        case Action::End: Key(&frm, Qt::Key_End); break;
        case Action::SelectAll: Key(&frm, Qt::Key_A, Qt::ControlModifier); break;
        case Action::Undo: Key(&frm, Qt::Key_Z, Qt::ControlModifier); break;
        case Action::Paste: Key(&frm, Qt::Key_V, Qt::ControlModifier); break;
        case Action::Click: Click(frmMain::BoxLine(box)); break;
        }
    }

    // The current edition keeps Home, End and Delete for the record bar.
    static std::vector<Action::Type> moves()
    {
        std::vector<Action::Type> m{Action::Backspace, Action::Left, Action::Right, Action::SelectAll, Action::Undo,
                                    Action::Click};
        if (Edition10())
            m.insert(m.end(), {Action::Delete, Action::Home, Action::End});
        return m;
    }

    // What a paste brings: a number box's refusal of other texts is told,
    // and tested where pastes are.
    static Action randomAction(std::mt19937& random, Kind kind)
    {
        static const QString typed = QStringLiteral("aBcFLINTo0123-. ");
        static const QStringList numbers = {QStringLiteral("12"), QStringLiteral("3.5"), QStringLiteral("-0.25")};
        static const QStringList texts = numbers
            + QStringList{QStringLiteral("FLINT"), QStringLiteral("burnt flake"),
                          QStringLiteral("a flake of burnt flint, found by the west wall")};
        static const std::vector<Action::Type> others = moves();
        const QStringList& pasted = kind == Kind::Number ? numbers : texts;
        const int roll = std::uniform_int_distribution<int>(0, 9)(random);
        if (roll < 5)
            return {Action::Typed, typed.at(std::uniform_int_distribution<qsizetype>(0, typed.size() - 1)(random))};
        if (roll == 5)
            return {Action::Paste, pasted.at(std::uniform_int_distribution<qsizetype>(0, pasted.size() - 1)(random))};
        return {others.at(std::uniform_int_distribution<size_t>(0, others.size() - 1)(random)), QString()};
    }

    // Where the current edition's cursor waits after a shot: CODE after New
    // Object, LEVEL after Bone, which gives the code.
    bool shotFor(const Field& field, Entry entry)
    {
        if (entry == Entry::AfterShot && field.kind == Kind::Number)
            frm.Button_Click(1);
        else
            frm.cmdShoot_Click();
        return entry != Entry::AfterShot || HasWindowFocus(frm.FieldBox(FieldIndexOf(QLatin1String(field.name))));
    }

    void typeAtRandom(int sequences)
    {
        Answering answering(prompter);
        std::mt19937 random(seed());
        for (int n = 0; n < sequences && !this->HasFailure(); ++n) {
            const Field& field = Fields[std::uniform_int_distribution<int>(0, 2)(random)];
            // The earlier edition leaves the cursor on the record bar after a
            // shot; the current one in CODE or, after Bone, in LEVEL.
            auto entry = static_cast<Entry>(std::uniform_int_distribution<int>(Edition10() ? 1 : 0, 2)(random));
            if (entry == Entry::AfterShot && field.kind == Kind::Text)
                entry = Entry::Tab;
            std::vector<Action> actions(std::uniform_int_distribution<int>(1, 14)(random));
            for (Action& a : actions)
                a = randomAction(random, field.kind);
            QString trace = QStringLiteral("seed %1, sequence %2: %3 entered by %4:")
                                .arg(seed())
                                .arg(n)
                                .arg(QLatin1String(field.name))
                                .arg(QLatin1String(entry == Entry::AfterShot ? "waiting after the shot"
                                                   : entry == Entry::Tab     ? "Tab"
                                                                             : "a click"));
            for (const Action& a : actions)
                trace += u' ' + describe(a);
            SCOPED_TRACE(trace.toStdString());
            typeAndLeave(field, entry, actions);
        }
    }

    void typeAndLeave(const Field& field, Entry entry, const std::vector<Action>& actions)
    {
        ASSERT_TRUE(WindowInput::Settled());
        ASSERT_TRUE(shotFor(field, entry));
        const int recNo = this->currentRecNo();
        const int i = FieldIndexOf(QLatin1String(field.name));
        QWidget* box = frm.FieldBox(i);
        if (entry == Entry::Tab)
            this->focus(box);
        else if (entry == Entry::Click)
            WindowInput::Click(frmMain::BoxLine(box));
        ASSERT_TRUE(HasWindowFocus(box));
        ASSERT_EQ(frmMain::BoxText(box), "");
        const auto* list = qobject_cast<QComboBox*>(box);
        PlainBox plain(field.kind, FieldName[i], field.kind == Kind::Number ? 0 : FieldLength[i],
                       list ? this->items(list) : QStringList(), box);
        for (const Action& a : actions) {
            if (a.type == Action::Paste)
                QGuiApplication::clipboard()->setText(a.text);
            prompter.messages.clear();
            act(box, a);
            const QStringList told = plain.act(a, frmMain::BoxLine(box)->cursorPosition());
            ASSERT_EQ(frmMain::BoxText(box), plain.text()) << "after " << describe(a).toStdString();
            ASSERT_EQ(prompter.messages, told) << "after " << describe(a).toStdString();
        }
        leave(field, box, plain.text(), recNo);
    }

    // Tab asks about a value and stores it; blanks alone are none.
    void leave(const Field& field, QWidget* box, const QString& shown, int recNo)
    {
        const int i = FieldIndexOf(QLatin1String(field.name));
        const QString value = shown.trimmed().isEmpty() ? QString() : shown;
        const bool notANumber = field.kind == Kind::Number && !value.isEmpty() && !isNumber(value);
        // A new term is written into the CFG file without blanks at its ends.
        const bool termRefused = field.kind == Kind::Menu && value != value.trimmed();
        prompter.messages.clear();
        WindowInput::Key(&frm, Qt::Key_Tab);
        const QString question = "Update value of " + frm.VarLabel[i]->text() + " to '" + shown + "'";
        EXPECT_EQ(prompter.messages.contains(question), !value.isEmpty() && !notANumber)
            << prompter.messages.join('|').toStdString();
        const QVariant stored = this->stored(recNo, field.name);
        if (value.isEmpty() || notANumber || termRefused)
            EXPECT_TRUE(stored.isNull()) << ValueText(stored).toStdString();
        else if (field.kind == Kind::Number)
            EXPECT_EQ(stored.toDouble(), value.toDouble());
        else
            EXPECT_EQ(ValueText(stored), value);
        if (notANumber) {
            // The box keeps the focus and what it shows.
            EXPECT_TRUE(HasWindowFocus(box));
            EXPECT_EQ(frmMain::BoxText(box), shown);
            WindowInput::Key(&frm, Qt::Key_Escape);
        } else {
            EXPECT_EQ(frmMain::BoxText(box), termRefused ? QString() : value);
        }
        frm.Picture1->setFocus();
        QApplication::processEvents();
    }
};

using Editions = testing::Types<EditingScreen, EarlierEditing>;
TYPED_TEST_SUITE(RandomKeys, Editions);

TYPED_TEST(RandomKeys, WhatIsTypedIsWhatAPlainBoxShowsAndIsStored)
{
    this->typeAtRandom(this->runs(60));
}

template <typename Fixture> class RandomKeysOnBareX : public RandomKeys<Fixture> {};
TYPED_TEST_SUITE(RandomKeysOnBareX, Editions);

TYPED_TEST(RandomKeysOnBareX, WhatIsTypedIsWhatAPlainBoxShowsAndIsStored)
{
    OSTREL_ONLY_ON_BARE_X();
    this->typeAtRandom(this->runs(20));
}

} // namespace
