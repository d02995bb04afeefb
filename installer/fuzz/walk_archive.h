// Walks an open archive the way the extraction does: every entry's record, name,
// extra field and comment, then every member's data read to its end and closed.
#pragma once

#include "archive_reader.h"

void WalkArchive(ArchiveReader* archive);
