// "About Hoop Lane": icon, name and version.
#pragma once

#include <QDialog>

inline constexpr const char* kVersionText = "Version 2.0.05";

// Ends with 1 on OK, 2 on Cancel (close button, Escape) and 0 as soon as
// another window becomes active.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    AboutDialog();
    void reject() override;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    bool wasActive_ = false;
};
