// Switching the computer off once the work is done, the way the desktop's
// own menu does: `systemctl poweroff`, so services stop cleanly and every
// open file is written first. Never forced; the system may refuse (another
// user logged in, a policy, no systemd), and that refusal is answered.
#pragma once

namespace platform {

// Asks for the shutdown and waits for the answer (an authentication agent
// may ask the reader first). True when the system took the request.
bool PowerOff();

}  // namespace platform
