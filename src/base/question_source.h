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

// The file found, read whole and unscrambled (ReadQuestionFile). The
// player's own file gone since it was found (`tilkana-questions reset`
// between the find and the read) gives the game's own file of that number
// instead, and `found` then names it. Any other fault throws as
// ReadQuestionFile does.
std::string ReadFoundQuestionFile(QuestionFile& found, int file, const std::string& baseDir);

}  // namespace tilkana
