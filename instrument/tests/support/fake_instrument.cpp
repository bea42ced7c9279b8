/*
 * A fake surveying instrument on a pseudo-terminal. The program under test opens the slave path,
 * and the fake reads commands from the master through a QSocketNotifier. It answers them as a
 * Topcon, Wild or Sokkia would, or from a list of scripted rules. A measurement runs on
 * measureTimer, and commands that arrive meanwhile wait in `waiting` unless they stop it. Replies
 * go out through send, or through transmit, which paces them at `baud` and, if the program's port
 * runs at another speed, garbles them as that port would receive them. sendWhenIdle holds bytes
 * back until the line is seen quiet twice in a row, and scaled() stretches every delay by
 * timeScale.
 */
#include "fake_instrument.h"

#include "protocol.h"

#include <QSocketNotifier>
#include <cmath>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

using OstrelWindows::FrameCommand;
using OstrelWindows::TopconBCC;

namespace {

const QByteArray TopconAck = "\x06" "006\x03\r\n";

QByteArray Digits(long long value, int width)
{
    // Decimal, padded with zeros on the left to width, so Digits(12345, 8) gives "00012345". A
    // longer number is not cut.
    return QByteArray::number(value).rightJustified(width, '0');
}

// Units of the last digit of a Wild distance in a metre.
double WildDigitsPerMetre(char unit)
{
    constexpr double Foot = 0.3048;
    switch (unit) {
    case '1': return 1000 / Foot;
    case '6': return 10000;
    case '7': return 10000 / Foot;
    case '8': return 100000;
    default: return 1000;
    }
}

// Seven data bits, even parity, one stop bit.
constexpr int FrameBits = 10;

// The level of the line (true: mark) a bit time into the bytes sent.
bool Level(const QByteArray& bytes, double bitTime)
{
    // Bit i of the stream is position i % 10 of byte i / 10: 0 is the start bit, 1 to 7 are data
    // bits with the least significant first, 8 is parity and 9 is stop. For example, a time of
    // 13.4 falls in byte 1 at position 3, which is data bit 2.
    const auto bit = static_cast<qsizetype>(bitTime);
    if (bitTime < 0 || bit >= bytes.size() * FrameBits)
        return true;   // idle
    const auto c = static_cast<unsigned char>(bytes[bit / FrameBits]) & 0x7f;
    const int at = int(bit % FrameBits);
    if (at == 0)
        return false;   // start bit
    if (at <= 7)
        return (c >> (at - 1)) & 1;
    // __builtin_parity is 1 for an odd count of ones, which makes the total even.
    if (at == 8)
        return __builtin_parity(c);   // even parity
    return true;   // stop bit
}

// What a port receiving at `ratio` times the sender's speed makes of the
// bytes: after each falling edge every bit is sampled in the middle of its
// own bit time; a character whose parity or stop bit is wrong arrives
// marked, as the port hands it on.
QByteArray AsReceived(const QByteArray& bytes, double ratio)
{
    // The ratio is program speed over line speed. A program at 1200 baud on a 9600 baud line gives
    // 0.125, so one received bit spans 8 sent bits.
    const double bitTime = 1 / ratio;   // one received bit, in sent bits
    const double step = bitTime / 16;   // the port looks sixteen times a bit
    QByteArray received;
    bool previous = true;
    for (double t = 0; t < bytes.size() * FrameBits; t += step) {
        const bool now = Level(bytes, t);
        // Only a mark-to-space edge can start a character.
        if (!(previous && !now)) {
            previous = now;
            continue;
        }
        const auto sample = [&](int bit) { return Level(bytes, t + (bit + 0.5) * bitTime); };
        // The start bit is sampled in its middle; mark there means the edge was noise.
        if (sample(0)) {   // a glitch, not a start bit
            previous = now;
            continue;
        }
        int c = 0;
        for (int bit = 1; bit <= 7; ++bit)
            c |= int(sample(bit)) << (bit - 1);
        const bool good = sample(8) == bool(__builtin_parity(c)) && sample(9);
        received += good ? char(c) : OstrelWindows::DamagedChar;
        // Skips to half a bit before the end of the received frame. previous is then taken from
        // the stop-bit sample, so the next falling edge is found.
        t += (FrameBits - 0.5) * bitTime;
        previous = sample(9);
    }
    return received;
}

} // namespace

