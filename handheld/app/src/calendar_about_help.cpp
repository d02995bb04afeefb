/*
 * Brings together the Today tab's date picker, the look-only calendar dialog, the about dialog and
 * the help viewer, with the date conversions they need. Both calendars start from the same plain
 * calendar setup. The picker and the calendar dialog hold a reference to the MainWindow: the
 * picker reads it for the day to open on and writes it when a day is picked, and the calendar
 * dialog brings it back to normal when cancelled. Dates pass between QDate and whole-day OLE
 * values through CivilDate.
 */
#include "calendar_about_help.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "league/league_dates.h"
#include "main_window.h"

namespace {

// No week-number column, no grid lines and one selectable day.
QCalendarWidget* PlainCalendar() {
    auto* calendar = new QCalendarWidget;
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    calendar->setSelectionMode(QCalendarWidget::SingleSelection);
    return calendar;
}

} // namespace

// A value CivilFromOleDate rejects gives an invalid QDate, which callers test with isValid.
QDate QDateFromOle(double oleDate) {
    CivilDate civil;
    if (!CivilFromOleDate(oleDate, civil))
        return {};
    return QDate(civil.year, civil.month, civil.day);
}

// Only year, month and day pass through, so the result is a whole day.
double OleFromQDate(const QDate& date) {
    return OleDateFromCivil(CivilDate{date.year(), date.month(), date.day()});
}

DatePickerPopup::DatePickerPopup(MainWindow& main)
    : QWidget(nullptr, Qt::Popup), main_(main), calendar_(PlainCalendar()) {
    setObjectName(QStringLiteral("datePicker"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar_);
    // A click or Enter on a day is a pick; moving to another month is not.
    connect(calendar_, &QCalendarWidget::clicked, this, &DatePickerPopup::Pick);
    connect(calendar_, &QCalendarWidget::activated, this, &DatePickerPopup::Pick);
    resize(280, 220);
}

void DatePickerPopup::showEvent(QShowEvent* event) {
    // Always open on the day the Today tab shows.
    const QDate shown = QDateFromOle(main_.CurrentDate());
    // An OLE value with no calendar date keeps whatever day was selected before.
    if (shown.isValid())
        calendar_->setSelectedDate(shown);
    QWidget::showEvent(event);
}

// Invalid dates are ignored; otherwise the main window moves to the day first and the popup hides
// after.
void DatePickerPopup::Pick(const QDate& date) {
    if (!date.isValid())
        return;
    main_.SetCurrentDate(OleFromQDate(date));
    hide();
}

// Escape hides the popup and emits ended, which tells the owner to destroy it.
void DatePickerPopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        emit ended();
        return;
    }
    QWidget::keyPressEvent(event);
}

CalendarDialog::CalendarDialog(MainWindow& main)
    : QDialog(nullptr), main_(main), calendar_(PlainCalendar()) {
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
    // The main window is restored to its normal state once the always-on-top dialog goes away.
    main_.showNormal();
}

AboutDialog::AboutDialog() : QDialog(nullptr) {
    setWindowTitle(QString::fromLatin1(kAboutTitle));
    setObjectName(QStringLiteral("aboutDialog"));

    auto* icon = new QLabel;
    icon->setPixmap(QPixmap(QStringLiteral(":/hooplane/pictures/hooplane-64.png")));
    auto* name = new QLabel;
    name->setPixmap(QPixmap(QStringLiteral(":/hooplane/pictures/product-name.png")));
    auto* version = new QLabel(QString::fromLatin1(kVersionText));
    version->setObjectName(QStringLiteral("version"));
    version->setAlignment(Qt::AlignCenter);

    auto* text = new QVBoxLayout;
    text->addWidget(name, 0, Qt::AlignHCenter);
    text->addWidget(version);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(16);
    top->addLayout(text);
    top->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(1); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 12);
    layout->addLayout(top);
    layout->addStretch();
    layout->addWidget(buttons);
    resize(300, 170);
}

void AboutDialog::reject() {
    done(2);
}

// Ends with 0 only once the dialog has been active and is still visible, so a deactivation before
// its first activation does not close it.
void AboutDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            wasActive_ = true;
        else if (wasActive_ && isVisible())
            done(0);
    }
    QDialog::changeEvent(event);
}

QTextBrowser* CreateHelpViewer() {
    auto* viewer = new QTextBrowser;
    // WA_DeleteOnClose makes each viewer free itself when closed, so a caller can create one per
    // request without keeping it.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setObjectName(QStringLiteral("helpViewer"));
    viewer->setWindowTitle(QString::fromLatin1(kHelpTitle));
    // Links to outside pages are not handed to the system browser.
    viewer->setOpenExternalLinks(false);
    QUrl url(QString::fromLatin1(kHelpDocument));
    // The fragment opens the document at its contents anchor.
    url.setFragment(QString::fromLatin1(kHelpContentsAnchor));
    viewer->setSource(url);
    viewer->resize(480, 640);
    return viewer;
}
