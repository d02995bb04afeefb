#include "date_picker_popup.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "plain_calendar.h"

DatePickerPopup::DatePickerPopup(const QDate& shown)
    : QWidget(nullptr, Qt::Popup), calendar_(MakePlainCalendar()), shown_(shown) {
    setObjectName(QStringLiteral("datePicker"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar_);
    // A click or Enter on a day is a pick; moving to another month is not.
    connect(calendar_, &QCalendarWidget::clicked, this, &DatePickerPopup::Pick);
    connect(calendar_, &QCalendarWidget::activated, this, &DatePickerPopup::Pick);
    resize(280, 220);
}

void DatePickerPopup::SetShownDate(const QDate& date) {
    shown_ = date;
}

void DatePickerPopup::showEvent(QShowEvent* event) {
    // Always open on the day it was given.
    if (shown_.isValid())
        calendar_->setSelectedDate(shown_);
    QWidget::showEvent(event);
}

void DatePickerPopup::Pick(const QDate& date) {
    if (!date.isValid())
        return;
    shown_ = date;
    emit datePicked(date);
    hide();
}

void DatePickerPopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        emit ended();
        return;
    }
    QWidget::keyPressEvent(event);
}
