/*
 * Builds the copy list that takes a DAISY book's sound files into a destination folder, as
 * "source|target" lines. LeerHtml reads the NCC and its SMIL files, and turns a WAV-only book into
 * MP3 files beside the WAVs through a lame batch. It asks before clearing numbered files already
 * in the destination. It names each track by number or by its own name, prefers a reduced copy
 * from the work folder, and adds foreign sound files after the book's. When names are kept, the
 * copied SMIL files are finally pointed at the new MP3s and the replaced WAVs are removed.
 * TamDeCopiaDaisy and OrigenWavNoEscribible let callers check size and writability beforehand.
 */
#include "app/jobs/daisy_mp3.h"

#include <algorithm>
#include <unordered_set>

#include "app/core/orbaline_error.h"
#include "app/jobs/daisy_pistas.h"
#include "app/jobs/lote_lame.h"
#include "audio/renumerar_mp3.h"
#include "daisy/book_folder.h"
#include "daisy/book_names.h"
#include "daisy/daisy_error.h"
#include "daisy/lines.h"
#include "daisy/references.h"
#include "daisy/title.h"
#include "platform/atomic_file.h"
#include "platform/attributes.h"
#include "platform/file_copy.h"
#include "platform/file_rename.h"
#include "platform/file_tree.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/read_at.h"

