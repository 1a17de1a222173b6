// SPDX-License-Identifier: MIT
// The application title, shown by the task bar and as the error box's caption.
#pragma once

namespace tilkana {

inline constexpr const char* kApplicationTitle = "Tilkana";

}  // namespace tilkana
