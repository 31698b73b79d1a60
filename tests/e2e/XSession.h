#pragma once
// The outside of the program as a user meets it: a virtual X server of the
// test's own, the real program started on it with a fresh home, X input
// through the XTEST extension (xdotool), and what the server shows (window
// names and places, the screen's pixels).

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace tw::e2e {

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Window {
    QString id;
    QString name;
    bool operator==(const Window& o) const { return id == o.id; }
};

// Waits until `ready` holds, asking again every few milliseconds; false when
// the time ran out first.
bool waitUntil(const std::function<bool()>& ready,
               std::chrono::milliseconds limit = std::chrono::seconds(20));

// A program run in the background. The kernel ends it if the test itself
// dies (a crash, ctest's timeout), and the destructor ends it otherwise.
class Child {
public:
    Child(const QString& program, const QStringList& args, const QProcessEnvironment& env,
          const std::filesystem::path& log);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool running() const;
    qint64 pid() const { return process_.processId(); }
    QProcess& process() { return process_; }
    void stop();

private:
    QProcess process_;
};

// A virtual X server on a display number it chose itself (-displayfd), and
// the XTEST input the tests send to it.
class XSession {
public:
    XSession();
    ~XSession();

    bool started() const { return !display_.isEmpty(); }
    const QString& display() const { return display_; }
    const QString& problem() const { return problem_; }

    // xdotool with these arguments; its standard output.
    QString xdotool(const QStringList& args) const;

    // The visible top-level windows of the program (its main window, boxes,
    // dialogs, popup menus), in the server's stacking order.
    std::vector<Window> windows() const;
    Geometry geometry(const QString& window) const;
    // Gives a window the keyboard, as a window manager would on a click.
    void focus(const QString& window) const;

    void key(const QString& keys) const;
    void type(const QString& text) const;
    void moveTo(int x, int y) const;
    void click(int x, int y, int button = 1) const;
    void doubleClick(int x, int y) const;
    void press(int x, int y) const;
    void release() const;

    QImage screenshot() const;
    // What the windows are, for a failure message.
    QString describe() const;

private:
    std::unique_ptr<Child> server_;
    QString display_;
    QString problem_;
};

} // namespace tw::e2e
