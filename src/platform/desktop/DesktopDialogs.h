// Native dialogs and the clipboard of the desktop. Without a window (off screen, tests) a dialog is not shown
// and answers with its first button; the clipboard then keeps the text in the process.
#pragma once

#include <string>

namespace chalk::platform {

// The 1-based number of the pressed button; one button when `two` is empty.
int ShowDesktopAlert(const std::string& title, const std::string& message, const std::string& one,
                     const std::string& two);
void SetDesktopClipboard(const std::string& text);
std::string GetDesktopClipboard();

}  // namespace chalk::platform
