#pragma once
// The user's locale as the program uses it: only its decimal separator.

namespace velmora {

// The system locale's decimal separator as one character (see decimalSeparatorOf).
char systemDecimalSeparator();

} // namespace velmora
