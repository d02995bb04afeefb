// The date picker of the Today tab, "HPL Calendar", "About Hoop Lane" and the
// help window.
#pragma once

#include <QDate>
#include <QDialog>
#include <QWidget>

class MainWindow;
class QCalendarWidget;
class QTextBrowser;

// Conversions between calendar dates and whole-day OLE Automation values.
QDate QDateFromOle(double oleDate);
double OleFromQDate(const QDate& date);

// A popup calendar under the Today tab's "Calendar" button. It hides when it
// loses focus and keeps existing, so the next press shows the same popup;
// picking a day moves the Today tab to that day and hides it. Escape ends it.
class DatePickerPopup : public QWidget {
    Q_OBJECT
  public:
    explicit DatePickerPopup(MainWindow& main);

    QCalendarWidget* Calendar() const { return calendar_; }
    // The user picked `date`.
    void Pick(const QDate& date);

  signals:
    // The popup was cancelled and should be destroyed.
    void ended();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    MainWindow& main_;
    QCalendarWidget* calendar_ = nullptr;
};

// "HPL Calendar": a calendar to look at; it changes nothing. Cancel (and the
// close button) hide it, OK ends it.
class CalendarDialog : public QDialog {
    Q_OBJECT
  public:
    explicit CalendarDialog(MainWindow& main);
    QCalendarWidget* Calendar() const { return calendar_; }
    void accept() override;
    void reject() override;

  private:
    MainWindow& main_;
    QCalendarWidget* calendar_ = nullptr;
};

// "About Hoop Lane": icon, name and version. Ends with 1 on OK, 2 on Cancel
// and 0 as soon as another window becomes active.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    AboutDialog();
    void reject() override;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    bool wasActive_ = false;
};

inline constexpr const char* kVersionText = "Version 2.0.05";
// The help file and the anchor of its contents.
inline constexpr const char* kHelpDocument = "qrc:/hooplane/Hooplane.html";
inline constexpr const char* kHelpContentsAnchor = "Main_Contents";

// A new help window titled "Help", open at the contents; it deletes itself
// when closed.
QTextBrowser* CreateHelpViewer();
