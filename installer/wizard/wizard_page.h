// One page of the wizard (welcome, licence, folder, progress), made anew on each
// visit, so that it never keeps what the user did on an earlier visit.
#pragma once

#include "dialog_units.h"

#include <QWidget>

#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// What a page needs of the frame around it.
struct PageContext {
    DialogUnits units;
    QString face;    // the texts' face (Tahoma or MS Shell Dlg)
    int height = 13; // the texts' height, classic pixels
    // Opens the welcome page's link (the full URL).
    void (*openLink)(const std::string& url) = nullptr;
    // The folder chooser: true with the folder when the user chose one.
    bool (*chooseFolder)(QWidget* owner, QString& folder) = nullptr;
    // Enables the frame's Next button (the licence's check box).
    std::function<void(bool)> enableNext;
};

class WizardPage final : public QWidget {
  public:
    WizardPage(int index, const PageContext& context, QWidget* frame);

    int index() const { return index_; }

    // Welcome page
    QLabel* nameLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* introLabel = nullptr;
    QLabel* linkLabel = nullptr;
    // Licence page
    QPlainTextEdit* licenseBox = nullptr;
    QCheckBox* acceptBox = nullptr;
    // Folder page
    QLineEdit* folderBox = nullptr;
    QPushButton* browseButton = nullptr;
    QCheckBox* createBox = nullptr;
    // Folder and progress pages
    QLabel* descriptionLabel = nullptr;
    // Progress page
    QLabel* statusLabel = nullptr;
    QProgressBar* progressBar = nullptr;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildWelcome();
    void BuildLicense();
    void BuildFolder();
    void BuildProgress();

    int index_;
    PageContext context_;
};

// Fonts of the wizard's text styles: face at a classic pixel height, weight,
// underline.
QFont StyleFont(const QString& face, int height, int weight, bool underline,
                const DialogUnits& units);
// Gives a label the opaque white background and colour of the text styles.
void PaintOnWhite(QWidget* widget, const QColor& colour);
// A left click that no control takes moves the window; a right click shows the
// one-item menu "What's this...", which does nothing.
void HandleFrameClick(QWidget* where, QMouseEvent* event);
