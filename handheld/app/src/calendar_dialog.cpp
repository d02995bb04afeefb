/*
 * Builds the always-on-top calendar dialog with OK and Cancel. OK ends it with 1, while Cancel and
 * the close button only hide it and emit hidden, so the same dialog and calendar are shown next
 * time.
 */
#include "calendar_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "plain_calendar.h"
#include "window_titles.h"

CalendarDialog::CalendarDialog() : QDialog(nullptr), calendar_(MakePlainCalendar()) {
    setWindowTitle(QString::fromLatin1(kCalendarTitle));
    setObjectName(QStringLiteral("calendarDialog"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CalendarDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CalendarDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar_);
    layout->addWidget(buttons);
}

void CalendarDialog::accept() {
    done(1);
}

void CalendarDialog::reject() {
    // Stays open, hidden; the next Tools > Calendar shows it again.
    hide();
    emit hidden();
}
