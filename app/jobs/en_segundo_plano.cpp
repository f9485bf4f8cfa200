/*
 * Runs a job step through the services' waiter, letting OrbalineError pass unchanged and
 * rethrowing any other runtime_error as an OrbalineError with the same message.
 */
#include "app/jobs/en_segundo_plano.h"

#include <stdexcept>

#include "app/core/orbaline_error.h"

namespace app {

void EnSegundoPlano(const ServiciosTrabajo& servicios, const std::function<void()>& paso) {
  servicios.waiter->Run([&] {
    try {
      paso();
    } catch (const OrbalineError&) {
      throw;
    } catch (const std::runtime_error& e) {
      throw OrbalineError(e.what());
    }
  });
}

}  // namespace app
