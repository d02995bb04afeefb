// What both wizards share: licence, link text, the folder error text, dialog units.
#include "dialog_units.h"
#include "wizard_steps.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <vector>

namespace {

// Splits on CR LF only; a tail without CR LF is kept with a marker so it cannot pass as a proper
// line, and a lone LF stays inside its line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

} // namespace

TEST(License, FiftyNineLinesWithTheNameOnLineTwoAndSevenParagraphs) {
    std::string text = BuildLicenseText("Hoop Lane");
    std::vector<std::string> lines = Lines(text);
    // 59 lines: a first line, the name, a rule of 64 underscores, a blank line, then the text.
    ASSERT_EQ(lines.size(), 59u);
    EXPECT_EQ(lines[1], "Hoop Lane");
    EXPECT_EQ(lines[2], std::string(64, '_'));
    EXPECT_EQ(lines[3], "");
    int paragraphs = 0;
    for (std::size_t i = 4; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].find('\n'), std::string::npos);
        // A paragraph starts at each non-empty line that follows an empty one.
        if (!lines[i].empty() && lines[i - 1].empty())
            ++paragraphs;
    }
    EXPECT_EQ(paragraphs, 7);
    EXPECT_FALSE(lines.back().empty());
    EXPECT_LE(text.size(), 20480u);
    // Only line 2 depends on the package.
    EXPECT_EQ(BuildLicenseText("Unnamed Archive").size() - text.size(),
              std::string("Unnamed Archive").size() - std::string("Hoop Lane").size());
}

TEST(LinkText, MailAddressesAloneOtherLinksUnchanged) {
    struct Case {
        const char* url;
        const char* shown;
    };
    const Case cases[] = {
        {"mailto:help@example.com?subject=Hoop%20Lane", "help@example.com"},
        {"MailTo:help@example.com", "help@example.com"},
        {"mailto:a@b", "a@b"},
        {"mailto:?x", ""},
        {"mailto:", "mailto:"}, // exactly 7 characters: unchanged
        {"http://example.com/?a=1", "http://example.com/?a=1"},
        {"", ""},
    };
    // A "mailto:" prefix in any case is cut off together with everything from "?"; the bare prefix
    // and other links stay as they are.
    for (const Case& c : cases)
        EXPECT_EQ(LinkText(c.url), c.shown) << c.url;
}

TEST(CreateFolderError, SystemTextAndTheNineCharacters) {
    EXPECT_EQ(CreateFolderErrorText(ENOTDIR),
              "Could not create the target directory. Not a directory\n"
              "Be sure that it does not contain an invalid character: \n"
              "/ \\ : * ? \" < > | ");
    // With error 0 the text has no system message between ". " and the line break.
    EXPECT_EQ(CreateFolderErrorText(0).rfind("Could not create the target directory. \n", 0), 0u);
}

TEST(DialogUnits, MappedFromTheFontsMetrics) {
    // The classic 8-point dialog font: 6 x 13 base units.
    DialogUnits classic;
    // 331*6/4 = 496.5 becomes 496 and 222*13/8 = 360.75 becomes 360: the integer division rounds
    // down.
    EXPECT_EQ(classic.X(331), 496);
    EXPECT_EQ(classic.Y(222), 360);
    EXPECT_EQ(classic.PixelX(550), 550);
    EXPECT_EQ(classic.PointSize(13), 8.0);
    // Twice the font: twice the window, the same proportions.
    DialogUnits doubled{12, 26};
    // 330 and 224 divide evenly, so doubling the base units doubles the result exactly: 990
    // against 495, 728 against 364.
    EXPECT_EQ(doubled.X(330), 2 * classic.X(330));
    EXPECT_EQ(doubled.Y(224), 2 * classic.Y(224));
    EXPECT_EQ(doubled.PixelY(60), 120);
    // 52 letters of 6.2 pixels on average.
    EXPECT_EQ(AverageCharWidth(322), 6);
    EXPECT_EQ(AverageCharWidth(338), 7);
}