namespace app {
namespace {

// A dot inside a folder name does not count: "a.b/c" gives "", while "x/cap.mp3" gives ".mp3".
std::string Extension(const std::string& name) {
  const size_t dot = name.rfind('.');
  const size_t slash = name.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return name.substr(dot);
}

std::string WithExtension(const std::string& name, const std::string& extension) {
  return name.substr(0, name.size() - Extension(name).size()) + extension;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool IsFolder(const std::string& path) {
  const uint32_t attributes = platform::GetAttributes(path);
  return attributes != platform::kInvalidAttributes && (attributes & platform::kAttrDirectory) != 0;
}

// Only n == 1 takes the singular, so zero names read in the plural.
std::string Plural(size_t n, const char* one, const char* several) { return n == 1 ? one : several; }

std::string Lines(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\r\n";
  return text;
}

// The foreign files of the folder of the copy list's first source: sound
// files no SMIL file plays, each as a copy line into the first target's
// folder, under its own name.
std::vector<std::string> ArchivosAjenos(const std::vector<std::string>& audio, const std::string& primera_origen,
                                        const std::string& primera_destino, std::vector<std::string>& lineas) {
  // The mask comes from the first source's extension, is overridden by "*.wav" when the folder has
  // any WAV, and then by "*.mpg" when it has any MPG. So MPG wins when both are present.
  const std::string carpeta = FolderOf(primera_origen);
  std::string patron = "*" + Extension(primera_origen);
  if (!platform::ListMatching(carpeta, "*.wav").empty()) patron = "*.wav";
  if (!platform::ListMatching(carpeta, "*.mpg").empty()) patron = "*.mpg";
  std::unordered_set<std::string> listed;
  for (const std::string& name : audio) listed.insert(daisy::AsciiLower(BaseName(name)));
  auto in_list = [&](const std::string& name) { return listed.count(daisy::AsciiLower(name)) != 0; };

  std::vector<std::string> ajenos;
  for (const std::string& f : platform::ListMatching(carpeta, patron)) {
    const std::string ext = daisy::AsciiLower(Extension(f));
    bool ajeno = false;
    // A file also counts as played when its MP3/MPG twin is listed, which covers tracks converted
    // or renamed between those extensions. Files of any other extension are never foreign.
    if (ext == ".mp3") ajeno = !in_list(f) && !in_list(WithExtension(f, ".mpg"));
    if (ext == ".wav" || ext == ".mpg") ajeno = !in_list(f) && !in_list(WithExtension(f, ".mp3"));
    if (!ajeno) continue;
    ajenos.push_back(f);
    // Lines are appended straight into the caller's list, so they follow every numbered track.
    lineas.push_back(carpeta + f + "|" + FolderOf(primera_destino) + f);
  }
  return ajenos;
}

// Whether a new file can be made in `folder` (and removed again): a
// read-only mount, a CD or a folder without write permission refuse it.
bool SePuedeEscribir(const std::string& folder) {
  // Writing and removing an empty probe file is the test, so permissions, read-only mounts and
  // unwritable media all answer false the same way.
  const std::string probe = platform::JoinPath(folder, ".orbaline-escritura.tmp");
  if (platform::ReplaceFile(probe, "") != 0) return false;
  platform::RemoveFileIfPresent(probe);
  return true;
}

// A kept SMIL file of the destination whose WAV references now have an MP3
// beside them in the origin: each such reference reads ".mp3". Only
// references whose MP3 exists and is not empty change; answers the
// origin's WAV files they named. The SMIL is replaced atomically, then put
// over the origin's.
std::vector<std::string> ReescribirSmil(const std::string& smil_destino, const std::string& smil_origen,
                                        daisy::BookFolder& libro) {
  // An unreadable SMIL answers no WAVs, so the caller deletes nothing.
  std::string bytes;
  if (platform::ReadWholeFile(smil_destino, bytes) != 0) return {};
  std::vector<std::string> wavs;
  std::string out;
  size_t start = 0;
  bool changed = false;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    // Each piece keeps its own newline, so the rewritten file keeps the original line endings byte
    // for byte.
    end = end == std::string::npos ? bytes.size() : end + 1;
    std::string line = bytes.substr(start, end - start);
    start = end;
    // Only the first ".wav" on a line, in any letter case, is looked at. The value is the quoted
    // text around it, e.g. src="a/b.WAV" gives a/b.WAV, which becomes a/b.mp3.
    const size_t at = daisy::AsciiLower(line).find(".wav");
    if (at != std::string::npos) {
      const size_t open = line.rfind('"', at);
      const size_t close = line.find('"', at);
      if (open != std::string::npos && close != std::string::npos) {
        const std::string value = line.substr(open + 1, close - open - 1);
        const std::string mp3 = WithExtension(value, ".mp3");
        const std::string wav = libro.Resolve(value);
        const std::string mp3_path = libro.Resolve(mp3);
        if (daisy::AsciiLower(Extension(value)) == ".wav" && !mp3_path.empty() &&
            platform::RegularFileSize(mp3_path).value_or(0) > 0) {
          line.replace(open + 1, value.size(), mp3);
          if (!wav.empty()) wavs.push_back(wav);
          changed = true;
        }
      }
    }
    out += line;
  }
  if (!changed) return {};
  // When either write fails, no WAV is answered, so no origin WAV is deleted even if the
  // destination copy was already changed.
  if (platform::ReplaceFile(smil_destino, out) != 0 || platform::ReplaceFile(smil_origen, out) != 0) return {};
  return wavs;
}

}  // namespace

uint64_t TamDeCopiaDaisy(const std::string& origen, bool reducir, int calidad) {
  const std::string carpeta = IsFolder(origen) ? origen : FolderOf(origen);
  uint64_t total = 0;
  for (const std::string& name : platform::ListMatching(carpeta, "*.mp?")) {
    const uint64_t size = platform::RegularFileSize(platform::JoinPath(carpeta, name)).value_or(0);
    // A reduced copy is estimated at a sixth of the file when calidad is 0, else a third. A 12 MB
    // MP3 counts 2 MB or 4 MB.
    total += reducir ? size / (calidad == 0 ? 6 : 3) : size;
  }
  return total;
}

bool OrigenWavNoEscribible(const std::string& origen) {
  const std::string carpeta = IsFolder(origen) ? origen : FolderOf(origen);
  // True only when the folder has WAV files to convert and the write probe fails; a folder with no
  // WAVs never reports unwritable.
  return !carpeta.empty() && !platform::ListMatching(carpeta, "*.wav").empty() && !SePuedeEscribir(carpeta);
}

std::string MensajeArchivosAjenos(const std::vector<std::string>& nombres) {
  const size_t n = nombres.size();
  return Plural(n, "El", "Los") + " siguiente" + Plural(n, "", "s") + " archivo" + Plural(n, "", "s") + " no forma" +
         Plural(n, "", "n") + " parte del libro DAISY. Se respetó su nombre original, se copi" +
         Plural(n, "ó", "aron") + " despuéss que los demás y el orden de reproducción puede no ser correcto.\r\n" +
         Lines(nombres);
}

std::string MensajeArchivosAusentes(const std::vector<std::string>& nombres) {
  const size_t n = nombres.size();
  return Plural(n, "El", "Los") + " siguiente" + Plural(n, "", "s") + " archivo" + Plural(n, "", "s") +
         ", que forma" + Plural(n, "", "n") + " parte del libro DAISY, no existe" + Plural(n, "", "n") + ".\r\n" +
         Lines(nombres);
}

ResultadoDaisy LeerHtml(const ServiciosTrabajo& servicios, const OpcionesDaisyMp3& opciones, const std::string& ncc,
                        const std::string& origen_dado, const std::string& destino) {
  const Ajustes& ajustes = *servicios.ajustes;
  // With clip cutting on, and names not kept, the whole job goes to the track exporter instead.
  if (ajustes.CortarClipsDaisy && !opciones.conservar_nombres) return ExportarPistasDaisy(servicios, ncc, origen_dado, destino);
  const std::string origen = (IsFolder(origen_dado) ? origen_dado : FolderOf(origen_dado));
  daisy::BookFolder libro(origen);
  auto caption = [&](const std::string& text) {
    if (servicios.caption_boton) servicios.caption_boton(text);
  };

  ResultadoDaisy resultado;
  daisy::BookReading lectura;
  try {
    lectura = daisy::LeerHtml(ncc, libro, libro, caption);
    resultado.titulo = daisy::TituloDeObra(origen);
  } catch (const daisy::DaisyError& e) {
    // A DaisyError is fatal only when no SMIL was read. Otherwise the title stays as
    // ResultadoDaisy left it.
    if (lectura.smil.empty()) throw OrbalineError(e.what());
    // A book without a title still converts, under the unknown title.
  }

  const std::string subcarpeta = ajustes.SubcarpetaEnDestino ? daisy::NombreDeCarpeta(resultado.titulo) : "";
  // Collapsing separators lets an empty subfolder name still give one trailing "/", which every
  // target below is appended to.
  const std::string carpeta_destino = platform::CollapseSeparators(destino + "/" + subcarpeta + "/");
  if (ajustes.SubcarpetaEnDestino && platform::MakeFolderPath(carpeta_destino) != 0)
    throw OrbalineError("Error: no he podido crear la carpeta [" + carpeta_destino + "]");

  std::vector<std::string> no_copiados;
  auto copiar = [&](const std::string& from, const std::string& to) {
    // An empty source, from a name that did not resolve, is recorded as not copied just like a
    // failed copy.
    if (from.empty() || platform::CopyFileReplacing(from, to) != 0) no_copiados.push_back(BaseName(to));
  };
  if (opciones.conservar_nombres) {
    for (const std::string& smil : lectura.smil) {
      const std::string path = libro.Resolve(smil);
      if (!path.empty()) copiar(path, carpeta_destino + BaseName(path));
    }
  }

  // A book of WAV files only: each becomes an MP3 beside it first. One that
  // lame could not convert is copied as it is.
  const size_t wavs = std::count_if(lectura.audio.begin(), lectura.audio.end(), [](const std::string& name) {
    return daisy::AsciiLower(Extension(name)) == ".wav";
  });
  // Books mixing WAV with other audio are not converted; only an all-WAV, non-empty list is.
  const bool libro_wav = !lectura.audio.empty() && wavs == lectura.audio.size();
  if (libro_wav) {
    if (OrigenWavNoEscribible(origen)) throw OrbalineError(kErrorNoEscribirEnOrigen);
    const std::string lame = ProgramaLame(servicios);
    std::vector<audio::ComandoLame> comandos;
    for (const std::string& name : lectura.audio) {
      const std::string wav = libro.Resolve(name);
      if (!wav.empty()) comandos.push_back(audio::ComandoFormato(lame, wav, WithExtension(wav, ".mp3")));
    }
    const ResultadoLote lote = EjecutarLote(servicios, comandos);
    if (!lote.fallidos.empty()) resultado.mensajes.push_back(MensajeFallidos(lote.fallidos));
    // The folder is re-read so that Resolve finds the MP3 files lame just made.
    libro = daisy::BookFolder(origen);  // the new MP3 files
  }

  if (opciones.conservar_nombres) {
    const std::string tmpncc = platform::JoinPath(servicios.layout.temp, "tmpncc.html");
    // A tmpncc.html in the work folder, when RegularFileSize gives a value, wins over the book's
    // own NCC names, which are tried in this order.
    std::string ncc_origen = platform::RegularFileSize(tmpncc) ? tmpncc : "";
    for (const char* name : {"_ncc.html", "ncc.html", "ncc00000.html"})
      if (ncc_origen.empty()) ncc_origen = libro.Resolve(name);
    copiar(ncc_origen, carpeta_destino + "ncc.html");
  }

  caption(daisy::kCaptionConvertir);
  // The number RenumerarMp3 answers becomes the offset added to each track's index below.
  int primero = audio::RenumerarMp3(carpeta_destino, ajustes.NNumNombreMP3);
  if (primero > 0 && opciones.preguntar_eliminacion && ajustes.ConfirmarEliminacionAlCopiar) {
    const Answer answer = servicios.dialogs->Ask(
        {"ORBALINE", kPreguntaEliminarEnDestino, Buttons::kYesNoCancel, Icon::kWarning, Answer::kNo});
    if (answer == Answer::kCancel) {
      resultado.cancelado = true;
      return resultado;
    }
    // Read-only is cleared first so removal also works on files copied from read-only media.
    // Numbering then starts again from 0.
    if (answer == Answer::kYes) {
      for (const char* mask : {"*.mp3", "*.mpg", "*.wav"})
        for (const std::string& name : platform::ListMatching(carpeta_destino, mask)) {
          const std::string path = carpeta_destino + name;
          platform::SetAttributes(path, platform::GetAttributes(path) & ~platform::kAttrReadOnly);
          platform::RemoveFileIfPresent(path);
        }
      primero = 0;
    }
  }

  // Reduced files wait in the work folder.
  platform::RemoveFileIfPresent(platform::JoinPath(servicios.layout.temp, "tmpncc.html"));
  // Any file with a three-character extension left in the work folder means reduced copies exist,
  // and each track then looks there by its MP3 name first.
  const bool reducidos = !platform::ListMatching(servicios.layout.temp, "*.???").empty();
  daisy::BookFolder trabajo(servicios.layout.temp);
  const std::string titulo_corto = daisy::TituloCorto(resultado.titulo);

  std::vector<std::string>& lineas = resultado.lista_copia;
  const size_t total = lectura.audio.size();
  // For example, j = 2 with primero = 5 numbers the track 7, padded to NNumNombreMP3 digits. With
  // TextoEnNombreMP3 on, it becomes "<short title> - <number>".
  for (size_t j = 0; j < total; ++j) {
    const std::string& nombre = lectura.audio[j];
    const std::string mp3 = WithExtension(nombre, ".mp3");
    // The origin's MP3, else the file as named (a WAV lame did not convert);
    // its reduced copy when there is one.
    std::string en_origen = libro.Resolve(mp3);
    if (en_origen.empty()) en_origen = libro.Resolve(nombre);
    const std::string reducido = reducidos ? trabajo.Resolve(BaseName(mp3)) : "";
    const std::string fuente = reducido.empty() ? en_origen : reducido;
    // A track with neither a converted, original nor reduced file is reported missing and gets no
    // copy line.
    if (fuente.empty()) {
      lectura.missing.push_back(nombre);
      continue;
    }
    const std::string tipo = daisy::AsciiLower(Extension(fuente));
    // MPG sources are given an .mp3 target. Other non-MP3 files, such as a WAV lame could not
    // convert, keep their own extension.
    std::string extension = tipo == ".mp3" || tipo == ".mpg" ? ".mp3" : Extension(fuente);
    std::string parte;
    if (opciones.conservar_nombres) {
      // The name on disk, its extension's letter case too, so that the kept
      // SMIL files find it on a volume that tells cases apart.
      const std::string propio = BaseName(en_origen.empty() ? fuente : en_origen);
      parte = WithExtension(propio, "");
      if (daisy::EqualsIgnoringCase(Extension(propio), extension)) extension = Extension(propio);
    } else {
      parte = audio::NumeroRelleno(static_cast<long>(j) + primero, ajustes.NNumNombreMP3);
    }
    if (ajustes.TextoEnNombreMP3) parte = titulo_corto + " - " + parte;
    caption(std::to_string(j + 1) + " de " + std::to_string(total));
    lineas.push_back(fuente + "|" + carpeta_destino + parte + extension);
  }

  std::vector<std::string> ajenos;
  // Foreign files are looked for only in the first track's source folder, and only when at least
  // one track was listed.
  if (!lineas.empty()) {
    std::string primera_origen, primera_destino;
    const size_t bar = lineas.front().find('|');
    primera_origen = lineas.front().substr(0, bar);
    primera_destino = lineas.front().substr(bar + 1);
    ajenos = ArchivosAjenos(lectura.audio, primera_origen, primera_destino, lineas);
  }
  if (!ajenos.empty()) resultado.mensajes.push_back(MensajeArchivosAjenos(ajenos));
  if (!lectura.missing.empty()) resultado.mensajes.push_back(MensajeArchivosAusentes(lectura.missing));
  if (!no_copiados.empty()) {
    std::string text = "No se han copiado estos archivos del libro DAISY:\r\n";
    resultado.mensajes.push_back(text + Lines(no_copiados));
  }
  caption(daisy::kCaptionConvertir);

  // Only after the copy list is built are kept SMIL files retargeted to MP3. Each WAV they stop
  // naming is then deleted from the origin.
  if (opciones.conservar_nombres && libro_wav) {
    for (const std::string& smil : lectura.smil) {
      const std::string path = libro.Resolve(smil);
      if (path.empty()) continue;
      for (const std::string& wav : ReescribirSmil(carpeta_destino + BaseName(path), path, libro))
        platform::RemoveFileIfPresent(wav);
    }
  }
  return resultado;
}

}  // namespace app
