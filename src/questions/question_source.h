// SPDX-License-Identifier: MIT
// Which file each level's questions come from: a folder chosen for the
// session, the player's own set, or the game's data.
#pragma once

#include <string>

namespace tilkana {

enum class QuestionOrigin { Session, Player, Game };

struct QuestionFile {
  std::string path;
  QuestionOrigin origin;
};

// "0N.rem", the name of file N (0 to 3) in every question folder.
std::string QuestionFileName(int file);

// The player's own question folder, $XDG_DATA_HOME/tilkana/data/ (with '/'),
// or "" when neither XDG_DATA_HOME nor HOME gives one.
std::string PlayerQuestionFolder();

// File N of sessionDir when one is given (missing files stay missing, so the
// open error names them); else the player's own file when it exists; else
// baseDir's data/.
QuestionFile FindQuestionFile(int file, const std::string& baseDir, const std::string& sessionDir);

}  // namespace tilkana
