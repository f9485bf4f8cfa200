/*
 * Carries out instant-reading commands on the index lists held by estado_, drives the player rep_,
 * and reports through avisos_. Jumps set the current clip, play its sound from the clip's start
 * and save the reading state. EstadoReproduccionDaisy is a periodic tick that moves the current
 * clip forward while a file plays and opens the next file when one ends. Marks are "sound name|ms"
 * texts, kept sorted by the clip of their sound, then by time.
 */
#include "daisy/navegacion.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <tuple>

#include "daisy/lines.h"

namespace daisy {

namespace {

// A whole decimal number (blanks around it allowed); nothing otherwise.
std::optional<long long> Numero(const std::string& text) {
  // For example, "  12 " gives 12 and "-3" gives -3, while "12x", a blank text and an overflow
  // (errno set) give nothing.
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(" \t");
  const std::string digits = text.substr(first, last - first + 1);
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(digits.c_str(), &end, 10);
  if (errno != 0 || end != digits.c_str() + digits.size()) return std::nullopt;
  return value;
}

// The text after the last '/' or '\', or the whole path when it has neither.
std::string_view NombreArchivo(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The first clip of sound `name`; -1 when the index has none.
int PrimerClipDe(const IndexLists& lists, std::string_view name) {
  // Sound names are compared without ASCII case.
  for (size_t i = 0; i < lists.sod.size(); ++i)
    if (EqualsIgnoringCase(lists.sod[i], name)) return static_cast<int>(i);
  return -1;
}

// A parsed mark: its sound name, its time in ms, and the first clip of that sound.
struct MarcaLeida {
  std::string nombre;
  long long ms = 0;
  int primer_clip = -1;
};

// A mark whose sound is a file of the index and whose time is a number.
std::optional<MarcaLeida> LeerMarca(const IndexLists& lists, const std::string& mark) {
  const size_t bar = mark.find('|');
  if (bar == std::string::npos) return std::nullopt;
  MarcaLeida leida{mark.substr(0, bar), 0, -1};
  leida.primer_clip = PrimerClipDe(lists, leida.nombre);
  const auto ms = Numero(mark.substr(bar + 1));
  if (leida.primer_clip < 0 || !ms || *ms < 0) return std::nullopt;
  leida.ms = *ms;
  return leida;
}

}  // namespace

// Rises in a straight line with the level: level 1 gives about 169.5 Hz and level 10 about 1695
// Hz.
double TonoDeNivel(int level) { return level * 1.0594631 * 160; }

bool Navegacion::ArchivoAbierto() { return rep_.Modo() != ModoReproductor::kCerrado; }

// Wraps one step past either end and gives a wrap signal: size or more becomes 0, and a negative
// index becomes size - 1.
int Navegacion::Vuelta(int index, int size) {
  if (index >= size) {
    avisos_.Vuelta();
    return 0;
  }
  if (index < 0) {
    avisos_.Vuelta();
    return size - 1;
  }
  return index;
}

// The start is wrapped first. With size 0 the loop never runs and the result is -1.
int Navegacion::Buscar(int from, bool adelante, const std::function<bool(int)>& match) {
  const int size = static_cast<int>(estado_.lists().clips());
  int i = Vuelta(from, size);
  // Every clip once: a list without a match ends the search instead of
  // turning round it for ever.
  for (int steps = 0; steps < size; ++steps) {
    if (match(i)) return i;
    i = Vuelta(adelante ? i + 1 : i - 1, size);
  }
  return -1;
}

// Maps the player's path back to its sod entry by comparing only the final name part, without
// case.
std::string Navegacion::NombreSonando() {
  const std::string path = rep_.Ruta();
  if (path.empty()) return "";
  const IndexLists& lists = estado_.lists();
  const std::string_view file = NombreArchivo(path);
  for (const std::string& sod : lists.sod)
    if (EqualsIgnoringCase(NombreArchivo(sod), file)) return sod;
  return "";
}

bool Navegacion::TocarArchivo(const std::string& path, long long ms) {
  // Any failure (no path, open or play) closes the player, stops the timer and gives the negative
  // signal.
  if (path.empty() || !rep_.Abrir(path) || !rep_.TocarDesde(ms)) {
    rep_.Cerrar();
    avisos_.Temporizador(false);
    avisos_.Negativo();
    return false;
  }
  // The saved volume is applied after playback has started.
  rep_.Nivel(estado_.volume());
  avisos_.Temporizador(true);
  return true;
}

bool Navegacion::TocarClip(int n) {
  const auto clip = estado_.Clip(n);
  if (!clip) {
    avisos_.Negativo();
    return false;
  }
  // The current clip is set before playing, so it moves even when playing fails.
  estado_.set_current_clip(n);
  return TocarArchivo(clip->sound_path, clip->start_ms);
}

void Navegacion::Saltar(int n) {
  TocarClip(n);
  // Each jump through Saltar saves the reading state.
  estado_.SaveReadingState();
}

void Navegacion::Detener() {
  if (!ArchivoAbierto()) return;
  rep_.Cerrar();
  // Stopping sends the current clip and the current mark back to 0.
  estado_.set_current_clip(0);
  estado_.set_current_mark(0);
  avisos_.Temporizador(false);
}

void Navegacion::CambiarNivel(bool subir) {
  // The volume wraps around, 10 up to 1 and 1 down to 10.
  int level = estado_.volume() + (subir ? 1 : -1);
  if (level > 10) level = 1;
  if (level < 1) level = 10;
  estado_.set_volume(level);
  avisos_.TonoNivel(TonoDeNivel(level));
  rep_.Nivel(level);
}

void Navegacion::TocarOPausar() {
  const IndexLists& lists = estado_.lists();
  if (!ArchivoAbierto()) {
    const auto clip = estado_.Clip(estado_.current_clip());
    if (lists.sod.empty() || !clip) {
      avisos_.Negativo();
      return;
    }
    // With no file open, the current clip's sound file is played from its beginning.
    TocarArchivo(clip->sound_path, 0);
    return;
  }
  avisos_.Temporizador(true);
  if (rep_.Modo() == ModoReproductor::kSonando) {
    rep_.Pausar();
  } else {
    rep_.Tocar();
    rep_.Nivel(estado_.volume());
  }
}

void Navegacion::Clip(bool adelante) {
  const int size = static_cast<int>(estado_.lists().clips());
  if (size < 2) return avisos_.Negativo();
  // Needs at least two clips and wraps at either end.
  Saltar(Vuelta(estado_.current_clip() + (adelante ? 1 : -1), size));
}

void Navegacion::Seccion(bool adelante) {
  const IndexLists& lists = estado_.lists();
  if (lists.clips() < 2) return avisos_.Negativo();
  // A section is a clip that starts its file (pfd 0). The search begins one clip beyond the
  // current one.
  const int found = Buscar(estado_.current_clip() + (adelante ? 1 : -1), adelante,
                           [&](int i) { return lists.pfd[i] == 0; });
  if (found < 0) return avisos_.Negativo();
  Saltar(found);
}

void Navegacion::Encabezamiento(int nivel, bool adelante) {
  const IndexLists& lists = estado_.lists();
  // The level must appear in end and also be accepted by estado's HasHeadingLevel.
  if (lists.end.size() < 2 || std::find(lists.end.begin(), lists.end.end(), nivel) == lists.end.end() ||
      !estado_.HasHeadingLevel(nivel))
    return avisos_.Negativo();
  const int found = Buscar(estado_.current_clip() + (adelante ? 1 : -1), adelante,
                           [&](int i) { return lists.pfd[i] == 0 && lists.end[i] == nivel; });
  if (found < 0) return avisos_.Negativo();
  Saltar(found);
}

void Navegacion::Pagina(bool adelante) {
  const IndexLists& lists = estado_.lists();
  // Pages need a pad list aligned with the clips.
  if (lists.pad.size() < 2 || lists.pad.size() != lists.clips()) return avisos_.Negativo();
  const int found = Buscar(estado_.current_clip() + (adelante ? 1 : -1), adelante,
                           [&](int i) { return lists.pad[i] != 0; });
  if (found < 0) return avisos_.Negativo();
  Saltar(found);
}

void Navegacion::InicioLibro() {
  const auto clip = estado_.Clip(0);
  if (!clip || clip->sound_path.empty()) return avisos_.Negativo();
  Saltar(0);
}

// `mark` indexes md directly; callers pass a value already in range.
void Navegacion::IrAMarca(int mark) {
  const IndexLists& lists = estado_.lists();
  const auto leida = LeerMarca(lists, lists.md[mark]);
  const std::string path = leida ? estado_.SoundPath(leida->nombre) : "";
  if (path.empty()) return avisos_.Negativo();
  if (!TocarArchivo(path, leida->ms)) return;
  // The current clip follows the mark (the tick and Ctrl+M go on from
  // there); the resume clip is not saved.
  int clip = leida->primer_clip;
  // The current clip becomes the last clip of the mark's sound that starts at or before the mark.
  // With clips at 0, 60000 and 120000 ms and a mark at 90000, that is the 60000 clip.
  for (int i = clip; i < static_cast<int>(lists.clips()); ++i)
    if (EqualsIgnoringCase(lists.sod[i], leida->nombre) && lists.pfd[i] <= leida->ms) clip = i;
  estado_.set_current_clip(clip);
}

void Navegacion::Marca(bool adelante) {
  const int size = static_cast<int>(estado_.lists().md.size());
  if (size < 2) return avisos_.Negativo();
  // The stored mark is clamped into range before the step and the wrap.
  const int mark = Vuelta(std::clamp(estado_.current_mark(), 0, size - 1) + (adelante ? 1 : -1), size);
  estado_.set_current_mark(mark);
  IrAMarca(mark);
}

// Sorts by first clip of the sound, then time, then text; the stable sort keeps equal keys in
// their order.
void Navegacion::OrdenarMarcas() {
  IndexLists& lists = estado_.lists();
  struct Clave {
    int clip;
    long long ms;
    std::string texto;
  };
  auto clave = [&](const std::string& mark) {
    const auto leida = LeerMarca(lists, mark);
    // Marks that name no file of the book go last, as text.
    if (!leida) return Clave{static_cast<int>(lists.clips()), 0, mark};
    return Clave{leida->primer_clip, leida->ms, mark};
  };
  std::stable_sort(lists.md.begin(), lists.md.end(), [&](const std::string& a, const std::string& b) {
    const Clave ka = clave(a), kb = clave(b);
    return std::tie(ka.clip, ka.ms, ka.texto) < std::tie(kb.clip, kb.ms, kb.texto);
  });
}

void Navegacion::AnadirMarcaDaisy() {
  IndexLists& lists = estado_.lists();
  if (lists.sod.empty()) return avisos_.Negativo();
  // While a file plays, the mark takes the playing sound and the player position. Otherwise it
  // takes the current clip's sound and start.
  std::string nombre = ArchivoAbierto() ? NombreSonando() : "";
  long long ms = 0;
  if (!nombre.empty()) {
    ms = std::max(0LL, rep_.Posicion());
  } else {
    const int clip = std::clamp(estado_.current_clip(), 0, static_cast<int>(lists.clips()) - 1);
    nombre = lists.sod[clip];
    ms = clip < static_cast<int>(lists.pfd.size()) ? lists.pfd[clip] : 0;
  }
  const std::string mark = nombre + "|" + std::to_string(ms);
  // A mark that already exists is not added again, but the list is still sorted and saved.
  if (std::find(lists.md.begin(), lists.md.end(), mark) == lists.md.end()) lists.md.push_back(mark);
  OrdenarMarcas();
  estado_.SaveMarks();
}

void Navegacion::EliminarMarcas(const std::function<bool()>& confirmar) {
  IndexLists& lists = estado_.lists();
  if (lists.md.empty()) return avisos_.Negativo();
  if (!confirmar()) return;
  lists.md.clear();
  estado_.set_current_mark(0);
  estado_.SaveMarks();
  avisos_.Afirmativo();
}

void Navegacion::EliminarMarcaActual(const std::function<bool()>& confirmar) {
  IndexLists& lists = estado_.lists();
  if (lists.md.empty()) return avisos_.Negativo();
  if (!confirmar()) return;
  const int size = static_cast<int>(lists.md.size());
  int mark = std::clamp(estado_.current_mark(), 0, size - 1);
  lists.md.erase(lists.md.begin() + mark);
  // When the last mark is erased the current mark steps back one. For example, with 3 marks,
  // erasing mark 2 leaves mark 1.
  if (mark == size - 1 && mark > 0) --mark;
  estado_.set_current_mark(mark);
  estado_.SaveMarks();
  avisos_.Afirmativo();
}

void Navegacion::IrAPaginaDaisy(const Pedir& pedir) {
  const IndexLists& lists = estado_.lists();
  if (lists.pad.empty() || lists.pad.size() != lists.clips()) return avisos_.Negativo();
  // Playback stops before the question is asked; cancelling leaves it stopped.
  if (ArchivoAbierto()) rep_.Parar();
  avisos_.Temporizador(false);
  const auto texto = pedir();
  if (!texto) return;
  long long page = Numero(*texto).value_or(0);
  // A non-number gives 0, and so does a page above pad.size() - 1. Both end in the negative
  // signal.
  if (page > static_cast<long long>(lists.pad.size()) - 1) page = 0;
  int found = -1;
  for (size_t i = 0; page > 0 && i < lists.pad.size() && found < 0; ++i)
    if (lists.pad[i] == page) found = static_cast<int>(i);
  if (found < 0) return avisos_.Negativo();
  TocarClip(found);
}

void Navegacion::IrAMarcaDaisy(const Pedir& pedir) {
  const IndexLists& lists = estado_.lists();
  if (lists.md.empty()) return avisos_.Negativo();
  if (ArchivoAbierto()) rep_.Parar();
  avisos_.Temporizador(false);
  const auto texto = pedir();
  if (!texto) return;
  // Marks are numbered from 1 for the user. Text that is not a number picks mark 1, and 0,
  // negative or too-large numbers are rejected.
  long long mark = Numero(*texto).value_or(1);
  if (mark > static_cast<long long>(lists.md.size()) || mark < 0) mark = 0;
  if (mark == 0) return avisos_.Negativo();
  estado_.set_current_mark(static_cast<int>(mark - 1));
  IrAMarca(static_cast<int>(mark - 1));
}

void Navegacion::Libro(bool adelante, const std::function<void()>& abrir) {
  const int size = static_cast<int>(estado_.books().size());
  if (size < 2) return avisos_.Negativo();
  // The reading state is saved only when the index has at least two clips. The book number then
  // wraps, and `abrir` opens the new book.
  if (estado_.lists().pfd.size() >= 2) estado_.SaveReadingState();
  estado_.set_current_book(Vuelta(estado_.current_book() + (adelante ? 1 : -1), size));
  abrir();
}

void Navegacion::EstadoReproduccionDaisy() {
  const IndexLists& lists = estado_.lists();
  const int size = static_cast<int>(lists.clips());
  if (!ArchivoAbierto() || size == 0) {
    avisos_.Temporizador(false);
    return;
  }
  const ModoReproductor modo = rep_.Modo();
  const long long posicion = rep_.Posicion();
  const long long duracion = rep_.Duracion();
  const std::string ruta = rep_.Ruta();
  const std::string_view sonando = NombreArchivo(ruta);
  auto del_archivo = [&](int i) { return EqualsIgnoringCase(NombreArchivo(lists.sod[i]), sonando); };

  // Each tick moves at most one clip forward: to the next clip of the same file once playback has
  // reached its start.
  int clip = std::clamp(estado_.current_clip(), 0, size - 1);
  // 1. Within the file playing, at most one clip per tick.
  if (clip + 1 < size && del_archivo(clip + 1) && lists.pfd[clip + 1] <= posicion) ++clip;
  estado_.set_current_clip(clip);

  // 2. The end of the file (an unknown length is never reached).
  if (modo == ModoReproductor::kPausa) return;
  // The file has ended when the player is stopped or has reached a known duration; a paused player
  // never ends.
  const bool fin = modo == ModoReproductor::kParado || (duracion > 0 && posicion >= duracion);
  if (!fin) return;
  if (rep_.Fallo()) {
    rep_.Cerrar();
    avisos_.Temporizador(false);
    avisos_.Negativo();
    return;
  }
  while (clip < size && del_archivo(clip)) ++clip;
  rep_.Cerrar();
  if (clip >= size) {
    avisos_.Temporizador(false);
    estado_.set_current_clip(0);
    return;
  }
  estado_.set_current_clip(clip);
  const auto place = estado_.Clip(clip);
  TocarArchivo(place ? place->sound_path : "", 0);
}

}  // namespace daisy
