/*
 * Prepares a text-to-speech job from an origin folder or a single file, up to the point where the
 * converter starts. PrepararTextoAMp3 drives every step in a fixed order. First it turns books and
 * UTF-8 texts into Windows-1252 texts. It then collects the ".txt" list, refuses repeated names,
 * and passes typed texts through RedTamTxtAnsi. Next it asks about order, pronunciation exceptions
 * and heading marks. Any cancelled question returns a job with only cancelado set. Runtime errors
 * raised by the text readers reach the caller as OrbalineError through ComoErrorOrbaline, and the
 * final list is also written to listatxt.txt in the temp folder.
 */
#include "app/jobs/texto_a_mp3.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <strings.h>

#include "app/dispatch/conversion_list.h"
#include "app/dispatch/ventana.h"
#include "app/files/lista_archivos.h"
#include "app/jobs/daisy3_texto.h"
#include "app/jobs/texto_a_ansi.h"
#include "audio/excep_pro.h"
#include "audio/progress_tone.h"
#include "audio/voice_settings.h"
#include "daisy/book_names.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/file_rename.h"
#include "platform/ini_file.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/volumes.h"
#include "text/ansi/utf8_a_ansi.h"
#include "text/books/epub_a_ansi.h"
#include "text/container_kind.h"
#include "text/file_kind.h"
#include "text/reduce/lineas.h"
#include "text/reduce/red_tam_txt_ansi.h"
#include "text/reduce/titulares.h"

