// Reading the 8-bit data files line by line, turning lines into text and
// splitting them into comma-separated fields: the pieces every reader here
// is made of, public so that checking tools read files the same way.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Longest line read in one piece, in bytes; a longer line is read as several.
inline constexpr std::size_t kMaxLineBytes = 1023;

// A data file opened for reading. Each ReadLine call returns one line of at
// most kMaxLineBytes bytes, the line feed included when it was reached (the
// same pieces as a C fgets with a 1024-byte buffer).
class LineFile {
  public:
    enum class Status { Line, End, Error };

    // Opens the file; IsOpen() tells whether that worked.
    explicit LineFile(const QString& path);
    bool IsOpen() const { return file_ != nullptr; }
    // True when the last line returned ended at the piece limit without a line
    // feed and more bytes follow: the next ReadLine continues the same line.
    bool LastLineCut() const { return cut_; }

    // Reads the next line into `bytes`. Returns Line with at least one byte,
    // End when the file has no more bytes, Error when reading failed.
    Status ReadLine(std::string& bytes);

  private:
    bool Fill();

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    bool error_ = false;
    bool cut_ = false;
};

// Calls `onLine` with the text of each line of the file, in order. Returns
// false when the file cannot be opened or a read fails (the lines handed out
// before the failure stay handled), true at the end of the file.
bool ForEachLine(const QString& path, const std::function<void(const QString&)>& onLine);

// Turns one line read from a data file into text: the line end (a line feed,
// with a carriage return before it) is dropped, the text stops at a NUL byte,
// valid UTF-8 decodes as UTF-8 and anything else byte for byte as Latin-1.
QString LineText(const std::string& bytes);

// The first `count` fields of a line: the non-empty runs between commas (a
// run of commas is one separator, leading commas are skipped). Missing
// fields are returned empty, so the result always has `count` entries.
std::vector<QStringView> SplitFields(QStringView line, std::size_t count);

// The first run of characters that holds no double quote, after skipping
// double quotes at the start: the text between the quotes of "text".
QStringView UnquotedText(QStringView field);

// The C way of reading numbers (strtol/strtod, "C" locale): leading blanks
// and one sign are accepted, reading stops at the first character that
// cannot continue the number, and text without a number gives 0. Results
// out of range saturate (LONG_MAX, LONG_MIN, infinity).
long CLong(QStringView text);
double CDouble(QStringView text);
