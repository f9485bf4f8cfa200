// The library's own notification handler: it turns what the synthesizer
// reports into the client's callback messages and the instance's state. It
// runs on the client's thread, inside the calls that wait or poll.
#pragma once

#include "speech/synth/notification.h"

namespace vox {

// `instanceData` is the VoxInstance. Answers 1 when the notification is
// done with; any other answer of the client's callback is passed on, so the
// notification is offered again later.
int DeliverToClient(void* instanceData, const Notification& notification);

}  // namespace vox
