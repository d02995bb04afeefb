// A main window on the fixture data with its own settings file.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>
#include <memory>

#include "clock.h"
#include "main_window.h"
#include "test_support.h"

// The whole-day OLE Automation value of "MM/DD/YYYY".
inline double Ole(const char* text) {
    double value = 0;
    EXPECT_TRUE(ParseDateText(QString::fromLatin1(text), value)) << text;
    return value;
}

// A clock that always gives the same day.
class FixedClock : public Clock {
  public:
    explicit FixedClock(double today) : today_(today) {}
    double Today() const override { return today_; }

  private:
    double today_;
};

// The fixture season's first game day: the window tests start on it.
inline constexpr const char* kFixtureToday = "11/02/2004";

class WindowTest : public ::testing::Test {
  protected:
    void TearDown() override {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Builds the window; `settings` is the settings file's [General] body
    // besides "Install".
    MainWindow& Open(const QString& settings = QString()) {
        if (!settings.isEmpty()) {
            install.WriteSettingsText(
                QStringLiteral("[General]\nInstall=%1\n%2").arg(install.folder, settings));
        }
        window = std::make_unique<MainWindow>(install.settingsFile, install.paths, clock);
        return *window;
    }

    // Runs the three loading stages at once.
    void LoadAll() {
        for (int id = 1; id <= 3; ++id)
            window->HandleTimer(id);
        QApplication::processEvents();
    }

    template <typename T = QWidget> T* Find(const char* name) const {
        return window->findChild<T*>(QLatin1String(name));
    }

    QStringList Column(const char* list, int column) const {
        QStringList texts;
        const auto* tree = Find<QTreeWidget>(list);
        for (int row = 0; row < tree->topLevelItemCount(); ++row)
            texts << tree->topLevelItem(row)->text(column);
        return texts;
    }

    int Rows(const char* list) const { return Find<QTreeWidget>(list)->topLevelItemCount(); }

    // Visible windows with this title, the main window's sub-windows among
    // them.
    static int OpenWindows(const char* title) {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowTitle() == QLatin1String(title))
                ++count;
        }
        return count;
    }

    static QWidget* OpenWindow(const char* title) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowTitle() == QLatin1String(title))
                return widget;
        }
        return nullptr;
    }

    TempInstall install;
    FixedClock clock{Ole(kFixtureToday)};
    std::unique_ptr<MainWindow> window;
};
