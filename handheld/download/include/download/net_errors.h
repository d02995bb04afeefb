// The error numbering of the data download (12001 to 12156), the texts of the
// steps that can fail, and the message a failed download leaves for the user:
// the step text, a blank, the code, a line feed and the code's description.
#pragma once

#include <QString>

// Codes used by the transfer (the numbering has more; each reads as in
// DescribeNetError).
enum NetErrorCode : int {
    NetTimeout = 12002,
    NetInternalError = 12004,
    NetInvalidUrl = 12005,
    NetUnrecognizedScheme = 12006,
    NetNameNotResolved = 12007,
    NetInvalidOperation = 12016,
    NetOperationCancelled = 12017,
    NetProxyFailed = 12020,
    NetCannotConnect = 12029,
    NetConnectionAborted = 12030,
    NetConnectionReset = 12031,
    NetInvalidServerResponse = 12152,
    NetRedirectFailed = 12156,
};

// Step texts: the step of the transfer that failed.
inline constexpr const char* ConnectErrorStep = "Connect Error";
inline constexpr const char* OpenRequestErrorStep = "Open Request Error";
inline constexpr const char* SendRequestErrorStep = "Send Request Error";
inline constexpr const char* FileErrorStep = "File Error";
// Failures after the request was answered: while the body arrived, and an
// answer that is not the file (a status other than success).
inline constexpr const char* ReceiveErrorStep = "Receive Error";
inline constexpr const char* ServerErrorStep = "Server Error";

// Longest message kept for the user, in characters.
inline constexpr int NetErrorTextMax = 255;

// The description of `code`; every code without one reads "Error".
QString NetErrorDescription(int code);

// Appends a blank, `code`, a line feed and the code's description to
// `message`, which holds the step text.
void DescribeNetError(int code, QString& message);

// The whole message for a failed step, cut to NetErrorTextMax characters.
QString NetErrorMessage(const char* step, int code);
