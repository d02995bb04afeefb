#include "member_prefetch.h"

#include "paths.h"

#include <algorithm>
#include <system_error>

namespace {

constexpr std::uint32_t kNameBufferSize = 260;
constexpr std::size_t kMaxQueued = 1024; // members queued at once, whatever their size
constexpr std::uint32_t kMinInputSize = 64 * 1024;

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
}

void MemberPrefetcher::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_ && Step(lock)) {
    }
    finished_ = true;
    lock.unlock();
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

    PreparedMemberPtr member;
    if (wanted) {
        const std::size_t size = info.uncompressedSize;
        if (settings_.ownThread)
            changed_.wait(lock, [&] {
                return stopping_ || (queue_.size() < kMaxQueued &&
                                     (held_ == 0 || held_ + size <= settings_.budget));
            });
        if (stopping_)
            return false;
        held_ += size;
        member = PreparedMemberPtr(new PreparedMember, PreparedMemberReturn{this});
        member->index = index;
        member->size = info.uncompressedSize;
    }
    lock.unlock();
    if (member && !Prepare(info, *member))
        member.reset(); // goes the streaming way
    bool more = index + 1 < entryCount_ && GoToNextEntry(archive_.get()) == ArcOk;
    lock.lock();
    if (member)
        queue_.push_back(std::move(member));
    next_ = index + 1;
    passed_ = next_;
    changed_.notify_all();
    return more;
}

bool MemberPrefetcher::Prepare(const EntryInfo& info, PreparedMember& member) {
    if (OpenMember(archive_.get()) != ArcOk)
        return false;
    member.data = std::make_unique_for_overwrite<char[]>(std::max<std::uint32_t>(member.size, 1));
    if (info.method == 0) {
        // Stored: the data are the member's bytes.
        return info.compressedSize == info.uncompressedSize &&
               ReadMemberRaw(archive_.get(), member.data.get(), member.size) == ArcOk &&
               MatchesCrc(member.data.get(), member.size, info.crc);
    }
    if (inputSize_ < info.compressedSize) {
        inputSize_ = std::max(info.compressedSize, kMinInputSize);
        input_ = std::make_unique_for_overwrite<char[]>(inputSize_);
    }
    return ReadMemberRaw(archive_.get(), input_.get(), info.compressedSize) == ArcOk &&
           decoder_.Inflate(info, input_.get(), info.compressedSize, member.data.get());
}

PreparedMemberPtr MemberPrefetcher::Take(std::uint32_t index) {
    std::deque<PreparedMemberPtr> dropped; // given back after the lock is released
    PreparedMemberPtr taken;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!finished_ && passed_ <= index) {
            if (settings_.ownThread)
                changed_.wait(lock);
            else if (!Step(lock))
                finished_ = true;
        }
        while (!queue_.empty() && queue_.front()->index < index) {
            dropped.push_back(std::move(queue_.front()));
            queue_.pop_front();
        }
        if (!queue_.empty() && queue_.front()->index == index) {
            taken = std::move(queue_.front());
            queue_.pop_front();
            ++taken_;
        }
    }
    changed_.notify_all();
    return taken;
}

void MemberPrefetcher::Return(PreparedMember* member) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ -= member->size;
    }
    changed_.notify_all();
}
