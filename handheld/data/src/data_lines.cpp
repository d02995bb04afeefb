/*
 * Reads text files line by line and turns their comma-separated fields into numbers. LineFile
 * pulls the file through a fixed buffer in chunks and hands out raw lines of at most kMaxLineBytes
 * bytes each. ForEachLine drives it to the end of the file and passes each line, decoded by
 * LineText, to a callback. SplitFields, UnquotedText and CLong then work on views into that
 * decoded text. CDouble does too, but first builds a narrow copy of the number for
 * std::from_chars.
 */
#include "league/data_lines.h"

#include <QByteArrayView>
#include <QFile>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Size of each fread. A line that runs past the end of a chunk is joined across reads by ReadLine.
constexpr std::size_t kReadChunk = 64 * 1024;

// The six characters the C locale counts as white space; other Unicode spaces end the skip.
bool IsCSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

// Only ASCII digits count, so any other Unicode digit ends a number.
bool IsDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

LineFile::LineFile(const QString& path)
    : file_(std::fopen(QFile::encodeName(path).constData(), "rb")), buffer_(kReadChunk) {}

// A short read marks end of file or an error, so later calls return false without touching the
// stream again. pos_ and end_ always describe the freshly read bytes, even when none came.
bool LineFile::Fill() {
    if (eof_ || error_)
        return false;
    const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_.get());
    pos_ = 0;
    end_ = got;
    if (got < buffer_.size()) {
        if (std::ferror(file_.get()))
            error_ = true;
        else
            eof_ = true;
    }
    return got > 0;
}

LineFile::Status LineFile::ReadLine(std::string& bytes) {
    bytes.clear();
    if (!file_)
        return Status::Error;
    // Copies up to and including the first newline, across buffer refills, but never more than
    // kMaxLineBytes bytes in all.
    while (bytes.size() < kMaxLineBytes) {
        if (pos_ == end_ && !Fill())
            break;
        const std::size_t want = std::min(end_ - pos_, kMaxLineBytes - bytes.size());
        const char* start = buffer_.data() + pos_;
        const void* nl = std::memchr(start, '\n', want);
        const std::size_t take =
            nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - start) + 1 : want;
        bytes.append(start, take);
        pos_ += take;
        if (nl)
            break;
    }
    // A read error discards whatever was gathered for this line.
    if (error_)
        return Status::Error;
    // cut_ is set only when the limit was reached without a newline and at least one more byte
    // follows; the buffer is refilled to check if needed. The rest of that line comes back from
    // the next call. A line of exactly the limit that ends the file is not marked as cut.
    cut_ = bytes.size() == kMaxLineBytes && bytes.back() != '\n' && (pos_ < end_ || Fill());
    // An empty line still holds its newline, so an empty result happens only at the end of the
    // file.
    return bytes.empty() ? Status::End : Status::Line;
}

// Returns false when the file cannot be opened or a read fails part way. In the second case,
// onLine has already run for every earlier line.
bool ForEachLine(const QString& path, const std::function<void(const QString&)>& onLine) {
    LineFile file(path);
    if (!file.IsOpen())
        return false;
    std::string bytes;
    for (;;) {
        switch (file.ReadLine(bytes)) {
        case LineFile::Status::Error:
            return false;
        case LineFile::Status::End:
            return true;
        case LineFile::Status::Line:
            onLine(LineText(bytes));
            break;
        }
    }
}

// Cuts the line at the first NUL byte and drops a trailing "\n" or "\r\n". Pure ASCII and invalid
// UTF-8 are read as Latin-1, and anything else as UTF-8. For example, the bytes C3 A9 become "é"
// as UTF-8, and a lone E9 byte also becomes "é" through Latin-1.
QString LineText(const std::string& bytes) {
    std::size_t len = bytes.size();
    if (const void* nul = std::memchr(bytes.data(), '\0', len))
        len = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data());
    if (len > 0 && bytes[len - 1] == '\n') {
        --len;
        if (len > 0 && bytes[len - 1] == '\r')
            --len;
    }
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(len));
    bool ascii = true;
    for (char c : view) {
        if (static_cast<unsigned char>(c) > 127) {
            ascii = false;
            break;
        }
    }
    if (ascii || !view.isValidUtf8())
        return QString::fromLatin1(view);
    return QString::fromUtf8(view);
}

// Always returns exactly `count` views, which point into `line`. Empty fields are skipped, so
// "1,,2" with count 3 gives "1", "2" and an empty view. Text after the count-th field is ignored,
// and missing fields come back empty.
std::vector<QStringView> SplitFields(QStringView line, std::size_t count) {
    std::vector<QStringView> fields;
    fields.reserve(count);
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (fields.size() < count && i < n) {
        while (i < n && line[i] == u',')
            ++i;
        if (i == n)
            break;
        const qsizetype start = i;
        while (i < n && line[i] != u',')
            ++i;
        fields.push_back(line.mid(start, i - start));
    }
    fields.resize(count);
    return fields;
}

