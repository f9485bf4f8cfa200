// Message windows for console programs: shown through zenity when a display
// is available and zenity is installed; otherwise the caller falls back to
// the console.
#pragma once

#include <optional>
#include <string>

namespace platform {

// An error window with `caption` and `text`. Answers whether it was shown.
bool ShowErrorWindow(const std::string& caption, const std::string& text);

// An information window with `caption` and `text`. Answers whether it was shown.
bool ShowInfoWindow(const std::string& caption, const std::string& text);

// A Yes/No question window: yes -> true, no (or closed) -> false; nothing
// when no window could be shown.
std::optional<bool> AskInWindow(const std::string& caption, const std::string& text);

}  // namespace platform
