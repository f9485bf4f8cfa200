// The conversions the button hands its work to in the program (work.h):
// each built one is overridden here and carried out by its own unit in this
// room; those not built yet keep TrabajosPendientes' message.
#pragma once

#include "app/dispatch/work.h"
#include "app/jobs/servicios.h"

namespace app {

class TrabajosOrbaline : public TrabajosPendientes {
 public:
  explicit TrabajosOrbaline(const ServiciosTrabajo& servicios) : servicios_(servicios) {}

 private:
  const ServiciosTrabajo& servicios_;
};

}  // namespace app
