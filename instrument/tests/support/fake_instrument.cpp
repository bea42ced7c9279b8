#include "fake_instrument.h"

#include <QSocketNotifier>
#include <QTimer>
#include <fcntl.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

FakeInstrument::FakeInstrument()
{
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    slavePath = QString::fromLocal8Bit(name);
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    notifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &FakeInstrument::readMaster);
}

FakeInstrument::~FakeInstrument()
{
    delete notifier;
    ::close(master);
    ::close(slave);
}

void FakeInstrument::on(const QByteArray& command, const QList<Chunk>& answer)
{
    script.push_back({command, answer});
}

void FakeInstrument::send(const QByteArray& bytes)
{
    if (::write(master, bytes.constData(), bytes.size()) != bytes.size())
        throw std::runtime_error("write to the pseudo-terminal failed");
}

void FakeInstrument::readMaster()
{
    char buffer[512];
    ssize_t n;
    while ((n = ::read(master, buffer, sizeof buffer)) > 0) {
        all.append(buffer, n);
        pending.append(buffer, n);
    }
    while (!script.empty() && pending.endsWith(script.front().command)) {
        const Rule rule = script.front();
        script.pop_front();
        pending.clear();
        play(rule.answer);
    }
}

void FakeInstrument::play(const QList<Chunk>& chunks)
{
    int at = 0;
    for (const Chunk& chunk : chunks) {
        at += chunk.delayMs;
        QTimer::singleShot(at, this, [this, bytes = chunk.bytes] { send(bytes); });
    }
}
