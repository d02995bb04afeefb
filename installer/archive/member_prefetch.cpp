#include "member_prefetch.h"

#include "paths.h"

#include <algorithm>
#include <limits>
#include <system_error>

namespace {

constexpr std::uint32_t kNameBufferSize = 260;
constexpr std::size_t kMaxQueued = 1024; // members queued at once, whatever their size
// Large members' buffers are kept for reuse: at most two, of 8 MiB together.
constexpr std::size_t kMaxSpares = 2;
constexpr std::size_t kSpareLimit = 8u << 20;
constexpr std::uint32_t kFlushSize = 256 * 1024; // returned at once from this size up

// A file entry (not a folder entry) whose name the extraction can take at all.
bool IsFileEntry(const EntryInfo& info, const char* name) {
    return info.nameLength > 0 && info.nameLength < kNameBufferSize &&
           !IsPathSeparator(name[info.nameLength - 1]);
}

} // namespace

void PreparedMemberReturn::operator()(PreparedMember* member) const {
    if (owner != nullptr)
        owner->Return(member);
    delete member;
}

MemberPrefetcher::MemberPrefetcher(const std::string& path, std::uint32_t start,
                                   std::uint32_t length, const PrefetchSettings& settings)
    : settings_(settings), archive_(OpenArchive(path, start, length)) {
    if (!archive_ || GetArchiveInfo(archive_.get(), &entryCount_, nullptr) != ArcOk) {
        finished_ = true;
        return;
    }
    if (settings_.ownThread) {
        try {
            thread_ = std::thread(&MemberPrefetcher::Run, this);
        } catch (const std::system_error&) {
            settings_.ownThread = false; // no thread to be had: prepare on demand
        }
    }
}

MemberPrefetcher::~MemberPrefetcher() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
    // Members not taken go back now, while the budget's fields still exist.
    ready_.clear();
    queue_.clear();
}

void MemberPrefetcher::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_ && Step(lock)) {
    }
    finished_ = true;
    bool wake = takerWaiting_;
    lock.unlock();
    if (wake)
        changed_.notify_all();
}

bool MemberPrefetcher::Step(std::unique_lock<std::mutex>& lock) {
    if (!archive_ || next_ >= entryCount_)
        return false;
    const std::uint32_t index = next_;
    EntryInfo info;
    char name[kNameBufferSize] = {};
    lock.unlock();
    bool readable = GetEntryInfo(archive_.get(), &info, name, kNameBufferSize) == ArcOk;
    bool wanted =
        readable && IsFileEntry(info, name) && FitsWholeMember(info, settings_.wholeMemberLimit);
    lock.lock();
    if (!readable)
        return false;

    std::unique_ptr<PreparedMember> member;
    if (wanted) {
        const std::size_t size = info.uncompressedSize;
        if (settings_.ownThread) {
            // Room: the taking side empties the queue at once, so this wakes once
            // per batch. One member is always allowed.
            preparerWaiting_ = true;
            changed_.wait(lock, [&] {
                return stopping_ || (queue_.size() < kMaxQueued &&
                                     (held_ == 0 || held_ + size <= settings_.budget));
            });
            preparerWaiting_ = false;
        }
        if (stopping_)
            return false;
        held_ += size;
        member = std::make_unique<PreparedMember>();
        member->index = index;
        member->size = info.uncompressedSize;
        if (size >= kFlushSize && !spares_.empty()) {
            // The smallest spare that fits, else the largest (it grows).
            auto best = spares_.begin();
            for (auto it = spares_.begin(); it != spares_.end(); ++it) {
                bool fits = it->capacity() >= size;
                bool bestFits = best->capacity() >= size;
                if ((fits && (!bestFits || it->capacity() < best->capacity())) ||
                    (!fits && !bestFits && it->capacity() > best->capacity()))
                    best = it;
            }
            spareBytes_ -= best->capacity();
            member->buffer = std::move(*best);
            spares_.erase(best);
        }
    }
    lock.unlock();
    bool prepared = member && Prepare(info, *member);
    bool more = index + 1 < entryCount_ && GoToNextEntry(archive_.get()) == ArcOk;
    lock.lock();
    if (prepared)
        queue_.push_back(PreparedMemberPtr(member.release(), PreparedMemberReturn{this}));
    else if (member) { // goes the streaming way
        held_ -= member->size;
        if (member->size >= kFlushSize)
            KeepSpareLocked(std::move(member->buffer));
    }
    next_ = index + 1;
    passed_ = next_;
    if (takerWaiting_)
        changed_.notify_all();
    return more;
}

bool MemberPrefetcher::Prepare(const EntryInfo& info, PreparedMember& member) {
    if (OpenMember(archive_.get()) != ArcOk)
        return false;
    if (!member.buffer.Reserve(member.size))
        return false;
    char* out = member.buffer.data();
    if (info.method == 0) {
        // Stored: the data are the member's bytes.
        return info.compressedSize == info.uncompressedSize &&
               ReadMemberRaw(archive_.get(), out, member.size) == ArcOk &&
               MatchesCrc(out, member.size, info.crc);
    }
    return input_.Reserve(info.compressedSize) &&
           ReadMemberRaw(archive_.get(), input_.data(), info.compressedSize) == ArcOk &&
           decoder_.Inflate(info, input_.data(), info.compressedSize, out);
}

void MemberPrefetcher::Refill(std::uint32_t index) {
    std::unique_lock<std::mutex> lock(mutex_);
    FlushReturnsLocked();
    while (!finished_ && passed_ <= index) {
        if (settings_.ownThread) {
            if (preparerWaiting_)
                changed_.notify_all(); // the walk may wait for the bytes just given back
            takerWaiting_ = true;
            changed_.wait(lock);
            takerWaiting_ = false;
        } else if (!Step(lock)) {
            finished_ = true;
        }
    }
    for (PreparedMemberPtr& member : queue_)
        ready_.push_back(std::move(member));
    queue_.clear();
    knownPassed_ = finished_ ? std::numeric_limits<std::uint32_t>::max() : passed_;
    bool wake = preparerWaiting_;
    lock.unlock();
    if (wake)
        changed_.notify_all();
}

PreparedMemberPtr MemberPrefetcher::Take(std::uint32_t index) {
    if (index >= knownPassed_)
        Refill(index);
    while (!ready_.empty() && ready_.front()->index < index)
        ready_.pop_front(); // not asked for: given back
    if (ready_.empty() || ready_.front()->index != index)
        return nullptr;
    PreparedMemberPtr taken = std::move(ready_.front());
    ready_.pop_front();
    ++taken_;
    return taken;
}

void MemberPrefetcher::FlushReturnsLocked() {
    held_ -= returned_;
    returned_ = 0;
}

void MemberPrefetcher::Return(PreparedMember* member) {
    returned_ += member->size;
    // Small members go back with the next batch; a large one at once, since the
    // walk may be waiting for its room.
    if (member->size < kFlushSize)
        return;
    bool wake;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        FlushReturnsLocked();
        KeepSpareLocked(std::move(member->buffer));
        wake = preparerWaiting_;
    }
    if (wake)
        changed_.notify_all();
}

void MemberPrefetcher::KeepSpareLocked(MemberBuffer buffer) {
    if (spares_.size() < kMaxSpares && spareBytes_ + buffer.capacity() <= kSpareLimit) {
        spareBytes_ += buffer.capacity();
        spares_.push_back(std::move(buffer));
    }
}
