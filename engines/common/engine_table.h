// The operation table shared by every engine module: each slot forwards to
// the EngineCore behind the interface pointer.
#pragma once

#include "engines/engine_interface.h"

namespace engines {

const EngineOperations& EngineOperationTable();

}  // namespace engines
