#include "extraction.h"

void RunExtraction(ExtractionProgress& progress) {
    progress.SetRange(0);
    progress.SetPosition(0);
    progress.Pause();
    progress.Complete();
}

ArchiveResult ExtractCurrentEntry(ArchiveReader*, const std::string&) { return ArcBadParameter; }