// Skips leading quotes and stops at the next quote. "\"Boston\"" gives Boston, an unquoted field
// comes back whole, and anything after an inner quote is dropped.
QStringView UnquotedText(QStringView field) {
    qsizetype i = 0;
    while (i < field.size() && field[i] == u'"')
        ++i;
    qsizetype end = i;
    while (end < field.size() && field[end] != u'"')
        ++end;
    return field.mid(i, end - i);
}

// Reads like strtol in base 10: leading C white space, one optional sign, then digits up to the
// first non-digit. For example, " -42x" gives -42. Text with no digits gives 0, and values beyond
// the range of long saturate to LONG_MIN or LONG_MAX.
long CLong(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate as a negative number so LONG_MIN is reachable.
    long value = 0;
    bool overflow = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const long digit = text[i].unicode() - u'0';
        // This test is true when value * 10 - digit would fall below LONG_MIN. Once overflow is
        // set, later digits are still consumed but no longer added.
        if (value < (LONG_MIN + digit) / 10)
            overflow = true;
        if (!overflow)
            value = value * 10 - digit;
    }
    if (overflow)
        return negative ? LONG_MIN : LONG_MAX;
    if (negative)
        return value;
    // LONG_MIN cannot be negated, so a positive text that reached it (one past LONG_MAX) saturates
    // to LONG_MAX instead.
    return value == LONG_MIN ? LONG_MAX : -value;
}

// Reads a decimal number in the strtod style: white space, sign, digits, an optional point and
// digits, and an optional exponent. Hex, inf and nan are not accepted. Text with no digits on
// either side of the point, such as "." or "e5", gives 0.
double CDouble(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        // Only a minus is copied, because std::from_chars refuses a leading plus.
        if (text[i] == u'-')
            number.push_back('-');
        ++i;
    }
    std::size_t digits = 0;
    auto takeDigits = [&] {
        for (; i < text.size() && IsDigit(text[i]); ++i, ++digits)
            number.push_back(static_cast<char>(text[i].unicode()));
    };
    takeDigits();
    if (i < text.size() && text[i] == u'.') {
        number.push_back('.');
        ++i;
        takeDigits();
    }
    if (digits == 0)
        return 0.0;
    // An exponent counts only when at least one digit follows it.
    if (i + 1 < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (text[j] == u'+' || text[j] == u'-')
            exponent.push_back(static_cast<char>(text[j++].unicode()));
        // "1e" and "1e+" read as 1, while "1e5" reads as 100000.
        if (j < text.size() && IsDigit(text[j])) {
            for (; j < text.size() && IsDigit(text[j]); ++j)
                exponent.push_back(static_cast<char>(text[j].unicode()));
            number += exponent;
        }
    }
    double value = 0.0;
    const char* first = number.data();
    const char* last = first + number.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Too large saturates to infinity, too small underflows to zero; the
        // decimal exponent of the first significant digit tells which.
        const bool negative = number.front() == '-';
        // Example: for "1e400", the whole part "1" gives magnitude 1 and the exponent adds 400, so
        // the result is infinity. For "0.0001e-400", the first nonzero fraction digit gives -3,
        // the sum is -403, and the result is zero with its sign kept.
        const std::size_t e = number.find('e');
        const std::string mantissa = number.substr(
            negative ? 1 : 0, e == std::string::npos ? std::string::npos : e - (negative ? 1 : 0));
        long magnitude = 0;
        const std::size_t point = mantissa.find('.');
        const std::string whole = mantissa.substr(0, point);
        const std::size_t firstWhole = whole.find_first_not_of('0');
        if (firstWhole != std::string::npos) {
            magnitude = static_cast<long>(whole.size() - firstWhole);
        } else if (point != std::string::npos) {
            const std::size_t firstFrac = mantissa.find_first_not_of('0', point + 1);
            magnitude = firstFrac == std::string::npos ? LONG_MIN / 2
                                                       : -static_cast<long>(firstFrac - point - 1);
        }
        // The exponent is clamped so that adding it cannot overflow magnitude.
        if (e != std::string::npos)
            magnitude +=
                std::clamp(CLong(QString::fromLatin1(number.substr(e + 1))), -100000L, 100000L);
        if (magnitude > 0)
            return negative ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity();
        return negative ? -0.0 : 0.0;
    }
    return value;
}
