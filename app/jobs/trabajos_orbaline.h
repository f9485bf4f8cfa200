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

  void TextoAAnsi(const std::string& origen, const std::string& destino) override;
  void TextoAVoz(const std::string& origen, const std::string& destino, const std::string& linea) override;
  ResultadoVoz MoverResultadosVoz(const std::string& destino) override;
  void Braille(const std::string& origen, const std::string& destino) override;
  void CambiarFormatoSonido(const std::string& origen, const std::string& destino) override;
  void ReducirMP3(const std::string& origen, int calidad) override;
  void Descomprimir(const std::string& origen, const std::string& archivo) override;
  void RecuperarDescargas() override;
  uint64_t TamDeCopiaDaisy(const std::string& origen, const std::string& destino) override;
  std::string TituloDeLibro(const std::string& origen) override;
  void FusionarNcc(const std::vector<std::string>& nccs, const std::string& salida) override;
  ResultadoDaisy ConvertirDaisy(const std::string& ncc, const std::string& origen, const std::string& destino) override;

 private:
  const ServiciosTrabajo& servicios_;
};

}  // namespace app
