/*
 * Builds and drives the installer's wizard dialog: a fixed-size window laid out in dialog units,
 * with a header band, Back, Next and Cancel buttons, and one WizardPage at a time chosen by
 * pageIndex_. Back and Next change the index and call ShowPage, which replaces the page and resets
 * the buttons. On any index past the folder page, ShowPage starts the extraction through the
 * startExtraction seam, with window_ as its progress sink. Every outside effect (exiting, opening
 * links, choosing folders, extracting, tracing) goes through the WizardSeams copied at
 * construction. Closing, Escape and Cancel all lead to a confirmation before seams_.exit, and
 * RunWizardFrame makes one frame for the process and registers a hook that hides it on exit.
 */
#include "wizard_frame.h"

#include "exit.h"
#include "finishing_actions.h"
#include "installer_config.h"
#include "platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include <thread>

namespace {

// Passes the length, so the text is converted without scanning for a terminator and embedded zero
// bytes are kept.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An empty result means the dialog was cancelled; folder is then left untouched and false tells
// the caller to keep its text.
bool ChooseFolderWithDialog(QWidget* owner, QString& folder) {
    QString chosen = QFileDialog::getExistingDirectory(owner, QString::fromUtf8(kBrowseTitle),
                                                       QString(), QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

// progress is captured by reference, so its owner must outlive the thread; RunWizardFrame's frame
// is never deleted.
void StartExtractionThread(ExtractionProgress& progress) {
    // Not kept or joined: the thread ends after posting its completion, or the
    // process ends with it.
    std::thread([&progress] { RunWizardExtraction(progress); }).detach();
}

// The dialog font's base units.
DialogUnits UnitsOf(const QFont& font) {
    // baseX is AverageCharWidth of the advance of all 52 letters, and baseY is the font's line
    // height; X, Y and the Pixel functions scale layout numbers by these.
    QFontMetrics metrics(font);
    DialogUnits units;
    units.baseX = AverageCharWidth(metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")));
    units.baseY = metrics.height();
    return units;
}

QFrame* EtchedRule(QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

// Set by each constructor to the newest frame, and read only by CloseWizardWindows.
WizardFrame* openFrame = nullptr;

// ExitInstaller's hook: the windows go before the process ends (on the GUI
// thread; another thread leaves them to the end of the process).
void CloseWizardWindows() {
    // Widgets may only be touched on their own thread, so an exit from the extraction thread skips
    // the hide.
    if (openFrame != nullptr && QThread::currentThread() == openFrame->thread())
        openFrame->hide();
}

} // namespace

// trace is null by default, so Trace does nothing unless a caller supplies one.
WizardSeams DefaultWizardSeams() {
    return {&ExitInstaller, &PlatformOpenLink, &ChooseFolderWithDialog, &StartExtractionThread,
            nullptr};
}

WizardFrame::WizardFrame(const WizardSeams& seams) : seams_(seams), window_(*this) {
    const InstallerConfig& config = Config();
    // face_ styles the labels and pages; the dialog's own font and the units below always come
    // from MS Shell Dlg at 8 points, so the layout does not depend on the configured face.
    face_ = FromUtf8(config.fontFace.empty() ? std::string("MS Shell Dlg") : config.fontFace);
    QFont dialogFont(QStringLiteral("MS Shell Dlg"));
    dialogFont.setPointSizeF(8);
    setFont(dialogFont);
    units_ = UnitsOf(dialogFont);
    const DialogUnits& u = units_;

    setWindowTitle(FromUtf8(config.Name));
    QIcon icon;
    for (const char* size : {"16", "32", "64"})
        icon.addFile(QStringLiteral(":/zipwell/zipwell-%1.png").arg(QLatin1String(size)));
    setWindowIcon(icon);
    // The 331 by 222 dialog-unit size is converted to pixels through the units measured above.
    setFixedSize(u.X(331), u.Y(222));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    buttonRule_ = EtchedRule(this);
    // At least 2 pixels tall, so the sunken edge still shows when one dialog unit rounds smaller.
    buttonRule_->setGeometry(u.X(55), u.Y(192), u.X(280), std::max(u.Y(1), 2));
    headerRule_ = EtchedRule(this);
    headerRule_->setGeometry(0, u.PixelY(59), u.X(335), std::max(u.Y(1), 2));
    back_ = new QPushButton(QStringLiteral("< Back"), this);
    back_->setGeometry(u.X(166), u.Y(201), u.X(50), u.Y(14));
    next_ = new QPushButton(QStringLiteral("Next >"), this);
    next_->setGeometry(u.X(216), u.Y(201), u.X(50), u.Y(14));
    // As the default button, Next takes the Enter key.
    next_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setGeometry(u.X(274), u.Y(201), u.X(50), u.Y(14));
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    title_->setGeometry(u.PixelX(22), u.PixelY(12), u.X(258), u.Y(8));
    // StyleFont maps 700 to bold, 500 to medium and other weights to normal, and scales the
    // configured height through the units.
    title_->setFont(StyleFont(face_, config.fontHeight, 700, false, u));
    PaintOnWhite(title_, Qt::black);
    subtitle_ = new QLabel(this);
    subtitle_->setTextFormat(Qt::PlainText);
    subtitle_->setGeometry(u.PixelX(44), u.PixelY(27), u.X(242), u.Y(10));
    subtitle_->setFont(StyleFont(face_, config.fontHeight, 500, false, u));
    PaintOnWhite(subtitle_, Qt::black);
    selfName_ = new QLabel(QString::fromUtf8(kSelfName), this);
    selfName_->setAlignment(Qt::AlignCenter);
    selfName_->setEnabled(false);
    selfName_->setGeometry(u.X(3), u.Y(187), u.X(50), u.Y(8));
    const QFont controlFont = StyleFont(face_, config.fontHeight, 400, false, u);
    for (QWidget* control : std::initializer_list<QWidget*>{back_, next_, cancel_, selfName_})
        control->setFont(controlFont);

    connect(back_, &QPushButton::clicked, this, [this] { Back(); });
    connect(next_, &QPushButton::clicked, this, [this] { Next(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });

    // Builds the first page (index kWelcomePage) and shows the frame before openFrame points at
    // it.
    ShowPage();
    openFrame = this;
}

void WizardFrame::SetHeader(const QString& title, const QString& subtitle) {
    title_->setText(title);
    subtitle_->setText(subtitle);
}

void WizardFrame::Trace(const std::string& what, const std::string& text) const {
    if (seams_.trace != nullptr)
        seams_.trace(what, text);
}

void WizardFrame::ShowPage() {
    if (page_ != nullptr) {
        // Not deleted at once: the page may be inside one of its own events.
        page_->hide();
        page_->deleteLater();
    }
    show();
    const InstallerConfig& config = Config();
    PageContext context;
    context.units = units_;
    context.face = face_;
    context.height = config.fontHeight;
    context.openLink = seams_.openLink;
    context.chooseFolder = seams_.chooseFolder;
    // The licence page's check box reaches the Next button only through this callback.
    context.enableNext = [this](bool on) {
        next_->setEnabled(on);
    };
    page_ = new WizardPage(pageIndex_, context, this);
    page_->move(units_.PixelX(44), units_.PixelY(70));
    // Both buttons are re-enabled for every page and then narrowed by the switch below.
    next_->setEnabled(true);
    back_->setEnabled(true);
    PageHeader header = HeaderOfPage(pageIndex_);
    SetHeader(QString::fromUtf8(header.title), QString::fromUtf8(header.subtitle));
    selfName_->show();
    for (QWidget* header : std::initializer_list<QWidget*>{title_, subtitle_, headerRule_})
        header->show();

    switch (pageIndex_) {
    case kWelcomePage:
        // The welcome page covers the header band.
        for (QWidget* header : std::initializer_list<QWidget*>{title_, subtitle_, headerRule_})
            header->hide();
        page_->move(0, 0);
        selfName_->hide();
        // With no page before the welcome page, Back is disabled here as well as refused in Back.
        back_->setEnabled(false);
        if (config.AutoExtract)
            next_->setText(QStringLiteral("&Extract")); // never set back
        break;
    case kLicensePage:
        // Stays disabled until the licence page's accept box is ticked.
        next_->setEnabled(false);
        break;
    case kFolderPage:
        break;
    default:
        // Any index past the folder page is the progress page. The extraction starts each time
        // this case runs, and Back refuses to leave this page, so it is not re-entered that way.
        next_->setEnabled(false);
        back_->setEnabled(false);
        seams_.startExtraction(window_);
        break;
    }
    page_->show();
    page_->raise();
    update();
}

void WizardFrame::Back() {
    // Back does nothing on the welcome page, and nothing once the extraction page is reached.
    if (pageIndex_ <= kWelcomePage || pageIndex_ >= kProgressPage)
        return;
    --pageIndex_;
    ShowPage();
}

void WizardFrame::Next() {
    InstallerConfig& config = Config();
    // From the welcome page, the index first moves to the licence page; the common increment below
    // then lands on the folder page.
    if (pageIndex_ == kWelcomePage && config.AutoExtract)
        ++pageIndex_; // the licence is skipped
    // LeaveFolderPage gets the typed path, the create box and two callbacks for its question and
    // error box. False keeps the folder page showing.
    if (pageIndex_ == kFolderPage) {
        auto ask = [] {
            return AskQuestion(kCreateFolderCaption, kCreateFolderQuestion, MessageIcon::Question);
        };
        auto report = [](const std::string& text) {
            ShowMessageBox(kCreateFailedCaption, text, MessageIcon::Error);
        };
        std::string typed = page_->folderBox->text().toStdString();
        if (!LeaveFolderPage(typed, page_->createBox->isChecked(), ask, report))
            return;
    }
    // Next on the progress page finishes instead of advancing.
    if (pageIndex_ == kProgressPage) {
        FinishInstallation();
        return;
    }
    ++pageIndex_;
    ShowPage();
}

void WizardFrame::FinishInstallation() {
    // finished_ makes a second Next, such as a repeated click, do nothing.
    if (finished_)
        return;
    finished_ = true;
    InstallerConfig& config = Config();
    // True means a clean-up has started; the process then ends there rather than through the exit
    // seam below.
    bool cleanupStarted = RunFinishingActions(window_);
    if (config.OpenFolder)
        PlatformOpenFolderWindow(config.targetDir);
    // When the clean-up runs, the page stays; the clean-up ends the process.
    if (!cleanupStarted)
        seams_.exit();
}

void WizardFrame::AskToExit(const char* question) {
    // Only a yes answer exits; otherwise the wizard stays on its page.
    if (AskQuestion(kConfirmExitCaption, question, MessageIcon::Warning))
        seams_.exit();
}

void WizardFrame::Cancel() {
    AskToExit(kExitSetupQuestion);
}

void WizardFrame::EscapeKey() {
    AskToExit(kExitQuestion);
}

// QDialog calls reject for Escape. Routing it to EscapeKey asks the exit question instead of
// closing the dialog.
void WizardFrame::reject() {
    EscapeKey();
}

void WizardFrame::closeEvent(QCloseEvent* event) {
    // The close is always refused. Cancel is queued so that its question box opens after the close
    // event returns.
    event->ignore();
    QMetaObject::invokeMethod(
        this, [this] { Cancel(); }, Qt::QueuedConnection);
}

void WizardFrame::paintEvent(QPaintEvent*) {
    // The welcome page covers the header band and paints its own background.
    if (pageIndex_ == kWelcomePage)
        return;
    const DialogUnits& u = units_;
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, u.PixelX(550), u.PixelY(60)), Qt::white);
    // Static, so the image is loaded once per process and shared by every frame.
    static const QImage picture(QStringLiteral(":/zipwell/header.png"));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(u.PixelX(440), u.PixelY(9), u.PixelY(42), u.PixelY(42)), picture);
}

void WizardFrame::mousePressEvent(QMouseEvent* event) {
    HandleFrameClick(this, event);
}

void RunWizardFrame() {
    // Created on the first call only; the pointer and the frame stay for the rest of the process.
    static WizardFrame* frame = new WizardFrame(); // lives until the process ends
    SetExitHook(&CloseWizardWindows);
    // Centred on the primary screen when there is one; otherwise it keeps its default position.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        frame->move(screen->availableGeometry().center() - frame->rect().center());
    frame->show();
    // exec blocks until the dialog ends, and ExitInstaller then keeps the function from returning.
    frame->exec();
    ExitInstaller();
}
