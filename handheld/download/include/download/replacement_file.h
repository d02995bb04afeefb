// A new version of a file, written beside it under a temporary name and put
// in its place only when complete: the old file stays byte for byte as it was
// until Commit succeeds, and a replacement that is dropped (or not committed)
// leaves no temporary file behind.
#pragma once

#include <QString>
#include <cstddef>

class ReplacementFile {
  public:
    ReplacementFile() = default;
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the temporary file in the target's folder, with the old file's
    // permissions when there is one. Returns false and sets `error` (an errno
    // value) when it cannot be created.
    bool Open(const QString& target, int& error);
    bool IsOpen() const { return fd_ >= 0; }

    // Appends the bytes unchanged. Returns false and sets `error` on failure.
    bool Write(const char* data, std::size_t size, int& error);

    // Flushes the bytes to the disk and renames the temporary file over the
    // target. Returns false and sets `error` on failure; the target is then
    // unchanged and the temporary file removed.
    bool Commit(int& error);

    // Removes the temporary file; the target is unchanged.
    void Discard();

    const QString& TemporaryPath() const { return temporary_; }

  private:
    int fd_ = -1;
    QString target_;
    QString temporary_;
};
