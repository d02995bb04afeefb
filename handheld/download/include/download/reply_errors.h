// How the failures of Qt's HTTP layer read in the download's error numbering.
#pragma once

#include <QNetworkReply>

// The code for a network error of a reply; errors with no counterpart give
// codes that read "Error".
int NetErrorCodeFor(QNetworkReply::NetworkError error);
