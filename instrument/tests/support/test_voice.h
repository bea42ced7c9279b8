// Installs a voice that records what it is given, in order.
#pragma once

#include "speech.h"

#include <QStringList>
#include <memory>

class TestVoice {
public:
    TestVoice()
    {
        auto voice = std::make_unique<Recorder>();
        recorder = voice.get();
        Ostrel::SetVoice(std::move(voice));
    }
    ~TestVoice() { Ostrel::SetVoice(nullptr); }
    QStringList texts() const { return recorder->texts; }

private:
    struct Recorder : Ostrel::Voice {
        void speak(const QString& text) override { texts << text; }
        QStringList texts;
    };
    Recorder* recorder;
};
