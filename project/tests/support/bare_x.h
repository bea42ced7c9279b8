#pragma once
// Tests of a window on an X display without a window manager (suite names
// holding "OnBareX") run on an X server of their own, through the CTest entry
// <program>.bare_x; under the headless platform they skip themselves.
#include <QGuiApplication>
#include <gtest/gtest.h>

#define OSTREL_ONLY_ON_BARE_X()                                                           \
    do {                                                                                  \
        if (QGuiApplication::platformName() != QLatin1String("xcb"))                      \
            GTEST_SKIP() << "runs on an X display without a window manager (.bare_x)"; \
    } while (false)
