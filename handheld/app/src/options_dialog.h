// "HPL Options": the favourite team and the time zone.
#pragma once

#include <QDialog>

class MainWindow;
class QComboBox;

class OptionsDialog : public QDialog {
    Q_OBJECT
  public:
    // Result codes of the two buttons.
    enum { SaveResult = 1039, CancelResult = 1040 };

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
