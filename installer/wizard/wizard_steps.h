// What the wizard window and the text-mode wizard share: the pages' texts, the
// licence, the link text, the step that leaves the folder page and the start of
// the extraction. No widgets here.
#pragma once

#include "extraction.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

inline constexpr int kWelcomePage = 1;
inline constexpr int kLicensePage = 2;
inline constexpr int kFolderPage = 3;
inline constexpr int kProgressPage = 4;

// The header band's title and subtitle of a page (both empty on the welcome page).
struct PageHeader {
    const char* title;
    const char* subtitle;
};
PageHeader HeaderOfPage(int page);

// The folder box takes at most this many characters.
inline constexpr std::size_t kFolderBoxLimit = 150;
// The licence has this many lines, each ending with CR LF.
inline constexpr int kLicenseLines = 59;

inline constexpr char kSelfName[] = "  Zipwell ";
inline constexpr char kConfirmExitCaption[] = "Confirm exit";
inline constexpr char kExitSetupQuestion[] = "Are you sure you want to exit setup?     ";
inline constexpr char kExitQuestion[] = "Are you sure you want to exit?     ";
inline constexpr char kCreateFolderCaption[] = "Create Directory?";
inline constexpr char kCreateFolderQuestion[] = "The target directory doesn't exist. Create it?";
inline constexpr char kCreateFailedCaption[] = "Couldn't create directory";
inline constexpr char kAcceptLicense[] = "I accept the terms in the license agreement";
inline constexpr char kFolderDescription[] =
    "Choose the folder you would like to extract these files to. If it does not exist, it "
    "can be created for you.";
inline constexpr char kCreateFolderBox[] = "&Create this directory if it does not exist";
inline constexpr char kBrowseTitle[] = "Choose an Extraction Folder";
inline constexpr char kProgressDescription[] =
    "Please wait while the files in this archive are extracted.";

// The licence shown on the licence page: 59 lines, the package's name on line 2.
std::string BuildLicenseText(std::string_view name);

// The text shown for URL: a "mailto:" link shows the address alone (up to a "?"),
// anything else shows the URL unchanged.
std::string LinkText(std::string_view url);

// The text of the "Couldn't create directory" box for an errno value.
std::string CreateFolderErrorText(int error);

// Leaving the folder page towards the extraction, on Config().targetDir. With
// AutoExtract the configured folder is created and nothing is read or asked.
// Otherwise typed becomes the folder; a missing one is created, after askCreate
// said yes unless createWithoutAsking; a failed creation goes to reportFailure.
// True when the wizard goes on to the extraction, false when the page stays.
bool LeaveFolderPage(const std::string& typed, bool createWithoutAsking,
                     const std::function<bool()>& askCreate,
                     const std::function<void(const std::string&)>& reportFailure);

// Runs the extraction for a wizard (on whatever thread the caller chose). The one
// place where the wizards meet the extraction's outcome: a failure ends the
// installer through FatalError.
void RunWizardExtraction(ExtractionProgress& progress);
