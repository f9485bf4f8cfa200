// The conversions the button hands its work to. Each is built in its own
// room; until it is, the program holds TrabajosPendientes, whose every
// conversion ends with a message saying so.
//
// Calls come on the user interface thread from the button's handler; a
// failure is an OrbalineError carrying the whole message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/orbaline_error.h"

namespace app {

inline constexpr char kConversionNoDisponible[] =
    "Esta conversión aún no está disponible en esta versión de ORBALINE.";

// What a DAISY book conversion leaves for the copy loop.
struct ResultadoDaisy {
  std::vector<std::string> lista_copia;  // "source|destination" lines
  std::string titulo;                    // the book's title, for the reading history
  std::vector<std::string> mensajes;     // shown once the copy has ended
  bool cancelado = false;                // the reader chose not to go on: no copy
};

// What moving the text-to-speech results leaves for the copy loop.
struct ResultadoVoz {
  std::vector<std::string> lista_copia;  // "source|destination" lines
  // The converter did not finish: the origin's texts stay whatever the
  // settings say, and `error` is shown once the copy has ended.
  bool conservar_origen = false;
  std::string error;
};

class Trabajos {
 public:
  virtual ~Trabajos() = default;

  // Whole conversions of the origin into the destination.
  virtual void Braille(const std::string& origen, const std::string& destino) = 0;
  virtual void TextoAAnsi(const std::string& origen, const std::string& destino) = 0;
  virtual void CambiarFormatoSonido(const std::string& origen, const std::string& destino) = 0;
  // Text to speech with the voice of `linea`; the converter's watch takes it on.
  virtual void TextoAVoz(const std::string& origen, const std::string& destino, const std::string& linea) = 0;
  // The waiting text-to-speech results, for the copy loop ("Mover").
  virtual ResultadoVoz MoverResultadosVoz(const std::string& destino) = 0;

  // Archives: unpacks those found in the origin (`archivo` is the archive
  // given as origin, or empty); recovers downloaded archives after the work.
  virtual void Descomprimir(const std::string& origen, const std::string& archivo) = 0;
  virtual void RecuperarDescargas() = 0;

  // DAISY books.
  virtual uint64_t TamDeCopiaDaisy(const std::string& origen, const std::string& destino) = 0;
  // The title ("dc:title") of the book in folder `origen`.
  virtual std::string TituloDeLibro(const std::string& origen) = 0;
  virtual void ReducirMP3(const std::string& origen, int calidad) = 0;
  virtual void FusionarNcc(const std::vector<std::string>& nccs, const std::string& salida) = 0;
  virtual ResultadoDaisy ConvertirDaisy(const std::string& ncc, const std::string& origen,
                                        const std::string& destino) = 0;

  // Book groups: the chosen group's name when groups are in use, else empty;
  // whether a title belongs to it.
  virtual std::string GrupoElegido() = 0;
  virtual bool LibroEnGrupo(const std::string& titulo) = 0;
  // The group the reader accepted (its titles); none clears it.
  virtual void ElegirGrupo(const std::vector<std::string>& titulos) { (void)titulos; }
};

// Until the conversions are built: each one chosen fails with
// kConversionNoDisponible. Unpacking fails only when there is an archive to
// unpack; downloads have nothing to recover. It holds the chosen book group.
class TrabajosPendientes : public Trabajos {
 public:
  void Braille(const std::string&, const std::string&) override { Falta(); }
  void TextoAAnsi(const std::string&, const std::string&) override { Falta(); }
  void CambiarFormatoSonido(const std::string&, const std::string&) override { Falta(); }
  void TextoAVoz(const std::string&, const std::string&, const std::string&) override { Falta(); }
  ResultadoVoz MoverResultadosVoz(const std::string&) override { Falta(); }
  void Descomprimir(const std::string& origen, const std::string& archivo) override;
  void RecuperarDescargas() override {}
  uint64_t TamDeCopiaDaisy(const std::string&, const std::string&) override { Falta(); }
  std::string TituloDeLibro(const std::string&) override { Falta(); }
  void ReducirMP3(const std::string&, int) override { Falta(); }
  void FusionarNcc(const std::vector<std::string>&, const std::string&) override { Falta(); }
  ResultadoDaisy ConvertirDaisy(const std::string&, const std::string&, const std::string&) override { Falta(); }
  // Every title quoted, joined by " + "; empty when no group is chosen.
  std::string GrupoElegido() override;
  bool LibroEnGrupo(const std::string& titulo) override;
  void ElegirGrupo(const std::vector<std::string>& titulos) override { grupo_ = titulos; }

 private:
  [[noreturn]] static void Falta() { throw OrbalineError(kConversionNoDisponible); }
  std::vector<std::string> grupo_;
};

}  // namespace app
