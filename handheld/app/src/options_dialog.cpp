/*
 * Builds a non-modal dialog with two lists: the team names, and the time zones with each zone's
 * offset stored as item data. Both lists start on the rows the given settings name. Save collects
 * the current rows through Chosen, emits settingsChosen and ends with OptionsResult::Save. Cancel,
 * and reject for the close button or Escape, emit cancelled and end with OptionsResult::Cancel.
 * given_ keeps the passed settings, so a list left with no row keeps its setting as it was.
 */
#include "options_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "league/team_names.h"
#include "window_titles.h"

namespace {

// Puts the combo in a titled group box with inner margins; adding the combo to the group's layout
// makes the group its parent.
QGroupBox* Group(const QString& title, QComboBox* combo) {
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(24, 12, 24, 12);
    layout->addWidget(combo);
    return group;
}

} // namespace

OptionsDialog::OptionsDialog(const AppSettings& settings) : QDialog(nullptr), given_(settings) {
    setWindowTitle(QString::fromLatin1(kOptionsTitle));
    setObjectName(QStringLiteral("optionsDialog"));
    setModal(false);

    teamCombo_ = new QComboBox;
    teamCombo_->setObjectName(QStringLiteral("favoriteTeam"));
    teamCombo_->setMaxVisibleItems(12);
    // The same rows as the main window's team lists, so a row is a team number.
    teamCombo_->addItems(TeamListNames());

    zoneCombo_ = new QComboBox;
    zoneCombo_->setObjectName(QStringLiteral("timeZone"));
    zoneCombo_->setMaxVisibleItems(12);
    for (const TimeZoneRow& zone : TimeZoneTable)
        zoneCombo_->addItem(QString::fromLatin1(zone.label), zone.offset);

    // A stored value outside the list's rows selects no row (-1) rather than being clamped. For
    // example, a Team of 40 in a list of 30 rows leaves the list blank, and Chosen then keeps 40.
    teamCombo_->setCurrentIndex(
        settings.Team >= 0 && settings.Team < teamCombo_->count() ? settings.Team : -1);
    zoneCombo_->setCurrentIndex(
        settings.Index >= 0 && settings.Index < zoneCombo_->count() ? settings.Index : -1);

    auto* save = new QPushButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("save"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    // With auto-default off, neither button becomes the default button when it has focus, so Enter
    // does not press it.
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &OptionsDialog::Save);
    connect(cancel, &QPushButton::clicked, this, &OptionsDialog::Cancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addSpacing(40);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 20, 40, 20);
    layout->addWidget(Group(QStringLiteral(" Favorite Team "), teamCombo_));
    layout->addSpacing(40);
    layout->addWidget(Group(QStringLiteral(" Time Zone "), zoneCombo_));
    layout->addSpacing(30);
    layout->addLayout(buttons);
    layout->addStretch();
    resize(360, 420);
}

// Copies given_ first so a list with no row keeps its setting. Index and OffSet are taken from the
// same zone row, the offset being the item data stored when that row was added.
AppSettings OptionsDialog::Chosen() const {
    AppSettings chosen = given_;
    if (teamCombo_->currentIndex() >= 0)
        chosen.Team = teamCombo_->currentIndex();
    const int zone = zoneCombo_->currentIndex();
    if (zone >= 0) {
        chosen.Index = zone;
        chosen.OffSet = zoneCombo_->itemData(zone).toInt();
    }
    return chosen;
}

// The signal goes out before done, so anything listening for finished, which may delete the dialog
// later, runs after the settings have been delivered.
void OptionsDialog::Save() {
    emit settingsChosen(Chosen());
    done(static_cast<int>(OptionsResult::Save));
}

void OptionsDialog::Cancel() {
    emit cancelled();
    done(static_cast<int>(OptionsResult::Cancel));
}

// Sends the close button and Escape through Cancel, so they emit cancelled and end with 1040
// instead of QDialog's Rejected value 0.
void OptionsDialog::reject() {
    Cancel();
}
