/*
 * Builds the help window: a text browser that deletes itself when closed, titled from kHelpTitle,
 * opening the embedded help file at its contents anchor.
 */
#include "help_viewer.h"

#include <QTextBrowser>
#include <QUrl>

#include "window_titles.h"

QTextBrowser* CreateHelpViewer() {
    auto* viewer = new QTextBrowser;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setObjectName(QStringLiteral("helpViewer"));
    viewer->setWindowTitle(QString::fromLatin1(kHelpTitle));
    viewer->setOpenExternalLinks(false);
    QUrl url(QString::fromLatin1(kHelpDocument));
    url.setFragment(QString::fromLatin1(kHelpContentsAnchor));
    viewer->setSource(url);
    viewer->resize(480, 640);
    return viewer;
}
