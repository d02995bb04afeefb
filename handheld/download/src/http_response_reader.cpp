/*
 * A state machine over phase_: Feed walks the bytes, gathering lines into line_ for the status
 * line, headers, chunk sizes and trailers, and copying length-framed and chunk data straight into
 * the caller's body. Each Take function judges a finished line and moves phase_ on, and EndHead
 * chooses the framing once the final head is in. sectionBytes_ and fieldCount_ count the current
 * head or trailer section and restart with each new one; remaining_ counts down the length body or
 * the current chunk. State maps the eleven phases onto the five public states.
 */
#include "download/http_response_reader.h"

#include <algorithm>
#include <cstring>

namespace {

// Most hex digits of a chunk size (far beyond any body we take).
constexpr int kChunkSizeDigitsMax = 15;
// Most digits of a Content-Length.
constexpr int kLengthDigitsMax = 18;

bool IsTokenChar(char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    // strchr also finds the string's terminating NUL, so the explicit check keeps '\0' from
    // passing as a token character.
    return std::strchr("!#$%&'*+-.^_`|~", c) != nullptr && c != '\0';
}

bool IsToken(const QByteArray& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), IsTokenChar);
}

// Field values and reason phrases: visible bytes, blanks and tabs; no other
// control characters (CR, LF and NUL among them).
bool IsFieldText(const QByteArray& text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so non-ASCII text is kept unchanged.
        return (byte < 0x20 && c != '\t') || byte == 0x7f;
    });
}

// `most` caps the digit count, keeping toInt and toLongLong from overflowing: 18 decimal digits
// stay below the qint64 limit.
bool IsDigits(const QByteArray& text, int most) {
    return !text.isEmpty() && text.size() <= most &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

QByteArray TrimBlanks(const QByteArray& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.mid(begin, end - begin);
}

// Removes the line end (LF, or CR LF) of a complete line. Returns false for
// a CR anywhere else in the line.
bool StripLineEnd(QByteArray& line) {
    // Lines reach here only when they end in LF, so the first chop removes it; a CR just before it
    // goes too.
    line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return !line.contains('\r');
}

// "Name: value". Returns false when the line is not a field.
bool SplitField(const QByteArray& line, QByteArray& name, QByteArray& value) {
    const qsizetype colon = line.indexOf(':');
    // No colon, or a colon first (an empty name), is no field; "Name : v" fails too, since the
    // blank makes the name no token.
    if (colon <= 0)
        return false;
    name = line.left(colon);
    value = TrimBlanks(line.mid(colon + 1));
    return IsToken(name) && IsFieldText(value);
}

} // namespace