FakeInstrument::FakeInstrument(Make make) : make(make)
{
    char name[256] = {};
    // openpty fills in both descriptors and the slave's path.
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    slavePath = QString::fromLocal8Bit(name);
    termios raw{};
    tcgetattr(slave, &raw);
    // The slave starts raw, with no echo or line editing, until the program sets its own mode.
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    // Non-blocking, so readMaster's loop ends when the master is drained.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    notifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &FakeInstrument::readMaster);
    measureTimer.setSingleShot(true);
    measureTimer.setTimerType(Qt::PreciseTimer);
    connect(&measureTimer, &QTimer::timeout, this, &FakeInstrument::measured);
    pacer.setTimerType(Qt::PreciseTimer);
    connect(&pacer, &QTimer::timeout, this, &FakeInstrument::pace);
    connect(&idleWatch, &QTimer::timeout, this, &FakeInstrument::releaseWhenIdle);
}

FakeInstrument::~FakeInstrument()
{
    // The notifier goes before the master it watches is closed; after hangUp it is already null
    // and both descriptors are −1.
    delete notifier;
    if (master >= 0)
        ::close(master);
    if (slave >= 0)
        ::close(slave);
}

QByteArray FakeInstrument::measurementReply(int n) const
{
    // The slope is rounded to whole millimetres.
    const long long mm = std::llround(SlopeOf(n) * 1000);
    switch (make) {
    case Make::Topcon: {
        // Vertical 60°, horizontal 30°, instrument constant 0.
        const QByteArray text = "?+" + Digits(mm, 8) + "m0600000+0300000d+" + Digits(mm, 8) + "t60+00+00";
        return text + TopconBCC(text) + OstrelWindows::ETX + OstrelWindows::CRLF;
    }
    case Make::Wild: {
        // Horizontal 30°, vertical 60°, instrument constant 0.
        const int width = wildLongWords ? 16 : 8;
        // The blank-before-unit variant puts '.' where the digit before the unit would be.
        const QByteArray distanceWord = QByteArray(wildBlankBeforeUnit ? "31..." : "31..0") + wildDistanceUnit;
        // The point number is n + 1. Long words use 16-digit fields and a leading '*'.
        return QByteArray(wildLongWords ? "*" : "") + "11....+" + Digits(n + 1, width) + " 21.324+"
             + Digits(3000000, width) + " 22.324+" + Digits(6000000, width) + " " + distanceWord + "+"
             + Digits(std::llround(SlopeOf(n) * WildDigitsPerMetre(wildDistanceUnit)), width) + " 51....+"
             + Digits(0, width - 4) + "+000 \r\n";
    }
    case Make::Sokkia: return QByteArray::number(mm) + " 0600000 0300000 0\r\n";
    case Make::Scripted: break;
    }
    // Scripted makes no measurement reply of its own.
    return {};
}

void FakeInstrument::finishMeasuring()
{
    // Delivers the running measurement at once; does nothing when none is running.
    if (!measureTimer.isActive())
        return;
    measureTimer.stop();
    measured();
}

void FakeInstrument::hangUp()
{
    // Stops every timer and drops all queued output and commands. Setting the descriptors to −1
    // makes send, sendWhenIdle and readMaster do nothing afterwards.
    delete notifier;
    notifier = nullptr;
    measureTimer.stop();
    measurementsDue = 0;
    pacer.stop();
    idleWatch.stop();
    heldBack.clear();
    waiting.clear();
    ::close(master);
    ::close(slave);
    master = slave = -1;
}

termios FakeInstrument::lineSettings() const
{
    termios line{};
    tcgetattr(master, &line);   // the master reports its slave's settings
    return line;
}

void FakeInstrument::setLineSettings(const termios& line)
{
    tcsetattr(master, TCSANOW, &line);
}

void FakeInstrument::on(const QByteArray& command, const QList<Chunk>& answer)
{
    // Rules are kept in order and only the front one is ever tried.
    script.push_back({command, answer});
}

void FakeInstrument::send(const QByteArray& bytes)
{
    if (master >= 0)
        write(bytes);
}

void FakeInstrument::sendWhenIdle(const QByteArray& bytes)
{
    if (master < 0)
        return;
    // Polled every millisecond by releaseWhenIdle until every held chunk is out.
    heldBack.push_back(bytes);
    idleSeen = false;
    idleWatch.start(1);
}

void FakeInstrument::play(const QList<Chunk>& chunks)
{
    // Delays add up: chunks with 10 ms and 20 ms go out at 10 ms and 30 ms. answersDue counts
    // them, so the idle check waits for them.
    int at = 0;
    for (const Chunk& chunk : chunks) {
        at += chunk.delayMs;
        ++answersDue;
        QTimer::singleShot(at, this, [this, chunk] {
            --answersDue;
            if (chunk.whenIdle)
                sendWhenIdle(chunk.bytes);
            else if (scriptAtLineSpeed)
                transmit(chunk.bytes);
            else
                send(chunk.bytes);
        });
    }
}

