/*
 * Builds the content of one wizard page, chosen by an index at construction, plus helpers the
 * frame also uses for fonts, white backgrounds and clicks on empty space. Each Build function lays
 * out its widgets in dialog units from the PageContext and stores them in public pointer fields
 * that the frame reaches, such as folderBox and acceptBox. The page reads InstallerConfig directly
 * for names, texts and paths. It reaches back to the frame only through the context's callbacks
 * enableNext, openLink and chooseFolder. Only the welcome page paints a background and picture of
 * its own.
 */
#include "wizard_page.h"

#include "installer_config.h"
#include "wizard_steps.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

namespace {

// The colour of the welcome page's name, version and link.
const QColor kDarkBlue(0, 0, 170);

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* MakeLabel(QWidget* parent, const QString& text, QRect where) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(where);
    return label;
}

} // namespace

// Weight 700 becomes Bold, 500 becomes Medium and any other value, such as 400, becomes Normal.
QFont StyleFont(const QString& face, int height, int weight, bool underline,
                const DialogUnits& units) {
    QFont font(face);
    font.setPointSizeF(units.PointSize(height));
    font.setWeight(static_cast<QFont::Weight>(weight == 700   ? QFont::Bold
                                              : weight == 500 ? QFont::Medium
                                                              : QFont::Normal));
    font.setUnderline(underline);
    return font;
}

// Sets both Window and Base, so labels and text editors alike get white. Auto-fill is needed for a
// label to paint its background at all.
void PaintOnWhite(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void HandleFrameClick(QWidget* where, QMouseEvent* event) {
    QWidget* child = where->childAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // A left press on the frame or page itself drags the whole window through the window
        // system.
        if (QWindow* window = where->window()->windowHandle())
            window->startSystemMove();
    } else if (event->button() == Qt::RightButton) {
        if (qobject_cast<QAbstractButton*>(child) != nullptr)
            return; // buttons and check boxes take the click
        // Any other right press shows a one-item menu at the cursor, and exec blocks until the
        // menu closes.
        QMenu menu(where);
        menu.addAction(QStringLiteral("What's this..."));
        menu.exec(event->globalPosition().toPoint());
    }
}

// The welcome page is as wide as the frame because it covers the header band; the other pages take
// 276 by 136 units below it.
WizardPage::WizardPage(int index, const PageContext& context, QWidget* frame)
    : QWidget(frame), index_(index), context_(context) {
    const DialogUnits& u = context_.units;
    QFont font = StyleFont(context_.face, context_.height, 400, false, u);
    setFont(font);
    switch (index_) {
    case kWelcomePage:
        resize(u.X(331), u.Y(193));
        BuildWelcome();
        break;
    case kLicensePage:
        resize(u.X(276), u.Y(136));
        BuildLicense();
        break;
    case kFolderPage:
        resize(u.X(276), u.Y(136));
        BuildFolder();
        break;
    // Every index past the folder page builds the progress page.
    default:
        resize(u.X(276), u.Y(136));
        BuildProgress();
        break;
    }
}

void WizardPage::BuildWelcome() {
    const InstallerConfig& config = Config();
    const DialogUnits& u = context_.units;
    nameLabel = MakeLabel(this, FromUtf8(config.Name), QRect(u.X(117), u.Y(7), u.X(124), u.Y(16)));
    versionLabel =
        MakeLabel(this, FromUtf8(config.Version), QRect(u.X(243), u.Y(7), u.X(87), u.Y(16)));
    introLabel =
        MakeLabel(this, FromUtf8(config.Intro), QRect(u.X(118), u.Y(30), u.X(208), u.Y(141)));
    introLabel->setWordWrap(true);
    introLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    linkLabel = MakeLabel(this, FromUtf8(LinkText(config.URL)),
                          QRect(u.X(118), u.Y(176), u.X(207), u.Y(10)));
    // Name and version share a bold font at height 22, whatever height the configuration gives.
    for (QLabel* label : {nameLabel, versionLabel}) {
        label->setFont(StyleFont(context_.face, 22, 700, false, u));
        PaintOnWhite(label, kDarkBlue);
    }
    introLabel->setFont(StyleFont(context_.face, context_.height, 500, false, u));
    PaintOnWhite(introLabel, Qt::black);
    // The link always uses MS Shell Dlg at height 13, underlined, not the configured face.
    linkLabel->setFont(StyleFont(QStringLiteral("MS Shell Dlg"), 13, 500, true, u));
    PaintOnWhite(linkLabel, kDarkBlue);
    // The hand cursor appears only when there is a link to follow, matching the test in
    // mousePressEvent.
    if (!config.URL.empty())
        linkLabel->setCursor(Qt::PointingHandCursor);
}

