#pragma once
// Why a file could not be read as a plan, in the words shown after the line break of a message.

#include "model/state_file.h"

#include <QString>

namespace proviantor {

QString read_problem_text(const StateProblem& problem);

// Why the data folder `folder` is not used, and how to mend it, as the message says it.
QString folder_problem_text(FolderProblem problem, const std::filesystem::path& folder);

}  // namespace proviantor
