/*
 * Holds the wizard steps that need no widgets: page headers, the licence text, the link text, the
 * folder-creation error text, leaving the folder page and starting the extraction. The folder step
 * works on the shared Config(): it normalises targetDir, then either creates the configured folder
 * at once (AutoExtract) or replaces it with what the user typed and creates that after asking. The
 * caller supplies the question and the error display as callbacks, so the same logic serves both
 * wizards.
 */
#include "wizard_steps.h"

#include "exit.h"
#include "installer_config.h"
#include "paths.h"
#include "platform.h"
#include "text.h"

#include <cerrno>

namespace {

// Lines 5 to 59: seven paragraphs of seven lines, an empty line between them.
constexpr const char* kLicenseBody[] = {
    "Please read this agreement before you install the software. By",
    "ticking the box below and going on with the installation you",
    "accept its terms. If you do not accept them, cancel the",
    "installation now and do not copy, install or use the software.",
    "\"Software\" means the programs, data files and documents that",
    "this installer places on your computer, and any copies of them",
    "that you make or carry over to another device you own.",
    "",
    "1. USE. You may install and use the software on the computers",
    "and handheld devices that you own or control, for your own use",
    "or for the internal use of your household or organisation. You",
    "may make one copy of the installer for safekeeping. Every copy",
    "must keep the notices that the software carries. You may not",
    "rent, lend or sell the software, and you may not give it to",
    "others except as this agreement allows.",
    "",
    "2. OWNERSHIP. The software is licensed, not sold. Its makers keep",
    "every right in it that this agreement does not grant to you,",
    "including its copyright and its names. You may not change,",
    "translate or take apart the software, nor make works based on",
    "it, except where the law allows this in spite of this agreement",
    "and then only as far as the law allows. Data that you enter",
    "into the software remain yours.",
    "",
    "3. NO WARRANTY. The software is provided \"as is\", without any",
    "warranty of any kind, express or implied, including warranties",
    "of fitness for a particular purpose, of quality and of freedom",
    "from errors. You bear the whole risk of using the software. If",
    "the software proves faulty, you, not the makers, pay for any",
    "repair or correction that may be needed. Some places do not",
    "allow this exclusion; there it applies as far as allowed.",
    "",
    "4. LIMITATION OF LIABILITY. The makers are not liable for any",
    "damage that arises from the use of the software or from being",
    "unable to use it, including lost data, lost profits and the",
    "cost of replacement goods, even if they were told that such",
    "damage could happen. Where liability cannot be excluded it is",
    "limited to the amount that you paid for the software, if any.",
    "Nothing here limits rights that the law gives you as a user.",
    "",
    "5. ENDING THIS AGREEMENT. This agreement lasts until it ends. It",
    "ends at once, without notice, if you break any of its terms. You",
    "may end it at any time by removing every copy of the software",
    "in your possession. When it ends you must stop using the",
    "software and remove every copy of it. The sections on",
    "ownership, warranty and liability stay in force after the end",
    "of this agreement.",
    "",
    "6. GENERAL. This agreement is the whole agreement between you",
    "and the makers about the software and replaces any earlier",
    "understanding. If a part of it cannot be enforced, the rest",
    "stays in force. A failure to enforce a term is not a waiver of",
    "it. This agreement is governed by the law of the place where",
    "you obtained the software. By ticking the box below you confirm",
    "that you have read this agreement and accept all of its terms.",
};
// The four lines above the body are the title, the name, 64 underscores and an empty line, so 4 +
// 55 = 59; adding or removing a body line breaks the build until kLicenseLines is changed too.
static_assert(std::size(kLicenseBody) == kLicenseLines - 4);

} // namespace

// The welcome page and any unknown number get two empty strings. The returned pointers are string
// literals, so they stay valid after the call.
PageHeader HeaderOfPage(int page) {
    switch (page) {
    case kLicensePage:
        return {"License Agreement", "Please read the following license agreement carefully."};
    case kFolderPage:
        return {"Extraction Path", "Select a directory to extract files to."};
    case kProgressPage:
        return {"Extracting Files", "Zipwell is extracting the compressed files in this archive."};
    default:
        return {"", ""};
    }
}

std::string BuildLicenseText(std::string_view name) {
    std::string text = "END-USER LICENSE AGREEMENT FOR\r\n";
    text += name;
    text += "\r\n";
    text += std::string(64, '_');
    text += "\r\n\r\n";
    for (const char* line : kLicenseBody) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string LinkText(std::string_view url) {
    if (url.size() > 7 && CompareNoCase(url.substr(0, 7), "mailto:") == 0) {
        std::string_view address = url.substr(7);
        return std::string(address.substr(0, address.find('?')));
    }
    return std::string(url);
}

std::string CreateFolderErrorText(int error) {
    std::string text = "Could not create the target directory. ";
    // An error of 0 leaves out the platform's description and keeps only the fixed advice.
    if (error != 0)
        text += PlatformErrorText(error);
    text += "\nBe sure that it does not contain an invalid character: \n";
    // Each of the nine characters is followed by a space, so the list adds 18 characters.
    for (char c : std::string_view("/\\:*?\"<>|")) {
        text += c;
        text += ' ';
    }
    // Caps the message at 1023 characters, whatever the length of the platform text.
    if (text.size() > 1023)
        text.resize(1023);
    return text;
}

bool LeaveFolderPage(const std::string& typed, bool createWithoutAsking,
                     const std::function<bool()>& askCreate,
                     const std::function<void(const std::string&)>& reportFailure) {
    InstallerConfig& config = Config();
    // Runs before the AutoExtract branch, so the configured folder is normalised before it is
    // created.
    NormalizePath(config.targetDir);
    if (config.AutoExtract) {
        // The result is ignored and the wizard always goes on.
        CreateFolderTree(config.targetDir); // a failure shows in the extraction
        return true;
    }
    // The typed text replaces the configured folder, cut to at most kMaxPathText characters; a
    // shorter text is kept whole.
    config.targetDir = typed.substr(0, kMaxPathText);
    // A folder that already exists is accepted without asking.
    if (IsFolder(config.targetDir))
        return true;
    // If the user declines, the page stays and nothing is created.
    if (!createWithoutAsking && !askCreate())
        return false;
    // Cleared first so that a failure which sets no errno reports 0, and the message then omits
    // the platform text.
    errno = 0;
    if (CreateFolderTree(config.targetDir))
        return true;
    reportFailure(CreateFolderErrorText(errno));
    return false;
}

void RunWizardExtraction(ExtractionProgress& progress) {
    // A failed extraction yields a non-empty result, which is handed to FatalError.
    if (InstallResult failed = RunExtraction(progress))
        FatalError(*failed);
}
