#pragma once
// Temporary files that saves cut short (a crash, a power loss, a kill) left behind.

#include <chrono>
#include <filesystem>

namespace proviantor {

// A save takes far less; a temporary file this old beside a shared target is nobody's save.
inline constexpr std::chrono::minutes CUT_OFF_SAVE_AGE{10};

// Removes the temporary files of cut-off saves: every one in STATE_DIR, where only the program
// that holds the data folder's lock writes (the state file's, the printed lists', the shortcut
// files'), and, when STATE_FILE is a link, those of its target beside that target (in a folder
// that others may write to as well, such as a synchronised one) once they are CUT_OFF_SAVE_AGE
// old. Only regular files of this user are removed, never links. Call it holding the lock.
void remove_cut_off_saves();

}  // namespace proviantor
