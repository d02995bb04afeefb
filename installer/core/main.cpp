// zipwell: the self-extracting installer. Reads the block and archive appended to
// its own file; its command line is not used.
#include "installer_config.h"
#include "qt_message_box.h"

int main() {
    InstallQtMessageBox();
    return RunInstaller();
}
