// "HPL Calendar": a calendar to look at; it changes nothing.
#pragma once

#include <QDialog>

class QCalendarWidget;

// Cancel (and the close button) hide it and report `hidden`, so that the
// window can come back to the front; the next Tools > Calendar shows the
// same dialog again. OK ends it with 1.
class CalendarDialog : public QDialog {
    Q_OBJECT
  public:
    CalendarDialog();
    QCalendarWidget* Calendar() const { return calendar_; }
    void accept() override;
    void reject() override;

  signals:
    // Cancel hid the dialog.
    void hidden();

  private:
    QCalendarWidget* calendar_ = nullptr;
};