void WizardPage::BuildLicense() {
    const DialogUnits& u = context_.units;
    licenseBox = new QPlainTextEdit(this);
    licenseBox->setGeometry(u.X(0), u.Y(0), u.X(273), u.Y(113));
    licenseBox->setReadOnly(true);
    licenseBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    licenseBox->setFont(StyleFont(context_.face, context_.height, 500, false, u));
    PaintOnWhite(licenseBox, Qt::black);
    // Carriage returns are dropped and one final newline is removed, so no empty line ends the
    // box; "a\r\nb\r\n" becomes "a\nb".
    std::string text = BuildLicenseText(Config().Name);
    std::erase(text, '\r');
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    licenseBox->setPlainText(FromUtf8(text));
    // The text box never keeps the focus: any click into it goes to the check box.
    licenseBox->installEventFilter(this);
    licenseBox->viewport()->installEventFilter(this);
    licenseBox->verticalScrollBar()->installEventFilter(this);

    acceptBox = new QCheckBox(QString::fromUtf8(kAcceptLicense), this);
    acceptBox->setGeometry(u.X(23), u.Y(124), u.X(165), u.Y(9) + 4);
    // Fires on ticking and unticking, so clearing the box disables Next again.
    connect(acceptBox, &QCheckBox::toggled, this, [this](bool ticked) {
        if (context_.enableNext)
            context_.enableNext(ticked);
    });
}

void WizardPage::BuildFolder() {
    const InstallerConfig& config = Config();
    const DialogUnits& u = context_.units;
    descriptionLabel = MakeLabel(this, QString::fromUtf8(kFolderDescription),
                                 QRect(u.X(0), u.Y(0), u.X(275), u.Y(22)));
    descriptionLabel->setWordWrap(true);
    descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    folderBox = new QLineEdit(this);
    folderBox->setGeometry(u.X(0), u.Y(41), u.X(275), u.Y(14));
    folderBox->setMaxLength(static_cast<int>(kFolderBoxLimit));
    // DefaultPath wins when set; otherwise the box shows targetDir.
    folderBox->setText(
        FromUtf8(config.DefaultPath.empty() ? config.targetDir : config.DefaultPath));
    browseButton = new QPushButton(QStringLiteral("&Browse"), this);
    browseButton->setGeometry(u.X(225), u.Y(59), u.X(50), u.Y(14));
    // The Browse button does not take the Enter key while it has the focus.
    browseButton->setAutoDefault(false);
    connect(browseButton, &QPushButton::clicked, this, [this] {
        QString chosen;
        // The top-level window owns the dialog. A cancelled choice returns false and leaves the
        // box's text as it was.
        if (context_.chooseFolder != nullptr && context_.chooseFolder(window(), chosen))
            folderBox->setText(chosen);
    });
    createBox = new QCheckBox(QString::fromUtf8(kCreateFolderBox), this);
    createBox->setGeometry(u.X(0), u.Y(126), u.X(156) + u.X(20), u.Y(10));
    // Ticked by default, so LeaveFolderPage is first told to create a missing folder.
    createBox->setChecked(true);
}

void WizardPage::BuildProgress() {
    const DialogUnits& u = context_.units;
    descriptionLabel = MakeLabel(this, QString::fromUtf8(kProgressDescription),
                                 QRect(u.X(0), u.Y(0), u.X(275), u.Y(21)));
    descriptionLabel->setWordWrap(true);
    descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    statusLabel = MakeLabel(this, QString(), QRect(u.X(0), u.Y(36), u.X(275), u.Y(8)));
    progressBar = new QProgressBar(this);
    progressBar->setGeometry(u.X(0), u.Y(45), u.X(275), u.Y(12));
    progressBar->setTextVisible(false);
    // A range of 0 to 1 at value 0 shows an empty bar until the frame's window sets a real range.
    progressBar->setRange(0, 1);
    progressBar->setValue(0);
}

void WizardPage::paintEvent(QPaintEvent*) {
    if (index_ != kWelcomePage)
        return;
    const DialogUnits& u = context_.units;
    QPainter painter(this);
    // A white background, then the picture scaled into its left strip, 163 units wide.
    painter.fillRect(QRect(0, 0, u.PixelX(550), u.PixelY(313)), Qt::white);
    static const QImage picture(QStringLiteral(":/zipwell/welcome.png"));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, u.PixelX(163), u.PixelY(312)), picture);
}

void WizardPage::mousePressEvent(QMouseEvent* event) {
    const std::string& url = Config().URL;
    // A left press counts as following the link only when a URL is set and the press lands on the
    // link label. Everything else falls through to dragging or the menu.
    if (event->button() == Qt::LeftButton && linkLabel != nullptr && !url.empty() &&
        childAt(event->position().toPoint()) == linkLabel) {
        if (context_.openLink != nullptr)
            context_.openLink(url);
        return;
    }
    HandleFrameClick(this, event);
}

bool WizardPage::eventFilter(QObject* watched, QEvent* event) {
    // Only the licence page has an accept box, so other pages pass every event through.
    if (acceptBox != nullptr &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)) {
        // After the click has done its work (a scroll, for instance).
        QMetaObject::invokeMethod(
            acceptBox, [box = acceptBox] { box->setFocus(); }, Qt::QueuedConnection);
    }
    // The event is never consumed, so the click or focus change still takes effect before the
    // queued focus move.
    return QWidget::eventFilter(watched, event);
}
