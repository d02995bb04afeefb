/*
 * Builds the about dialog: a 64-pixel icon beside a name picture and a version line, with one OK
 * button. Each way of ending it gives its own result: OK gives 1, reject (close button, Escape)
 * gives 2, and losing activation after having had it gives 0.
 */
#include "about_dialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "window_titles.h"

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

// Any deactivation seen before the dialog has been active once is ignored, and a hidden dialog is
// not ended again, so only leaving a shown, activated dialog ends it with 0.
void AboutDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            wasActive_ = true;
        else if (wasActive_ && isVisible())
            done(0);
    }
    QDialog::changeEvent(event);
}
