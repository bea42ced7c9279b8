// Test programs run headless, with a private settings folder, inside a
// QApplication so that widgets, timers and serial ports work.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "state.h"

namespace {
// Every test starts from the program's start values.
class ResetStateListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { Ostrel::ResetState(); }
};
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetStateListener);
    return RUN_ALL_TESTS();
}