QByteArray HttpResponseHead::Value(const char* name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool HttpResponseHead::Has(const char* name) const {
    return std::any_of(headers.begin(), headers.end(), [name](const auto& field) {
        return field.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QList<QByteArray> HttpResponseHead::Values(const char* name) const {
    QList<QByteArray> values;
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // "gzip, chunked" yields "gzip" and "chunked"; an empty value yields one empty item, which
        // later checks refuse.
        for (const QByteArray& item : value.split(','))
            values.append(TrimBlanks(item));
    }
    return values;
}

HttpReadState HttpResponseReader::State() const {
    switch (phase_) {
    case Phase::StatusLine:
    case Phase::HeaderLine:
        return HttpReadState::Head;
    case Phase::Done:
        return HttpReadState::Complete;
    case Phase::Failed:
        return HttpReadState::Malformed;
    case Phase::Truncated:
        return HttpReadState::CutShort;
    // LengthBody, ChunkSize, ChunkData, ChunkDataEnd, TrailerLine and UntilClose all report Body.
    default:
        return HttpReadState::Body;
    }
}

// Adds bytes up to and including the next LF to line_. Returns true when the
// line is complete.
bool HttpResponseReader::CollectLine(const char* data, qsizetype size, qsizetype& at) {
    // A line may span several Feed calls: line_ keeps the part so far, and `at` moves past what
    // was taken, to the end of the data when no LF is there.
    const void* found = std::memchr(data + at, '\n', static_cast<std::size_t>(size - at));
    const qsizetype end = found ? static_cast<const char*>(found) - data + 1 : size;
    line_.append(data + at, end - at);
    at = end;
    return found != nullptr;
}

HttpReadState HttpResponseReader::Feed(const char* data, qsizetype size, QByteArray& body) {
    qsizetype at = 0;
    while (at < size) {
        switch (phase_) {
        case Phase::StatusLine:
        case Phase::HeaderLine:
        case Phase::TrailerLine: {
            const qsizetype before = at;
            const bool complete = CollectLine(data, size, at);
            // Counted before the line is judged, so a head that never sends LF fails once past 64
            // KiB instead of growing line_ without end.
            sectionBytes_ += at - before;
            if (sectionBytes_ > HttpHeadSizeMax) {
                phase_ = Phase::Failed;
                break;
            }
            if (!complete)
                break;
            // Each Take function may move phase_ itself; the empty line after the headers ends the
            // head through EndHead.
            const bool ok = phase_ == Phase::StatusLine   ? TakeStatusLine()
                            : phase_ == Phase::HeaderLine ? TakeHeaderLine()
                                                          : TakeTrailerLine();
            line_.clear();
            if (!ok)
                phase_ = Phase::Failed;
            break;
        }
        case Phase::ChunkSize: {
            const bool complete = CollectLine(data, size, at);
            // Checked on every piece, so a chunk-size line with no end fails once it passes 4096
            // bytes.
            if (line_.size() > HttpChunkLineMax) {
                phase_ = Phase::Failed;
                break;
            }
            if (complete) {
                if (!TakeChunkSize())
                    phase_ = Phase::Failed;
                line_.clear();
            }
            break;
        }
        case Phase::ChunkDataEnd: {
            // Exactly CR LF (or LF) after the chunk's data.
            const bool complete = CollectLine(data, size, at);
            // A lone "\r" is allowed while its LF is awaited; any other byte, such as chunk data
            // longer than its announced size, makes the reader Malformed.
            if (line_ != "\r\n" && line_ != "\n" && line_ != "\r")
                phase_ = Phase::Failed;
            else if (complete)
                phase_ = Phase::ChunkSize;
            if (complete)
                line_.clear();
            break;
        }
        case Phase::LengthBody:
        case Phase::ChunkData: {
            // remaining_ is at least one here, as both body phases are entered only with a
            // positive size; with 10 bytes left and 4 fed, 4 are taken and 6 remain.
            const qsizetype take = static_cast<qsizetype>(std::min<qint64>(remaining_, size - at));
            body.append(data + at, take);
            at += take;
            remaining_ -= take;
            if (remaining_ == 0)
                phase_ = phase_ == Phase::LengthBody ? Phase::Done : Phase::ChunkDataEnd;
            break;
        }
        case Phase::UntilClose:
            // Every byte is body until Close is called.
            body.append(data + at, size - at);
            at = size;
            break;
        case Phase::Done:
        case Phase::Failed:
        case Phase::Truncated:
            return State();
        }
    }
    return State();
}

HttpReadState HttpResponseReader::Close() {
    switch (phase_) {
    case Phase::StatusLine:
    case Phase::HeaderLine:
        phase_ = Phase::Failed;
        break;
    case Phase::UntilClose:
        phase_ = Phase::Done;
        break;
    case Phase::Done:
    case Phase::Failed:
    case Phase::Truncated:
        break;
    default:
        // Any body phase other than UntilClose, the trailers of a chunked body included, ends
        // CutShort.
        phase_ = Phase::Truncated;
        break;
    }
    return State();
}

// "HTTP/1.x NNN reason" (the reason may be empty, and so may its blank).
bool HttpResponseReader::TakeStatusLine() {
    if (!StripLineEnd(line_))
        return false;
    static constexpr char kVersion[] = "HTTP/1.";
    const qsizetype versionSize = sizeof(kVersion) - 1;
    // Needs at least "HTTP/1.x NNN": seven version bytes, the minor digit, a blank and three
    // digits, twelve bytes in all.
    if (!line_.startsWith(kVersion) || line_.size() < versionSize + 5)
        return false;
    const char minor = line_[versionSize];
    const QByteArray code = line_.mid(versionSize + 2, 3);
    if (minor < '0' || minor > '9' || line_[versionSize + 1] != ' ' || !IsDigits(code, 3))
        return false;
    const qsizetype rest = versionSize + 5;
    // "HTTP/1.1 2000" fails, as byte 12 must be a blank; "HTTP/1.1 200" passes with an empty
    // reason.
    if (line_.size() > rest && line_[rest] != ' ')
        return false;
    // A fresh head drops the fields of any interim answer before it.
    head_ = HttpResponseHead{};
    head_.status = code.toInt();
    head_.reason = line_.mid(rest + 1);
    if (head_.status < 100 || head_.status > 599 || !IsFieldText(head_.reason))
        return false;
    fieldCount_ = 0;
    phase_ = Phase::HeaderLine;
    return true;
}

bool HttpResponseReader::TakeHeaderLine() {
    if (!StripLineEnd(line_))
        return false;
    if (line_.isEmpty())
        return EndHead();
    // A folded line (leading blank) is obsolete and refused.
    QByteArray name;
    QByteArray value;
    if (!SplitField(line_, name, value) || ++fieldCount_ > HttpHeaderCountMax)
        return false;
    head_.headers.append({name, value});
    return true;
}

// The head is in: skips an interim answer, otherwise works out how the body
// is framed.
bool HttpResponseReader::EndHead() {
    // A 100 answer goes back to StatusLine with the size count reset, and the next status line
    // replaces its fields.
    if (head_.status < 200) {
        // 101 would switch protocols, which was never asked for.
        if (head_.status == 101)
            return false;
        phase_ = Phase::StatusLine;
        sectionBytes_ = 0;
        return true;
    }
    const QList<QByteArray> codings = head_.Values("Transfer-Encoding");
    const QList<QByteArray> lengths = head_.Values("Content-Length");
    if (head_.Has("Transfer-Encoding")) {
        // Only chunked is understood, and a length beside it makes the
        // framing ambiguous.
        if (codings.size() != 1 || codings[0].compare("chunked", Qt::CaseInsensitive) != 0 ||
            !lengths.isEmpty())
            return false;
        framing_ = HttpBodyFraming::Chunked;
        phase_ = Phase::ChunkSize;
        headComplete_ = true;
        return true;
    }
    if (!lengths.isEmpty()) {
        for (const QByteArray& length : lengths) {
            // Repeated lengths must match byte for byte: "5, 5" gives 5, while "5, 6" or "+5" is
            // Malformed.
            if (!IsDigits(length, kLengthDigitsMax) || length != lengths[0])
                return false;
        }
        contentLength_ = lengths[0].toLongLong();
    }
    // 204 and 304 end at once even with a length announced, which contentLength_ still holds; a
    // missing length leaves -1 and falls through to UntilClose.
    if (head_.status == 204 || head_.status == 304 || contentLength_ == 0) {
        framing_ = HttpBodyFraming::None;
        phase_ = Phase::Done;
    } else if (contentLength_ > 0) {
        framing_ = HttpBodyFraming::Length;
        remaining_ = contentLength_;
        phase_ = Phase::LengthBody;
    } else {
        framing_ = HttpBodyFraming::UntilClose;
        phase_ = Phase::UntilClose;
    }
    headComplete_ = true;
    return true;
}

// "HEX[ ;extensions]".
bool HttpResponseReader::TakeChunkSize() {
    if (!StripLineEnd(line_))
        return false;
    // Hex digits are read up to the first other byte, so "1a;x" gives 26 with the extensions ";x".
    qsizetype digits = 0;
    qint64 size = 0;
    while (digits < line_.size()) {
        const char c = line_[digits];
        int value = 0;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        else
            break;
        // Refused before the value could overflow.
        if (++digits > kChunkSizeDigitsMax)
            return false;
        // With at most fifteen digits the value stays below 2^60, well inside qint64.
        size = size * 16 + value;
    }
    if (digits == 0)
        return false;
    const QByteArray extensions = TrimBlanks(line_.mid(digits));
    // Blanks around the extensions are trimmed, so "1a ; x" passes while "1a x" fails.
    if (!extensions.isEmpty() && (!extensions.startsWith(';') || !IsFieldText(extensions)))
        return false;
    // The zero chunk opens a trailer section with its own size and field limits.
    if (size == 0) {
        phase_ = Phase::TrailerLine;
        sectionBytes_ = 0;
        fieldCount_ = 0;
    } else {
        remaining_ = size;
        phase_ = Phase::ChunkData;
    }
    return true;
}

// Trailer fields are checked for their form and dropped.
bool HttpResponseReader::TakeTrailerLine() {
    if (!StripLineEnd(line_))
        return false;
    if (line_.isEmpty()) {
        phase_ = Phase::Done;
        return true;
    }
    QByteArray name;
    QByteArray value;
    return SplitField(line_, name, value) && ++fieldCount_ <= HttpHeaderCountMax;
}
