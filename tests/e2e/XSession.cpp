/*
 * Runs a private X server and drives it from outside through short-lived command line tools. The
 * constructor starts Xvfb, reads the display number from its standard output and only then tries
 * xdotool; display_ stays empty unless all of that worked, which is what started() reports. Input
 * and window queries then go through xdotool(), one process per call, while screenshot() uses
 * import in the same way. Both point DISPLAY at the private server, so nothing reaches the desktop
 * the tests are run from.
 */
#include "XSession.h"

#include <QBuffer>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace tw::e2e {

namespace {

// Limits the start of a child as well as each single run of a tool.
constexpr int toolTimeoutMs = 20000;

// The virtual screen: room for the main window and every dialog beside it.
const QStringList serverArgs = {"-displayfd", "1",          "-screen",   "0",   "1024x768x24",
                                "-dpi",       "96",         "-nolisten", "tcp", "-noreset",
                                "-nocursor",  "+extension", "XTEST"};

} // namespace

bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is asked before the clock is read, so it is tried at least once even with a
    // limit of zero, and once more after the last sleep. A slow condition can overrun the limit.
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        QThread::msleep(40);
    }
    return true;
}

Child::Child(const QString& program, const QStringList& args, const QProcessEnvironment& env,
             const std::filesystem::path& log) {
    // Everything up to start() has to be set before it, since QProcess applies these settings when
    // it launches the program.
    process_.setProcessEnvironment(env);
    if (!log.empty()) {
        process_.setStandardOutputFile(QString::fromStdString(log.string()));
        process_.setStandardErrorFile(QString::fromStdString(log.string()), QIODevice::Append);
    } else {
        process_.setStandardErrorFile(QProcess::nullDevice());
    }
    // Whatever ends the test, the kernel ends what it started.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_.start(program, args);
    // A program that cannot be started leaves the state at NotRunning, which is how callers find
    // out.
    process_.waitForStarted(toolTimeoutMs);
}

Child::~Child() {
    stop();
}

bool Child::running() const {
    return process_.state() != QProcess::NotRunning;
}

void Child::stop() {
    // Makes a second call harmless, as when the destructor follows an explicit stop().
    if (!running()) {
        return;
    }
    // Asks politely first and kills after five seconds; with the second wait this takes ten
    // seconds at most.
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

XSession::XSession() {
    // The empty log path leaves standard output as a pipe; sent to a log file, the display number
    // could not be read here.
    server_ =
        std::make_unique<Child>(QStringLiteral("Xvfb"), serverArgs,
                                QProcessEnvironment::systemEnvironment(), std::filesystem::path());
    QProcess& p = server_->process();
    if (p.state() == QProcess::NotRunning) {
        problem_ = QStringLiteral("Xvfb could not be started (%1); sh scripts/install-deps.sh "
                                  "--test installs it")
                       .arg(p.errorString());
        return;
    }
    // The server writes its display number once it accepts clients.
    QByteArray out;
    // The number may arrive in pieces, so only the newline proves it complete. A server that has
    // died ends the wait early.
    const bool ready = waitUntil([&] {
        p.waitForReadyRead(100);
        out += p.readAllStandardOutput();
        return out.contains('\n') || !server_->running();
    });
    // The wait also succeeds when the server died, hence the second look for the newline.
    if (!ready || !out.contains('\n')) {
        problem_ = QStringLiteral("Xvfb did not report a display");
        return;
    }
    // The display has to be set before the trial run below, because xdotool() passes it on; a
    // failed trial clears it again.
    display_ = QStringLiteral(":") + QString::fromLatin1(out.trimmed());
    if (xdotool({QStringLiteral("version")}).isEmpty()) {
        problem_ = QStringLiteral("xdotool does not run; sh scripts/install-deps.sh --test "
                                  "installs it");
        display_.clear();
    }
}

// Destroying server_ stops the X server. The EndToEnd fixture declares its program after the
// session, so the program is destroyed first.
XSession::~XSession() = default;

QString XSession::xdotool(const QStringList& args) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStringLiteral("xdotool"), args);
    // A tool that is not installed, one that hangs and one that prints nothing all give an empty
    // string.
    if (!p.waitForFinished(toolTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

std::vector<Window> XSession::windows() const {
    std::vector<Window> found;
    const QString ids = xdotool({"search", "--onlyvisible", "--classname", "^tonewright$"});
    for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
        // A window may close between the search and the question.
        const QString name = xdotool({"getwindowname", id});
        found.push_back({id.trimmed(), name.chopped(name.endsWith('\n') ? 1 : 0)});
    }
    return found;
}

Geometry XSession::geometry(const QString& window) const {
    Geometry g;
    const QString shell = xdotool({"getwindowgeometry", "--shell", window});
    for (const QString& line : shell.split('\n', Qt::SkipEmptyParts)) {
        // Each line has the form KEY=value; other keys are passed over. With no output, as for a
        // window already gone, all four numbers stay 0.
        const int eq = line.indexOf('=');
        const QString key = line.left(eq);
        const int value = line.mid(eq + 1).toInt();
        if (key == QLatin1String("X")) {
            g.x = value;
        } else if (key == QLatin1String("Y")) {
            g.y = value;
        } else if (key == QLatin1String("WIDTH")) {
            g.width = value;
        } else if (key == QLatin1String("HEIGHT")) {
            g.height = value;
        }
    }
    return g;
}

void XSession::focus(const QString& window) const {
    // Waiting for the focus to arrive matters because keys go to whichever window has it.
    xdotool({"windowfocus", "--sync", window});
}

void XSession::key(const QString& keys) const {
    QStringList args{"key", "--delay", "30"};
    // "Down Return" becomes two arguments and so two key strokes, while "ctrl+a" stays one chord.
    args += keys.split(' ', Qt::SkipEmptyParts);
    xdotool(args);
}

void XSession::type(const QString& text) const {
    xdotool({"type", "--delay", "15", text});
}

void XSession::moveTo(int x, int y) const {
    xdotool({"mousemove", "--sync", QString::number(x), QString::number(y)});
}

void XSession::click(int x, int y, int button) const {
    moveTo(x, y);
    xdotool({"click", QString::number(button)});
}

void XSession::doubleClick(int x, int y) const {
    moveTo(x, y);
    // Well inside the double-click time of every desktop (Qt's is 400 ms).
    xdotool({"click", "--repeat", "2", "--delay", "60", "1"});
}

void XSession::press(int x, int y) const {
    moveTo(x, y);
    // The server keeps the button down after xdotool has exited, until release() is called.
    xdotool({"mousedown", "1"});
}

void XSession::release() const {
    xdotool({"mouseup", "1"});
}

QImage XSession::screenshot() const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStringLiteral("import"), {"-window", "root", "png:-"});
    if (!p.waitForFinished(toolTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    QImage image;
    image.loadFromData(p.readAllStandardOutput(), "PNG");
    // RGB32 pixels read back with alpha FF, so they compare directly with colours written as
    // 0xFF800000. A failed capture stays a null image.
    return image.convertToFormat(QImage::Format_RGB32);
}

QString XSession::describe() const {
    QString text = QStringLiteral("windows on %1:").arg(display_);
    for (const Window& w : windows()) {
        const Geometry g = geometry(w.id);
        text += QStringLiteral("\n  %1 \"%2\" at %3,%4 size %5x%6")
                    .arg(w.id, w.name)
                    .arg(g.x)
                    .arg(g.y)
                    .arg(g.width)
                    .arg(g.height);
    }
    return text;
}

} // namespace tw::e2e