// The pseudo-terminal hands what the master wrote on to the program's side a
// moment later: the write returns once it is there, so that an empty queue
// on that side means that the program has read it.
void FakeInstrument::write(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    // A short write throws instead of leaving part of the reply unsent.
    if (::write(master, bytes.constData(), bytes.size()) != bytes.size())
        throw std::runtime_error("write to the pseudo-terminal failed");
    pollfd arrived{slave, POLLIN, 0};
    ::poll(&arrived, 1, 10'000);
}

// Idle at two looks in a row: what the program wrote a moment ago may still
// be on its way to this side at the first.
void FakeInstrument::releaseWhenIdle()
{
    // Idle means no scheduled answers, nothing left to pace, nothing unread on the program's side
    // and nothing unread from the program.
    int toProgram = 0, fromProgram = 0;
    const bool idle = answersDue == 0 && outgoing.isEmpty() && ::ioctl(slave, FIONREAD, &toProgram) == 0
                   && toProgram == 0 && ::ioctl(master, FIONREAD, &fromProgram) == 0 && fromProgram == 0;
    // Only the second idle look in a row releases a chunk. Then the count starts over, so each
    // chunk needs two fresh looks.
    if (idle && idleSeen && !heldBack.empty()) {
        write(heldBack.front());
        heldBack.pop_front();
        idleSeen = false;
    } else {
        idleSeen = idle;
    }
    if (heldBack.empty())
        idleWatch.stop();
}

void FakeInstrument::readMaster()
{
    if (master < 0)
        return;
    char buffer[512];
    ssize_t n;
    // `all` keeps everything the program wrote; `pending` keeps only what has not yet been taken
    // as a command.
    while ((n = ::read(master, buffer, sizeof buffer)) > 0) {
        all.append(buffer, n);
        pending.append(buffer, n);
    }
    if (make == Make::Scripted) {
        // The front rule matches when the buffer ends with its command. The whole buffer is
        // cleared then, bytes before the command included.
        while (!script.empty() && pending.endsWith(script.front().command)) {
            pending.clear();
            scripted(script.front().command);
        }
        return;
    }
    if (make == Make::Sokkia) {
        // Sokkia commands are single bytes, each handled separately.
        const QByteArray bytes = std::exchange(pending, {});
        for (char byte : bytes)
            if (!scripted(QByteArray(1, byte)))
                command(QByteArray(1, byte));
        return;
    }
    // A partial line stays in pending until the rest arrives.
    while (const auto line = OstrelWindows::TakeLine(pending))
        if (!scripted(*line))
            command(*line);
}

void FakeInstrument::command(const QByteArray& c)
{
    // While a measurement runs, commands wait, except those that stop it or when answersAtOnce is
    // set.
    if (measureTimer.isActive() && !stops(c) && !answersAtOnce)
        waiting.push_back(c);
    else
        handle(c);
}

void FakeInstrument::handle(const QByteArray& c)
{
    switch (make) {
    case Make::Topcon: topcon(c); break;
    case Make::Wild: wild(c); break;
    case Make::Sokkia: sokkia(c.at(0)); break;
    case Make::Scripted: break;
    }
}

bool FakeInstrument::stops(const QByteArray& c) const
{
    if (ignoresStop)
        return false;
    // Only the Topcon cancel-check frame and the Sokkia DC2 byte stop a measurement; with
    // ignoresStop set, nothing does.
    return (make == Make::Topcon && c == FrameCommand(OstrelWindows::Make::Topcon, OstrelWindows::TopconCancelCheck))
        || (make == Make::Sokkia && c == QByteArray(1, OstrelWindows::DC2));
}

// Plays the first scripted rule when it is for this command.
bool FakeInstrument::scripted(const QByteArray& command)
{
    // For the scripted make, readMaster has already matched the command, so the front rule always
    // plays.
    if (script.empty() || (make != Make::Scripted && script.front().command != command))
        return false;
    const Rule rule = script.front();
    script.pop_front();
    play(rule.answer);
    return true;
}

void FakeInstrument::topcon(const QByteArray& frame)
{
    // The command, its check value and ETX; a garbled frame is not answered.
    QByteArray text = frame.chopped(OstrelWindows::CRLF.size());
    if (!text.endsWith(OstrelWindows::ETX) || text.size() < 4)
        return;
    text.chop(1);
    const QByteArray command = text.chopped(3);
    // A bad check value goes unanswered, and so does an ACK from the program.
    if (text.right(3) != TopconBCC(command) || command == QByteArray(1, OstrelWindows::ACK))
        return;
    // A stop frame ends the measurement and is then acknowledged like any other command.
    if (stops(frame))
        stopMeasuring();
    if (command == OstrelWindows::TopconMeasure) {
        // With ackWithMeasurement set, the acknowledgement goes out only with the measurement, in
        // measured().
        if (!ackWithMeasurement)
            answer(TopconAck);
        startMeasuring();
        return;
    }
    answer(TopconAck);
}

void FakeInstrument::wild(const QByteArray& line)
{
    // Any line other than a measurement request gets "?".
    if (line.startsWith("GET/M/"))
        startMeasuring();
    else
        answer("?\r\n");
}

void FakeInstrument::sokkia(char byte)
{
    if (byte == OstrelWindows::DC1)
        startMeasuring();
    else if (stops(QByteArray(1, byte)))
        stopMeasuring();
}

void FakeInstrument::answer(const QByteArray& reply)
{
    if (silent)
        return;
    ++answersDue;
    // Answers arrive after answerMs, scaled, and are counted in answersDue until they are
    // transmitted.
    QTimer::singleShot(scaled(answerMs), this, [this, reply] {
        --answersDue;
        transmit(reply);
    });
}

void FakeInstrument::startMeasuring()
{
    if (silent)
        return;
    // A request during a measurement is counted and started when the current one ends.
    if (measureTimer.isActive()) {
        ++measurementsDue;
        return;
    }
    // current numbers the reply; started counts every measurement begun.
    current = started++;
    measureTimer.start(scaled(measureMs));
}

void FakeInstrument::stopMeasuring()
{
    // Drops queued requests. A running measurement is reported cancelled on the line.
    measurementsDue = 0;
    if (!measureTimer.isActive())
        return;
    measureTimer.stop();
    transmit("CANCEL\r\n");
}

void FakeInstrument::measured()
{
    ++sent;
    // nextMeasurement, if set, is used once in place of the generated reply.
    const QByteArray reply = nextMeasurement.isEmpty() ? measurementReply(current) : std::exchange(nextMeasurement, {});
    // The combined acknowledgement and reply go out unpaced.
    if (ackWithMeasurement)
        send(TopconAck + reply);
    else
        transmit(reply);
    if (measurementsDue > 0) {
        --measurementsDue;
        startMeasuring();
    }
    // Waiting commands are handled until one of them starts a new measurement; the rest keep
    // waiting.
    while (!waiting.empty() && !measureTimer.isActive()) {
        const QByteArray next = waiting.front();
        waiting.pop_front();
        handle(next);
    }
}

// Onto the line at its speed.
void FakeInstrument::transmit(const QByteArray& bytes)
{
    // With no baud set, bytes go out at once.
    if (baud <= 0)
        return send(bytes);
    const int program = programBaud();
    // Speeds differ only when the program's port reports a known speed other than baud.
    outgoing += program > 0 && program != baud ? AsReceived(bytes, double(program) / baud) : bytes;
    if (pacer.isActive())
        return;
    lineClock.start();
    pacedSoFar = 0;
    // The interval is one 10-bit character time: 10000 / baud ms, times timeScale, at least 1 ms.
    // At 1200 baud that is 8 ms.
    pacer.start(std::max(1, static_cast<int>(10000.0 / baud * timeScale)));
    pace();
}

void FakeInstrument::pace()
{
    const double charsPerMs = baud / 10.0 / 1000.0 / timeScale;
    // Characters the clock allows so far, plus one, minus those already sent. At 1200 baud, 0.12
    // characters per ms; after 50 ms, 6 + 1 − pacedSoFar are due. The +1 lets the first character
    // go on the call in transmit.
    const qint64 due = static_cast<qint64>(lineClock.elapsed() * charsPerMs) + 1 - pacedSoFar;
    const qint64 n = std::min<qint64>(due, outgoing.size());
    if (n > 0) {
        send(outgoing.left(n));
        outgoing.remove(0, n);
        pacedSoFar += n;
    }
    if (outgoing.isEmpty())
        pacer.stop();
}

int FakeInstrument::programBaud() const
{
    const termios line = lineSettings();
    // Any speed not listed gives 0, which transmit treats as no mismatch.
    switch (cfgetispeed(&line)) {
    case B300: return 300;
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    default: return 0;
    }
}

int FakeInstrument::scaled(int ms) const
{
    // The product is rounded to whole milliseconds.
    return static_cast<int>(std::lround(ms * timeScale));
}
