#include "options_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "main_window.h"
#include "settings_store.h"

namespace {

QGroupBox* Group(const QString& title, QComboBox* combo) {
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(24, 12, 24, 12);
    layout->addWidget(combo);
    return group;
}

} // namespace

OptionsDialog::OptionsDialog(MainWindow& main) : QDialog(nullptr), main_(main) {
    setWindowTitle(QString::fromLatin1(kOptionsTitle));
    setObjectName(QStringLiteral("optionsDialog"));
    setModal(false);

    teamCombo_ = new QComboBox;
    teamCombo_->setObjectName(QStringLiteral("favoriteTeam"));
    teamCombo_->setMaxVisibleItems(12);
    // The same rows as the main window's team list, so a row is a team number.
    const QComboBox* source = main.TeamCombo();
    for (int row = 0; row < source->count(); ++row)
        teamCombo_->addItem(source->itemText(row));

    zoneCombo_ = new QComboBox;
    zoneCombo_->setObjectName(QStringLiteral("timeZone"));
    zoneCombo_->setMaxVisibleItems(12);
    for (const TimeZoneRow& zone : TimeZoneTable)
        zoneCombo_->addItem(QString::fromLatin1(zone.label), zone.offset);

    const AppSettings& settings = main.Settings();
    teamCombo_->setCurrentIndex(
        settings.Team >= 0 && settings.Team < teamCombo_->count() ? settings.Team : -1);
    zoneCombo_->setCurrentIndex(
        settings.Index >= 0 && settings.Index < zoneCombo_->count() ? settings.Index : -1);

    auto* save = new QPushButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("save"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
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

void OptionsDialog::Save() {
    AppSettings& settings = main_.Settings();
    // A list with no row chosen (a stored value out of range, left alone by
    // the user) keeps its setting as it was.
    if (teamCombo_->currentIndex() >= 0)
        settings.Team = teamCombo_->currentIndex();
    const int zone = zoneCombo_->currentIndex();
    if (zone >= 0) {
        settings.Index = zone;
        settings.OffSet = zoneCombo_->itemData(zone).toInt();
    }
    SaveSettings(main_.SettingsFile(), settings);
    main_.showNormal();
    done(static_cast<int>(OptionsResult::Save));
}

void OptionsDialog::Cancel() {
    main_.showNormal();
    done(static_cast<int>(OptionsResult::Cancel));
}

void OptionsDialog::reject() {
    Cancel();
}
