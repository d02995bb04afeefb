// The extraction worker: writes every entry of the embedded archive below the
// extraction folder, reporting progress through ExtractionProgress.
#pragma once

#include "archive_reader.h"
#include "entry_name.h"
#include "extraction_folder.h"
#include "install_error.h"
#include "whole_member.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the worker tells whoever shows its progress. Calls come in this order:
// SetRange once, then per entry SetStatus and SetPosition, then SetPosition with
// the entry count, Pause, and Complete. In a wizard run they come from the worker
// thread; the implementation forwards them to its own thread as it sees fit.
class ExtractionProgress {
  public:
    virtual ~ExtractionProgress() = default;
    // Range of the bar: 0 .. entryCount.
    virtual void SetRange(std::uint32_t entryCount) = 0;
    // "Extracting NAME ..." for the current entry (at most 255 bytes).
    virtual void SetStatus(const std::string& text) = 0;
    // Entries done.
    virtual void SetPosition(std::uint32_t done) = 0;
    // Keeps the full bar visible for a moment (300 ms in the wizard).
    virtual void Pause() = 0;
    // Extraction has finished; the wizard moves on to the finishing actions.
    virtual void Complete() = 0;
};

// Progress of a silent run: no window, no pause.
class SilentProgress final : public ExtractionProgress {
  public:
    void SetRange(std::uint32_t) override {}
    void SetStatus(const std::string&) override {}
    void SetPosition(std::uint32_t) override {}
    void Pause() override {}
    void Complete() override {}
};

// Extracts the whole archive of the installer into the configuration's targetDir
// (which then ends with "/" and is a full path), pushing every entry written onto
// ExtractedList. Stops at the first failure and returns its error, with the texts
// "Could not read SFX info. It's likely corrupt." (the archive cannot be opened),
// "Could not get file info. This archive is likely corrupted." (a record, header or
// member's data cannot be read) or "Could not extract the current file." (an entry
// cannot be written, its CRC-32 does not match, or it is refused, with the reason).
InstallResult RunExtraction(ExtractionProgress& progress);

// Decoded members held at once while reading ahead (see member_prefetch.h).
inline constexpr std::size_t kReadAheadBudget = 8u << 20;
// Archives from this size up take the whole-member path and the second thread;
// a smaller one goes the streaming way, where a second reader and a thread would
// cost more than they save (a one-file installer starts as fast as before).
inline constexpr std::int32_t kWholeMembersFrom = 1 << 20;

// How the members are read. The installer runs with the defaults for archives
// of at least kWholeMembersFrom bytes (a second thread only when the machine has
// more than one core); tests run every combination against the streaming
// reference.
struct ExtractionOptions {
    bool wholeMembers = true; // members up to the limit decoded whole, read ahead
    bool secondThread = true; // the reading ahead on a thread of its own
    std::uint32_t wholeMemberLimit = kWholeMemberLimit;
    std::size_t readAheadBudget = kReadAheadBudget;
    std::uint32_t* wholeMembersWritten = nullptr; // out: files written from whole members
};

// RunExtraction with the given options.
InstallResult RunExtractionWith(ExtractionProgress& progress, const ExtractionOptions& options);

// Writes the reader's current entry below the open extraction folder; the error as
// RunExtraction gives it. An entry that names the folder itself ("./", ".", "")
// writes nothing and changes nothing.
InstallResult ExtractCurrentEntry(ArchiveReader* archive, ExtractionFolder& folder);
