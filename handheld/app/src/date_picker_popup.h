// The popup calendar under the Today tab's "Calendar" button.
#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;

// It opens on the day it is given, hides when it loses focus and keeps
// existing, so the next press shows the same popup; picking a day reports it
// through datePicked and hides the popup. Escape ends it.
class DatePickerPopup : public QWidget {
    Q_OBJECT
  public:
    explicit DatePickerPopup(const QDate& shown);

    QCalendarWidget* Calendar() const { return calendar_; }
    // The day selected when the popup shows next; an invalid date keeps the
    // selection.
    void SetShownDate(const QDate& date);
    // The user picked `date`.
    void Pick(const QDate& date);

  signals:
    // The user picked this day.
    void datePicked(const QDate& date);
    // The popup was cancelled and should be destroyed.
    void ended();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QCalendarWidget* calendar_ = nullptr;
    QDate shown_;
};
