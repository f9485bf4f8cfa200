#include "app/window/command_mode.h"

#include <exception>
#include <string>
#include <vector>

#include "app/core/orbaline_error.h"
#include "app/dispatch/conversion_list.h"

namespace app {
namespace {

void Report(const CommandModeParts& parts, const std::string& message) {
  parts.errors << message << std::endl;
  parts.dialogs.ShowError(message);
}

// The Ventana starts with the previous destination equal to the destination and with the line set
// to 0.
void RunDaisy(const CreationPlan& plan, const CommandModeParts& parts) {
  Ventana ventana;
  ventana.origen = plan.origin;
  ventana.destino = plan.destination;
  ventana.destino_anterior = plan.destination;
  ventana.lineas = ListaConversiones(plan.converter_present);
  ventana.linea = 0;
  parts.despacho.CB1Click(ventana);
  // The loop stops only when a copy tick clears temporizador_copia. Without this loop, the
  // function would return while the copy was still pending.
  while (ventana.temporizador_copia) {
    parts.sleep(ventana.intervalo_copia);
    parts.despacho.CopiarArchivos(ventana);
  }
}

}  // namespace

int RunCommandMode(const CreationPlan& plan, const CommandModeParts& parts) {
  try {
    // kNormal does neither mode and answers 0.
    if (plan.command.mode == StartMode::kAnsi) {
      parts.trabajos.TextoAAnsi(plan.origin, plan.destination);
    } else if (plan.command.mode == StartMode::kDaisy) {
      RunDaisy(plan, parts);
      // The end of the copy has already listed what was not copied.
      const std::vector<FalloDeCopia>& fallos = parts.despacho.Copia().Fallos();
      if (!fallos.empty()) {
        parts.errors << "No se han copiado estos archivos:" << std::endl;
        for (const FalloDeCopia& f : fallos) parts.errors << f.origen << ": " << f.causa << std::endl;
        return 1;
      }
    }
    return 0;
  } catch (const OrbalineError& e) {
    Report(parts, e.what());
  } catch (const std::exception& e) {
    Report(parts, std::string("Error: ") + e.what());
  }
  return 1;
}

}  // namespace app
