// The standard ids: OK and Cancel controls of dialogs, and the answers of
// message boxes.
#pragma once

namespace kurvelon {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

}  // namespace kurvelon
