// The standard ids: OK and Cancel controls of dialogs, and the answers of
// message boxes.
#pragma once

namespace kurvelon {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
// The answers of a Save / Discard / Cancel box (Cancel answers IDCANCEL).
inline constexpr int IDSAVE = 12;
inline constexpr int IDDISCARD = 13;

}  // namespace kurvelon
