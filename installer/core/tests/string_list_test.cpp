#include "string_list.h"

#include <gtest/gtest.h>

TEST(StringList, LastInFirstOut) {
    StringList list;
    EXPECT_EQ(Count(list), 0u);
    EXPECT_TRUE(Push(list, "docs/"));
    EXPECT_TRUE(Push(list, "docs/readme.txt"));
    EXPECT_EQ(Count(list), 2u);
    EXPECT_EQ(Top(list), "docs/readme.txt");
    Pop(list);
    EXPECT_EQ(Top(list), "docs/");
    Pop(list);
    EXPECT_EQ(Count(list), 0u);
}

TEST(StringList, TextLongerThanAnEntryIsRefused) {
    StringList list;
    EXPECT_TRUE(Push(list, std::string(255, 'a')));
    EXPECT_FALSE(Push(list, std::string(256, 'a')));
    EXPECT_EQ(Count(list), 1u);
    // The extracted list holds every name the extraction accepts.
    EXPECT_TRUE(Push(ExtractedList(), std::string(259, 'n')));
    EXPECT_FALSE(Push(ExtractedList(), std::string(260, 'n')));
}
