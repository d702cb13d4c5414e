/*
 * Shows message boxes and passes clipboard text through SDL when a real video driver runs, and
 * otherwise uses a fixed answer and a string in the process. Each call checks for the window anew.
 * Setting the clipboard fills the local string in both cases, under a mutex that is released
 * before SDL is called.
 */
#include "platform/desktop/DesktopDialogs.h"

#include <mutex>

#include <SDL.h>

namespace chalk::platform {

namespace {
std::mutex g_mutex;
std::string g_clipboard;

bool HasWindow() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string(driver) != "offscreen" && std::string(driver) != "dummy";
}
}  // namespace

int ShowDesktopAlert(const std::string& title, const std::string& message, const std::string& one,
                     const std::string& two) {
  if (!HasWindow()) return 1;
  SDL_MessageBoxButtonData buttons[2] = {};
  int count = 0;
  buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, one.empty() ? "OK" : one.c_str()};
  if (!two.empty()) buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, two.c_str()};
  SDL_MessageBoxData data{
      SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), message.c_str(), count, buttons, nullptr};
  int pressed = 1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return 1;
  // SDL reports -1 when the box is closed without a button; that counts as the second button if
  // there is one, else as the first.
  return pressed < 1 ? (two.empty() ? 1 : 2) : pressed;
}

void SetDesktopClipboard(const std::string& text) {
  {
    std::lock_guard lock(g_mutex);
    g_clipboard = text;
  }
  if (HasWindow()) SDL_SetClipboardText(text.c_str());
}

std::string GetDesktopClipboard() {
  if (HasWindow() && SDL_HasClipboardText()) {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL allocated this text, so it is copied first and then released with SDL's own function.
    SDL_free(text);
    return copy;
  }
  std::lock_guard lock(g_mutex);
  return g_clipboard;
}

}  // namespace chalk::platform
