// "HPL Options": the favourite team and the time zone.
#pragma once

#include <QDialog>

#include "league/time_zones.h"

class QComboBox;

// What the dialog ends with: the result codes of its two buttons.
enum class OptionsResult { Save = 1039, Cancel = 1040 };

// Shows the settings it is given; Save reports the chosen ones through
// settingsChosen (the window stores them), Cancel and the close button
// report cancelled. It never writes anything itself.
class OptionsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit OptionsDialog(const AppSettings& settings);

    QComboBox* TeamCombo() const { return teamCombo_; }
    QComboBox* TimeZoneCombo() const { return zoneCombo_; }

    // The settings as the two lists show them. A list with no row chosen (a
    // stored value out of range, left alone by the user) keeps its setting as
    // it was given.
    AppSettings Chosen() const;

    // The two buttons. Closing the window counts as Cancel.
    void Save();
    void Cancel();

    void reject() override;

  signals:
    // Save was pressed with these settings.
    void settingsChosen(const AppSettings& settings);
    // Cancel or the close button ended the dialog.
    void cancelled();

  private:
    AppSettings given_;
    QComboBox* teamCombo_ = nullptr;
    QComboBox* zoneCombo_ = nullptr;
};
