// The titles the window system shows: exactly the windows' own, with nothing
// appended by the application's set-up.
#include <QAction>
#include <QWindow>
#include <string>

#include "application_identity.h"
#include "window_fixture.h"

// Qt's platform windows do not pass QWindow::title() on as it stands: they
// hand the window manager formatWindowTitle's result (the X11 one with " — "
// as separator), which appends the application's display name when one was
// set. The class is in Qt's private platform headers, which are not
// installed; only this one static function of it is declared here.
class QPlatformWindow {
  public:
    static QString formatWindowTitle(const QString& title, const QString& separator);
};

namespace {

std::string WindowSystemTitle(QWidget* window) {
    EXPECT_NE(window->windowHandle(), nullptr);
    if (!window->windowHandle())
        return {};
    return QPlatformWindow::formatWindowTitle(window->windowHandle()->title(),
                                              QStringLiteral(" \u2014 "))
        .toStdString();
}

} // namespace

TEST_F(WindowTest, TheWindowSystemGetsTheExactTitles) {
    SetApplicationIdentity(); // what the running application does first
    MainWindow& w = Open();
    LoadAll();
    EXPECT_EQ(WindowSystemTitle(&w), "Hoop Lane");
    // About closes as soon as another window is activated: each window is
    // looked at right after it opened.
    struct Case {
        void (MainWindow::*open)();
        const char* title;
    };
    const Case cases[] = {{&MainWindow::OpenOptions, "HPL Options"},
                          {&MainWindow::OpenCalendar, "HPL Calendar"},
                          {&MainWindow::ShowHelp, "Help"},
                          {&MainWindow::OpenAbout, "About Hoop Lane"}};
    for (const Case& c : cases) {
        (w.*c.open)();
        QApplication::processEvents();
        QWidget* shown = OpenWindow(c.title);
        ASSERT_NE(shown, nullptr) << c.title;
        EXPECT_EQ(WindowSystemTitle(shown), c.title);
    }
}
