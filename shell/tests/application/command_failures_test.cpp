// The programs' application object: a command whose handler throws is told
// once, in the program's words with the cause, and the program goes on. The
// test program makes that object itself (application_main.cpp), in place of
// the shared test main's plain one, so that every event below goes through
// it.
#include "db/database.h"
#include "program_application.h"
#include "scripted_prompter.h"
#include "textfile.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define OSTREL_LEAK_CHECKS 1
#endif
#endif

using namespace Ostrel;

namespace {

// Qt's widget code runs no cleanups while an exception passes through it:
// what it made for the event (its points) is left behind, and a guard of the
// button keeps a count that never drops. That is why the wall is only the
// last net behind each command's own handling. The sanitizer is not to count
// those bytes as the program's: the event's are made while it looks away,
// and the buttons live to the end, so that what their guards hold stays
// reachable.
class QtFramesUnwound {
public:
#ifdef OSTREL_LEAK_CHECKS
    QtFramesUnwound() { __lsan_disable(); }
    ~QtFramesUnwound() { __lsan_enable(); }
#else
    QtFramesUnwound() = default;
#endif
    QtFramesUnwound(const QtFramesUnwound&) = delete;
    QtFramesUnwound& operator=(const QtFramesUnwound&) = delete;
};

QPushButton& LastingButton()
{
    // The list itself is never destroyed: a static list would be gone before
    // the sanitizer looks at exit, and the buttons with it.
    static auto* const buttons = new QList<QPushButton*>;
    *buttons << new QPushButton(QStringLiteral("Command"));
    return *buttons->last();
}

// A left click on the button, delivered as the window system delivers it.
void click(QPushButton& button)
{
    const QPointF at = button.rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, button.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&button, &release);
}

// The events posted so far, and those they post, have run.
void settle()
{
    for (int round = 0; round < 4; ++round)
        QApplication::processEvents();
}

struct Failure {
    const char* kind;
    std::function<void()> thrown;
    const char* message;
};

const Failure Failures[] = {
    {"database", [] { throw Dao::Error("disk I/O error"); }, "The command could not be completed: disk I/O error"},
    {"file", [] { throw FileError("/site/a.cfg cannot be written: Permission denied"); },
     "The command could not be completed: /site/a.cfg cannot be written: Permission denied"},
    {"other", [] { throw std::runtime_error("bad_alloc"); }, "The command could not be completed: bad_alloc"},
};

TEST(CommandFailures, AClickedButtonThatThrowsIsToldOnceAndTheProgramGoesOn)
{
    for (const Failure& f : Failures) {
        SCOPED_TRACE(f.kind);
        ScriptedPrompter prompter;
        QPushButton& button = LastingButton();
        button.resize(80, 24);
        button.show();
        int runs = 0;
        bool fails = true;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            ++runs;
            if (fails)
                f.thrown();
        });
        {
            [[maybe_unused]] QtFramesUnwound unwound;
            click(button);
        }
        EXPECT_EQ(prompter.messages, QStringList{f.message});
        EXPECT_EQ(prompter.iconOf.value(f.message), Icon::Exclamation);
        // The button takes the next click, and the next command runs.
        fails = false;
        click(button);
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(prompter.messages.size(), 1);
        EXPECT_FALSE(button.isDown());
    }
}

TEST(CommandFailures, ATimedOrQueuedCommandThatThrowsIsToldOnce)
{
    ScriptedPrompter prompter;
    QObject context;
    QTimer::singleShot(0, &context, [] { throw Dao::Error("database is locked"); });
    QMetaObject::invokeMethod(&context, [] { throw FileError("no space left on device"); }, Qt::QueuedConnection);
    bool later = false;
    QTimer::singleShot(0, &context, [&] { later = true; });
    settle();
    EXPECT_EQ(prompter.messages, QStringList({"The command could not be completed: database is locked",
                                              "The command could not be completed: no space left on device"}));
    EXPECT_TRUE(later);
}

} // namespace