namespace app {
namespace {

// Orders names ignoring letter case; only when two names are equal in that comparison does a byte
// comparison break the tie. For example, "A.txt" sorts before "a.txt", so the order never depends
// on the input order.
bool MenorSinMayusculas(const std::string& a, const std::string& b) {
  const int c = strcasecmp(a.c_str(), b.c_str());
  return c != 0 ? c < 0 : a < b;
}

// For example, ".../cap 1.txt" gives "cap 1".
std::string BaseSinExtension(const std::string& ruta) {
  return platform::StripExtension(platform::FileNameOf(ruta));
}

// Runs a text step that raises plain runtime errors ("Imposible abrir ...")
// so that they reach the reader as the program's own failures.
template <typename F>
auto ComoErrorOrbaline(F&& paso) -> decltype(paso()) {
  // An OrbalineError is rethrown as it is, while any other runtime_error keeps only its message
  // text; exceptions of other types pass through untouched.
  try {
    return paso();
  } catch (const OrbalineError&) {
    throw;
  } catch (const std::runtime_error& e) {
    throw OrbalineError(e.what());
  }
}

// Always uses the warning icon with Yes/No/Cancel; por_defecto is passed as the dialog's
// preselected answer.
Answer Preguntar(const ServiciosTrabajo& s, const std::string& texto, Answer por_defecto) {
  return s.dialogs->Ask({"ORBALINE", texto, Buttons::kYesNoCancel, Icon::kWarning, por_defecto});
}

// The title of the EPUB book a text was made from (the book beside it with
// the text's base name), or empty.
std::string TituloDelLibro(const std::string& txt) {
  const std::string carpeta = platform::DirectoryOf(txt);
  const std::string base = BaseSinExtension(txt);
  for (const std::string& nombre : platform::ListMatching(carpeta, "*")) {
    const std::string ruta = platform::JoinPath(carpeta, nombre);
    // The stem comparison is case-sensitive; the text itself and anything TipoDeContenedor does
    // not report as "epub" are skipped.
    if (platform::StripExtension(nombre) != base || ruta == txt || text::TipoDeContenedor(ruta) != "epub") continue;
    std::string bytes;
    // The first EPUB that reads without error gives the title; an unreadable one is passed over
    // and the search goes on.
    if (platform::ReadWholeFile(ruta, bytes) == 0) return text::books::TituloEpub(bytes);
  }
  return {};
}

// A folder name cut, at a letter's start, to what every file system takes.
std::string NombreCabe(std::string nombre) {
  // The limit counts bytes, not letters.
  constexpr size_t kMaxNombre = 200;
  if (nombre.size() <= kMaxNombre) return nombre;
  size_t fin = kMaxNombre;
  while (fin > 0 && (static_cast<unsigned char>(nombre[fin]) & 0xC0) == 0x80) --fin;
  nombre.resize(fin);
  while (!nombre.empty() && nombre.back() == ' ') nombre.pop_back();
  return nombre;
}

// Callers check cancelado before reading any other field; the rest stay empty.
TrabajoVoz Cancelado() {
  TrabajoVoz trabajo;
  trabajo.cancelado = true;
  return trabajo;
}

SearchServices Busqueda(const ServiciosTrabajo& s) {
  return SearchServices{*s.cues, s.ajustes->SonBuscarArchivos, *s.waiter};
}

// A Linux text in UTF-8 would be spoken as garbage: it becomes the
// Windows-1252 text the rest of the job expects, in place.
void TextosUtf8AAnsi(const std::vector<std::string>& textos) {
  for (const std::string& ruta : textos) {
    // Only files whose extension is exactly four bytes and equals ".txt" in any letter case are
    // considered.
    if (platform::ExtensionOf(ruta).size() != 4 || strcasecmp(platform::ExtensionOf(ruta).c_str(), ".txt") != 0)
      continue;
    std::string contenido;
    // A file that cannot be read is skipped without a message.
    if (platform::ReadWholeFile(ruta, contenido) != 0) continue;
    // A file that is not valid UTF-8, or for which EsUtf8Multibyte is false, is left unchanged.
    if (!platform::IsValidUtf8(contenido) || !text::EsUtf8Multibyte(contenido)) continue;
    if (platform::ReplaceFile(ruta, text::ansi::Utf8AAnsi(contenido)) != 0)
      throw OrbalineError("Imposible abrir [" + ruta + "] para escritura");
  }
}

bool NecesitaAnsi(const std::vector<std::string>& archivos) {
  static const char* const kTipos[] = {"pdf", "htm", "bra", "asc", "rtf", "doc"};
  return std::any_of(archivos.begin(), archivos.end(), [](const std::string& ruta) {
    const std::string tipo = text::TipoDeArchivo(ruta);
    if (tipo == "bin") return !text::TipoDeContenedor(ruta).empty();  // an EPUB, DOCX or ODT book
    return std::find(std::begin(kTipos), std::end(kTipos), tipo) != std::end(kTipos);
  });
}

void RefusarNombresRepetidos(const std::vector<std::string>& textos) {
  std::map<std::string, std::string> vistos;
  for (const std::string& ruta : textos) {
    const std::string nombre = platform::FileNameOf(ruta);
    // Names are keyed in lower case, so "Cap.txt" and "cap.TXT" in different subfolders collide;
    // the error names the second one found.
    if (!vistos.emplace(platform::LowerAnsi(nombre), nombre).second) throw OrbalineError(MismoNombreEnOrigen(nombre));
  }
}

// The heading marks, over the job's texts: a file whose marked text is
// larger takes it; the button shows the percentage, each file a tone.
void MarcarTitularesEnLista(const ServiciosTrabajo& s, const std::vector<std::string>& textos) {
  audio::ProgressTone tono;
  int mostrado = -1, marcados = 0;
  const int n = static_cast<int>(textos.size());
  for (int i = 0; i < n; ++i) {
    // With n = 3 this gives 33, 66 and 100; the caption is only rewritten when the value rises.
    const int porcentaje = (i + 1) * 100 / n;
    if (porcentaje > mostrado && s.caption_boton) s.caption_boton(std::to_string(porcentaje) + "%");
    mostrado = std::max(mostrado, porcentaje);
    const std::string& ruta = textos[static_cast<size_t>(i)];
    const std::string fuente = ComoErrorOrbaline([&] { return text::LeerParaReducir(ruta); });
    const std::string marcado = text::TextoConTitularesMarcados(fuente);
    // A file is rewritten only when marking made it larger; otherwise it counts as not marked.
    if (marcado.size() > fuente.size()) {
      if (platform::ReplaceFile(ruta, marcado) != 0) throw OrbalineError("Imposible abrir [" + ruta + "] para escritura");
      ++marcados;
    }
    s.cues->Tone(audio::CueKind::kProgress, s.ajustes->SonDef, tono.Next());
  }
  // Restores the button's usual caption once the pass ends.
  if (s.caption_boton) s.caption_boton(kCaptionConvertir);
  // A box reports the count when any file stayed unmarked; when all were marked, only the
  // affirmative cue sounds.
  if (marcados < n) {
    s.dialogs->Inform("Se marcaron titulares en " + std::to_string(marcados) + " archivos ANSI de los " +
                      std::to_string(n) + " existentes en Origen.");
  } else {
    s.cues->Affirmative();
  }
}

std::string VoxDeAjustes(const ServiciosTrabajo& s) {
  // The VOX key of the kDetallesDeCopia section, or empty when absent.
  const platform::IniFile ini(s.ruta_ajustes);
  return ini.ReadString(kDetallesDeCopia, "VOX", "");
}

}  // namespace

std::string MismoNombreEnOrigen(const std::string& nombre) {
  return "Error: hay dos archivos de texto con el mismo nombre en Origen: [" + nombre + "]";
}

std::string PreguntaOrden(const std::vector<std::string>& ordenada) {
  std::string texto = "La lista no está ordenada. Ordenada quedaría así:\r\n";
  for (size_t i = 0; i < ordenada.size(); ++i) {
    const std::string nombre = (i == 0 ? "" : " ") + BaseSinExtension(ordenada[i]);
    // Stops at the first name that would push the text past 250 bytes, so later names are left out
    // even if they are shorter.
    if (texto.size() + nombre.size() > 250) break;
    texto += nombre;
  }
  return texto + "\r\nEl orden de algunos volúmenes de una misma obra podría resultar invertido.\r¿Utilizar la lista "
                 "ordenada?";
}

std::string SinBlancoAntesDePunto(const std::string& nombre) {
  std::string out;
  for (char c : nombre) {
    // Every period removes all the blanks right before it, wherever it stands: "a .b .txt" becomes
    // "a.b.txt".
    if (c == '.')
      while (!out.empty() && out.back() == ' ') out.pop_back();
    out += c;
  }
  return out;
}

audio::ClavesIni ClavesParaLinea(const ServiciosTrabajo& s, const std::string& linea) {
  // When the job services carry no language list, an empty string stands in its place.
  const audio::DatosIniVoran datos{s.ajustes->Vox,
                                   VoxDeAjustes(s),
                                   s.layout.tmp3_temp,
                                   linea,
                                   s.idiomas ? *s.idiomas : std::string(),
                                   s.ajustes->CalidadVocesSonavel,
                                   s.layout.lame_enc};
  const std::string vox = audio::BibliotecaVox(datos);
  if (vox.empty()) throw OrbalineError(audio::kNoEncuentroVox);
  // Without voice settings, a default-constructed AjustesVoz is used.
  return audio::ClavesIniVoran(s.voz ? *s.voz : audio::AjustesVoz{}, datos, vox);
}

TrabajoVoz PrepararTextoAMp3(const ServiciosTrabajo& s, Trabajos& trabajos, const std::string& origen,
                             const std::string& destino, const std::string& linea) {
  TrabajoVoz trabajo;
  // When the origin is a file, its folder becomes the working folder for every later step.
  const bool un_archivo = platform::IsFile(origen);
  const std::string carpeta = un_archivo ? platform::DirectoryOf(origen) : origen;
  const SearchServices busqueda = Busqueda(s);

  // Books in other formats become texts first.
  if (!un_archivo) TextoDeLibroDaisy3(carpeta);
  std::vector<std::string> archivos =
      un_archivo ? std::vector<std::string>{origen} : ListaArchivos(busqueda, carpeta + "/*.*", 0);
  if (archivos.empty()) {
    trabajos.RecuperarDescargas();  // an empty origin may be refilled from the downloads
    throw OrbalineError(kOrigenSinArchivos);
  }
  TextosUtf8AAnsi(archivos);
  // The ANSI conversion runs only when some file needs it and the folder's drive type is at or
  // below platform::kDriveFixed.
  if (NecesitaAnsi(archivos) && platform::DriveTypeOf(platform::MakeAbsolute(carpeta)) <= platform::kDriveFixed)
    TextoAANSI(s, trabajos, carpeta, destino, {.braille = true, .cierre = false});

  std::vector<std::string> textos;
  if (un_archivo) {
    // A single origin contributes the file beside it with the ".txt" extension, which may be the
    // origin itself or what the ANSI conversion produced.
    const std::string txt = platform::ChangeExtension(origen, ".txt");
    if (platform::IsFile(txt)) textos.push_back(txt);
  } else {
    textos = ListaArchivos(busqueda, carpeta + "/*.txt", 0);
  }
  if (textos.empty()) throw OrbalineError(kOrigenSinTextos);
  RefusarNombresRepetidos(textos);
  for (const std::string& ruta : textos) {
    // Only texts for which TipoDeArchivo gives a kind pass through RedTamTxtAnsi.
    if (!text::TipoDeArchivo(ruta).empty()) ComoErrorOrbaline([&] { return text::RedTamTxtAnsi(ruta); });
  }

  std::vector<std::string> ordenada = textos;
  std::stable_sort(ordenada.begin(), ordenada.end(), MenorSinMayusculas);
  // The question is asked only when the sorted list differs; Yes is preselected, and No keeps the
  // order as found.
  if (ordenada != textos) {
    const Answer a = Preguntar(s, PreguntaOrden(ordenada), Answer::kYes);
    if (a == Answer::kCancel) return Cancelado();
    if (a == Answer::kYes) textos = ordenada;
  }

  // A UsarExcepPro of 1 always applies the exceptions and 0 asks; any other value skips them.
  bool excepciones = s.ajustes->UsarExcepPro == 1;
  if (s.ajustes->UsarExcepPro == 0) {
    const Answer a = Preguntar(
        s, "¿Utilizar excepciones de pronunciación? (La preparación de archivos puede invertir mucho tiempo)",
        Answer::kNo);
    if (a == Answer::kCancel) return Cancelado();
    excepciones = a == Answer::kYes;
  }
  if (excepciones) {
    ComoErrorOrbaline([&] {
      return audio::ExcepPro(textos, platform::JoinPath(s.layout.folder, "accesori/ExcepPro.txt"), s.layout.temp);
    });
  }
  if (textos.empty()) throw OrbalineError(kNadaConvertible);

  // A book with a title of its own is named by it, as a DAISY book is.
  const std::string titulo_libro = TituloDelLibro(textos.front());
  // The subfolder takes the DAISY-style folder name for the title, cut by NombreCabe.
  if (!titulo_libro.empty()) trabajo.subcarpeta = NombreCabe(daisy::NombreDeCarpeta(titulo_libro));

  for (std::string& ruta : textos) {
    const std::string copia = platform::JoinPath(s.layout.temp, platform::FileNameOf(ruta));
    // A file of the same name in the temp folder takes the text's place from here on.
    if (platform::IsFile(copia)) ruta = copia;
    const std::string nombre = platform::FileNameOf(ruta);
    const std::string limpio = SinBlancoAntesDePunto(nombre);
    if (limpio != nombre) {
      const std::string nueva = platform::DirectoryOf(ruta) + limpio;
      // If the rename fails, the path keeps its old name.
      if (platform::RenameNew(ruta, nueva) == 0) ruta = nueva;
    }
  }
  // Computed after the renames, so the title uses the first text's final name.
  trabajo.titulo = titulo_libro.empty() ? BaseSinExtension(textos.front()) : daisy::TituloCorto(titulo_libro);

  std::string lista;
  for (const std::string& ruta : textos) lista += ruta + "\n";
  // One path per line, in the chosen order.
  if (platform::ReplaceFile(platform::JoinPath(s.layout.temp, "listatxt.txt"), lista) != 0)
    throw OrbalineError("Imposible abrir [" + platform::JoinPath(s.layout.temp, "listatxt.txt") + "] para escritura");

  // The system's own voices need no converter settings.
  if (EsLineaDelConversor(linea)) trabajo.claves = ClavesParaLinea(s, linea);

  // A single text without headings is enough to skip the heading question.
  const bool con_titulares = std::all_of(textos.begin(), textos.end(), [](const std::string& ruta) {
    return ComoErrorOrbaline([&] { return text::HayTitulares(ruta); });
  });
  if (con_titulares) {
    const Answer a = Preguntar(s, "¿Marcar titulares?", Answer::kNo);
    if (a == Answer::kCancel) return Cancelado();
    if (a == Answer::kYes) MarcarTitularesEnLista(s, textos);
    // The splitting keys are set only when every text reports exactly 1, whether it was marked now
    // or before.
    const bool marcados = std::all_of(textos.begin(), textos.end(), [](const std::string& ruta) {
      return ComoErrorOrbaline([&] { return text::TitularesMarcados(ruta); }) == 1;
    });
    if (marcados) {
      audio::PonerClave(trabajo.claves, "Frammenti", "128");
      audio::PonerClave(trabajo.claves, "RigaFrammenta", text::kMarcaTitular);
    }
  }
  trabajo.textos = std::move(textos);
  return trabajo;
}

}  // namespace app
