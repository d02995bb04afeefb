// Reading ahead: members decoded whole, in archive order, before the extraction
// needs them.
//
// The prefetcher walks the archive with a reader of its own (its own descriptor),
// and for every file entry that fits the whole-member limit reads the member's
// data, decodes it (whole_member.h) and queues the checked bytes. With a thread of
// its own this runs on the second core while the extraction creates, writes, dates
// and closes the files; without one, Take does the same work when it is asked.
//
// It only reads: every file-system change, every check of a name, every progress
// report and every failure stays with the extraction, in archive order. A member
// the prefetcher cannot take whole (too large, damaged, or anything it could not
// read) is simply not queued; the extraction then reads it the streaming way,
// which reports the failure exactly as before.
#pragma once

#include "archive_reader.h"
#include "member_buffer.h"
#include "whole_member.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class MemberPrefetcher;

// A member's bytes, decoded and checked against its size and CRC-32.
struct PreparedMember {
    std::uint32_t index = 0; // the entry's place in the central directory
    MemberBuffer buffer;     // the bytes (its capacity may be larger)
    std::uint32_t size = 0;
};

// Gives a prepared member's memory back to the prefetcher's budget (on the
// taking thread).
struct PreparedMemberReturn {
    MemberPrefetcher* owner = nullptr;
    void operator()(PreparedMember* member) const;
};
using PreparedMemberPtr = std::unique_ptr<PreparedMember, PreparedMemberReturn>;

struct PrefetchSettings {
    std::uint32_t wholeMemberLimit = 0; // largest member taken whole
    // Bytes of decoded members held at once (queued or in the caller's hands).
    // One member is always allowed, so the peak is the larger of this and the
    // whole-member limit, plus the compressed input of one member.
    std::size_t budget = 0;
    bool ownThread = true; // read ahead on a second thread
};

class MemberPrefetcher {
  public:
    // Opens the archive [start, start + length) of the file at path for itself.
    // When that fails nothing is ever prepared.
    MemberPrefetcher(const std::string& path, std::uint32_t start, std::uint32_t length,
                     const PrefetchSettings& settings);
    // Stops the thread and waits for it.
    ~MemberPrefetcher();
    MemberPrefetcher(const MemberPrefetcher&) = delete;
    MemberPrefetcher& operator=(const MemberPrefetcher&) = delete;

    // The member of entry index, decoded and checked, or none when it must be
    // read the streaming way. Indexes are asked for in increasing order; members
    // before index that were not asked for are dropped.
    PreparedMemberPtr Take(std::uint32_t index);

    // Members handed out by Take so far (for tests).
    std::uint32_t TakenCount() const { return taken_; }

  private:
    friend struct PreparedMemberReturn;
    void Run();
    // Prepares the next entry; false when the walk is over. Called with the lock
    // held; releases it while reading and decoding.
    bool Step(std::unique_lock<std::mutex>& lock);
    bool Prepare(const EntryInfo& info, PreparedMember& member);
    // Moves every queued member into ready_, waiting until the walk has passed
    // index (or preparing up to it, without a thread).
    void Refill(std::uint32_t index);
    // Gives returned bytes back to the budget; with the lock held.
    void FlushReturnsLocked();
    // Keeps a large member's buffer for reuse, within bounds; with the lock held.
    void KeepSpareLocked(MemberBuffer buffer);
    void Return(PreparedMember* member);

    PrefetchSettings settings_;
    ArchivePtr archive_;
    std::uint32_t entryCount_ = 0;
    std::uint32_t next_ = 0; // the entry the walk stands on
    WholeMemberDecoder decoder_;
    MemberBuffer input_; // compressed data of the member being decoded

    // Shared between the two threads, under mutex_. The taking side moves the
    // whole queue over at once, so the threads meet once per batch, not once per
    // member.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<PreparedMemberPtr> queue_;
    std::size_t held_ = 0;     // decoded bytes queued or handed out, not yet returned
    std::uint32_t passed_ = 0; // entries the walk has finished with
    bool finished_ = false;    // the walk is over (end, or a reader failure)
    bool stopping_ = false;
    bool takerWaiting_ = false;        // Take waits for the walk
    bool preparerWaiting_ = false;     // the walk waits for room
    std::vector<MemberBuffer> spares_; // buffers of large members, for the next ones
    std::size_t spareBytes_ = 0;

    // The taking side's own.
    std::deque<PreparedMemberPtr> ready_; // moved over from queue_
    std::uint32_t knownPassed_ = 0;       // every prepared member before it is in ready_
    std::size_t returned_ = 0;            // bytes given back, not yet flushed to held_
    std::uint32_t taken_ = 0;

    std::thread thread_;
};
