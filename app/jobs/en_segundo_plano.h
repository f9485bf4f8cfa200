// One step of a job run on a worker while the window keeps answering: the
// services' waiter runs it, and a reader's own failure (runtime_error)
// becomes the program's message (OrbalineError), which the handler shows.
#pragma once

#include <functional>

#include "app/jobs/servicios.h"

namespace app {

void EnSegundoPlano(const ServiciosTrabajo& servicios, const std::function<void()>& paso);

}  // namespace app
