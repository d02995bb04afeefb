/*
 * Turns numeric network error codes into English text and builds the failure messages shown to the
 * user. kDescriptions is kept in ascending code order so that NetErrorDescription can
 * binary-search it, and any code it does not list reads "Error". DescribeNetError appends the code
 * and its text to a message the caller has already started. NetErrorMessage starts that message
 * with the name of the failed step and then cuts it to NetErrorTextMax characters.
 */
#include "download/net_errors.h"

#include <algorithm>
#include <iterator>

namespace {

// One table row, pairing a code with its fixed ASCII text.
struct Description {
    int code;
    const char* text;
};

// Sorted by code.
constexpr Description kDescriptions[] = {
    {12001, "No more handles could be generated at this time."},
    {12002, "The request has timed out."},
    {12003, "An extended error was returned from the server."},
    {12004, "An internal error has occurred."},
    {12005, "The URL is invalid."},
    {12006, "The URL scheme could not be recognized or is not supported."},
    {12007, "The server name could not be resolved."},
    {12008, "The requested protocol could not be located."},
    {12011, "The request option cannot be set, only queried."},
    {12012, "The Win32 Internet function support is being shut down or unloaded."},
    {12013, "The request to connect and log on to server could not be completed because the "
            "supplied user name is incorrect."},
    {12014, "The request to connect and log on to an server could not be completed because the "
            "supplied password is incorrect."},
    {12015, "The request to connect to and log on to server failed."},
    {12016, "The requested operation is invalid."},
    {12017, "The operation was canceled, usually because the handle on which the request was "
            "operating was closed before the operation completed."},
    {12018, "The type of handle supplied is incorrect for this operation."},
    {12019, "The requested operation cannot be carried out because the handle supplied is not "
            "in the correct state."},
    {12020, "The request cannot be made via a proxy."},
    {12021, "A required registry value could not be located."},
    {12022, "A required registry value was located but is an incorrect type or has an invalid "
            "value."},
    {12023, "Direct network access cannot be made at this time."},
    {12024, "An asynchronous request could not be made because a zero context value was "
            "supplied."},
    {12025, "An asynchronous request could not be made because a callback function has not "
            "been set."},
    {12026, "The required operation could not be completed because one or more requests are "
            "pending."},
    {12027, "The format of the request is invalid."},
    {12028, "The requested item could not be located."},
    {12029, "The attempt to connect to the server failed."},
    {12030, "The connection with the server has been terminated."},
    {12031, "The connection with the server has been reset."},
    {12032, "Calls for the Win32 Internet function to redo the request."},
    {12033, "The request to the proxy was invalid."},
    {12036, "The request failed because the handle already exists."},
    {12150, "The requested header could not be located."},
    {12151, "The server did not return any headers."},
    {12152, "The server response could not be parsed."},
    {12153, "The supplied header is invalid."},
    {12154, "The request made to HttpQueryInfo is invalid."},
    {12155, "The header could not be added because it already exists."},
    {12156, "The redirection failed because either the scheme changed or all attempts made to "
            "redirect failed."},
};

} // namespace

// std::lower_bound is only correct while kDescriptions stays sorted by code, so a new row must go
// in its numeric place. Example: 12009 is not in the table, so the search stops at the 12011 row.
QString NetErrorDescription(int code) {
    const auto* found =
        std::lower_bound(std::begin(kDescriptions), std::end(kDescriptions), code,
                         [](const Description& entry, int value) { return entry.code < value; });
    // Two cases have no text: the code is past the last row, or the search stopped at a larger
    // code (12009 lands on 12011). Both read "Error".
    if (found == std::end(kDescriptions) || found->code != code)
        return QStringLiteral("Error");
    // fromLatin1 is enough because every text in the table is plain ASCII.
    return QString::fromLatin1(found->text);
}

// Appends a space, the code, a newline and then the description, so a step of "Receive Error" with
// code 12030 becomes "Receive Error 12030\nThe connection with the server has been terminated."
void DescribeNetError(int code, QString& message) {
    message += QLatin1Char(' ');
    message += QString::number(code);
    message += QLatin1Char('\n');
    message += NetErrorDescription(code);
}

// The step text is read as Latin-1, so it should be plain ASCII like the descriptions.
QString NetErrorMessage(const char* step, int code) {
    QString message = QString::fromLatin1(step);
    DescribeNetError(code, message);
    // left() keeps at most NetErrorTextMax characters and returns a shorter message whole, so a
    // long description can lose its end.
    return message.left(NetErrorTextMax);
}
