/*
 * Sets the organisation and application names and a window icon built from the 16, 32 and 64 pixel
 * pictures.
 */
#include "application_identity.h"

#include <QApplication>
#include <QIcon>

void SetApplicationIdentity() {
    QApplication::setOrganizationName(QStringLiteral("Vestrel"));
    QApplication::setApplicationName(QStringLiteral("hoopLane"));
    QIcon icon;
    for (int size : {16, 32, 64})
        icon.addFile(QStringLiteral(":/hooplane/pictures/hooplane-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
}
