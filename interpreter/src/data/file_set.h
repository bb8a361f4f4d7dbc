#pragma once
// Replaces several files of one folder as one set, so that a crash at any
// moment leaves, once RecoverFileSet has run in that folder, either every
// file as it was or every file new; never some old and some new. The files
// keep their names and formats: a reader that knows nothing of this sees
// whole files.
//
//   1. each new content is written beside its file as ".NAME.new", flushed;
//   2. the marker ".fileset.commit" naming the files is written, flushed:
//      from here the new set counts;
//   3. each ".NAME.new" is renamed over NAME;
//   4. the marker is removed.
//
// RecoverFileSet, with a marker, finishes step 3 for the files it names and
// removes it; without one, it removes staged files of a set that was never
// committed. Only one set save runs at a time in a process; the data folder
// of a control belongs to one process.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lomdrak {

struct FileSetMember {
    std::filesystem::path target;
    // Writes the new content to the path it is given (atomically); false on
    // failure.
    std::function<bool(const std::filesystem::path& staged)> write;
};

// False when the set could not be put in place: before the marker the old
// files stay; after it the next RecoverFileSet completes the new set.
// Every member must lie in the same folder.
bool ReplaceFileSet(const std::vector<FileSetMember>& members);

// Completes or discards what an interrupted ReplaceFileSet left in folder.
void RecoverFileSet(const std::filesystem::path& folder);

// Test seam: called with the number of each step done (1 per staged file,
// then the marker, then 1 per renamed file), so that a test can end the
// process there as a crash would.
void SetFileSetStepObserver(void (*observer)(int step));

}  // namespace lomdrak
