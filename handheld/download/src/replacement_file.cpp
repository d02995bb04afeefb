/*
 * Writes a new version of a file under a temporary name in the same folder, then replaces the
 * target only by a rename once every byte is flushed, so the target holds either its old content
 * or all of the new. The order of calls is Open, any number of Writes, then Commit once. Discard
 * closes the descriptor and deletes any temporary still present, and the destructor runs it. Every
 * failure reports an errno value through the error out-parameter.
 */
#include "download/replacement_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tries this many temporary names before giving up.
constexpr int kNameAttempts = 100;

// Converts to the local 8-bit file name encoding that the POSIX calls expect.
QByteArray NativePath(const QString& path) {
    return QFile::encodeName(path);
}

// Builds the temporary's name. Target "/d/Standings.dat", process 4321 and counter 0 give
// "/d/.Standings.dat.4321-0.part". The process id separates processes and the atomic counter
// separates calls within one process. Using the target's folder keeps the later rename on one
// filesystem.
QString TemporaryName(const QString& target) {
    static std::atomic<unsigned> counter{0};
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.%1.%2-%3.part")
                                     .arg(info.fileName())
                                     .arg(::getpid())
                                     .arg(counter.fetch_add(1));
}

// Makes the renamed file's directory entry durable; a failure here does not
// undo the replacement, so it is not reported.
void SyncFolder(const QString& file) {
    // The folder is opened read-only only to get a descriptor that fsync can flush.
    const int dir =
        ::open(NativePath(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

ReplacementFile::~ReplacementFile() {
    Discard();
}

// A later Open first discards any temporary from an earlier one. O_EXCL fails on a name that
// already exists, and the loop then tries the next counter value. O_NOFOLLOW refuses a symbolic
// link at that name.
bool ReplacementFile::Open(const QString& target, int& error) {
    Discard();
    target_ = target;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString name = TemporaryName(target);
        // 0666 before the umask, as any new file of the user's.
        const int fd = ::open(NativePath(name).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            error = errno;
            return false;
        }
        fd_ = fd;
        temporary_ = name;
        // If the target already exists, the temporary takes its permission bits so the replacement
        // keeps the old mode. If there is no target, the mode from the umask stays.
        struct stat old {};
        if (::stat(NativePath(target).constData(), &old) == 0)
            ::fchmod(fd_, old.st_mode & 07777);
        return true;
    }
    // Reached only after all kNameAttempts names already existed.
    error = EEXIST;
    return false;
}

// write may store fewer bytes than asked, so the loop moves on by the amount written. It retries
// when a signal interrupts the call and stops at the first real error.
bool ReplacementFile::Write(const char* data, std::size_t size, int& error) {
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Without a successful Open, or after a Commit that succeeded, fd_ is -1 and the result is EBADF.
// The steps are fsync, close and rename, so the name only points at data that is on disk. Each
// failure removes the temporary and leaves the target as it was.
bool ReplacementFile::Commit(int& error) {
    if (fd_ < 0) {
        error = EBADF;
        return false;
    }
    if (::fsync(fd_) != 0) {
        error = errno;
        Discard();
        return false;
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        error = errno;
        Discard();
        return false;
    }
    if (::rename(NativePath(temporary_).constData(), NativePath(target_).constData()) != 0) {
        error = errno;
        Discard();
        return false;
    }
    // After the rename the temporary's name no longer exists. Clearing it keeps a later Discard
    // from unlinking a file that has since taken that name.
    temporary_.clear();
    SyncFolder(target_);
    return true;
}

// Safe to call more than once: each part is skipped once its field has been reset.
void ReplacementFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(NativePath(temporary_).constData());
        temporary_.clear();
    }
}
