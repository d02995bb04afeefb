// The help window: the embedded help file in a text browser titled "Help".
#pragma once

class QTextBrowser;

// The help file and the anchor of its contents.
inline constexpr const char* kHelpDocument = "qrc:/hooplane/Hooplane.html";
inline constexpr const char* kHelpContentsAnchor = "Main_Contents";

// A new help window titled "Help", open at the contents; it deletes itself
// when closed.
QTextBrowser* CreateHelpViewer();
