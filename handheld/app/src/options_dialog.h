// "HPL Options": the favourite team and the time zone.
#pragma once

#include <QDialog>

class MainWindow;
class QComboBox;

// What the dialog ends with: the result codes of its two buttons.
enum class OptionsResult { Save = 1039, Cancel = 1040 };

class OptionsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit OptionsDialog(MainWindow& main);

    QComboBox* TeamCombo() const { return teamCombo_; }
    QComboBox* TimeZoneCombo() const { return zoneCombo_; }

    // The two buttons. Closing the window counts as Cancel.
    void Save();
    void Cancel();

    void reject() override;

  private:
    MainWindow& main_;
    QComboBox* teamCombo_ = nullptr;
    QComboBox* zoneCombo_ = nullptr;
};
