#include "catalog/catalogo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <unordered_set>

#include "platform/atomic_file.h"
#include "platform/attributes.h"
#include "platform/codepage.h"
#include "platform/file_rename.h"
#include "platform/file_tree.h"
#include "platform/paths.h"

namespace catalog {

namespace {

constexpr std::string_view kAutores = "Autor/es:";
constexpr std::string_view kTitulo = "T\xEDtulo:";
constexpr std::string_view kTituloBlanco = "T\xEDtulo: ";
constexpr std::string_view kCodigo = "C\xF3" "digo: ";
constexpr std::string_view kNumeroObra = "N.Obra BIFLOS:";
constexpr std::string_view kCd = " cd";
constexpr std::string_view kDesconocido = "Desconocido";
constexpr size_t kRegistrosPorTono = 50;
constexpr size_t kLineasPorTono = 6000;

bool Contiene(std::string_view s, std::string_view m) { return s.find(m) != std::string_view::npos; }

std::string_view RecortarIzquierda(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
  return s.substr(i);
}

std::string_view RecortarDerecha(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= ' ') --n;
  return s.substr(0, n);
}

std::string_view Recortar(std::string_view s) { return RecortarDerecha(RecortarIzquierda(s)); }

// What follows `desde` up to the end of its line (a byte below 0E).
std::string_view HastaFinDeLinea(std::string_view t, size_t desde) {
  size_t fin = desde;
  while (fin < t.size() && static_cast<unsigned char>(t[fin]) >= 0x0E) ++fin;
  return t.substr(desde, fin - desde);
}

// The text after marker `m` in `linea`; empty when it is not there.
std::string_view TrasMarca(std::string_view linea, std::string_view m) {
  size_t p = linea.find(m);
  return p == std::string_view::npos ? std::string_view() : linea.substr(p + m.size());
}

std::string_view LineaO(const std::vector<std::string_view>& lineas, size_t i) {
  return i < lineas.size() ? lineas[i] : std::string_view();
}

// A line's author in the other format: a trailing ',' and leading blanks go.
std::string_view AutorTiflo(std::string_view linea) {
  if (!linea.empty() && linea.back() == ',') linea.remove_suffix(1);
  return RecortarIzquierda(linea);
}

// The first match of one marker at or after a start offset that only grows.
// The text it searches may lose matches (an overwritten blank) but never
// gain them, so what lies before the last answer never needs a new look.
class Cursor {
 public:
  explicit Cursor(std::string_view marca) : marca_(marca) {}

  size_t Desde(std::string_view t, size_t inicio) {
    if (agotado_) return std::string_view::npos;
    if (valido_ && pos_ >= inicio) return pos_;
    pos_ = t.find(marca_, std::max(inicio, sin_marca_hasta_));
    if (pos_ == std::string_view::npos) {
      agotado_ = true;
      return pos_;
    }
    valido_ = true;
    sin_marca_hasta_ = pos_;
    return pos_;
  }

  // The match at `pos` was destroyed; the next one lies after it.
  void Borrada(size_t pos) {
    valido_ = false;
    sin_marca_hasta_ = pos + 1;
  }

 private:
  std::string_view marca_;
  size_t pos_ = 0;
  size_t sin_marca_hasta_ = 0;
  bool valido_ = false;
  bool agotado_ = false;
};

// A field's value, and where in its line the bytes it copies lie (`literal`
// when the value is those bytes as they are).
struct Valor {
  std::string texto;
  size_t desde = 0, hasta = 0;  // within the line
  bool literal = true;
};

Valor TituloNumerado(std::string_view linea) {
  std::string_view izq = RecortarIzquierda(linea);
  std::string_view v = RecortarDerecha(izq);
  size_t desde = linea.size() - izq.size();
  return {std::string(v), desde, desde + v.size(), true};
}

Valor AutorNumerado(std::string_view a) {
  if (a.size() > 1) {
    std::string_view v = Recortar(a);
    if (v.size() < 2) return {std::string(kDesconocido), 0, 0, false};
    size_t desde = a.size() - RecortarIzquierda(a).size();
    return {std::string(v), desde, desde + v.size(), true};
  }
  return {std::string(a), 0, a.size(), true};
}

// The field after a marker found at `pos`, remembered for the last position
// asked: entries without their own field all share the next one, and its
// line (however long) is then read once. An overwritten byte inside the
// remembered line is carried into the value, or has it read again.
class Campo {
 public:
  Campo(size_t largo_marca, Valor (*formar)(std::string_view)) : largo_marca_(largo_marca), formar_(formar) {}

  // `nuevo` tells whether the value may differ from the last one answered.
  const std::string& En(std::string_view t, size_t pos, bool& nuevo) {
    if (pos == std::string_view::npos) {
      nuevo = true;
      valido_ = false;
      vacio_.clear();
      return vacio_;
    }
    if (valido_ && pos == pos_) {
      nuevo = cambiado_;
      cambiado_ = false;
      return valor_.texto;
    }
    pos_ = pos;
    inicio_ = pos + largo_marca_;
    std::string_view linea = HastaFinDeLinea(t, inicio_);
    fin_ = inicio_ + linea.size();
    valor_ = formar_(linea);
    valido_ = true;
    cambiado_ = false;
    nuevo = true;
    return valor_.texto;
  }

  // Byte `c` of the text has just been overwritten.
  void Sobrescrito(std::string_view t, size_t c) {
    if (!valido_ || c < inicio_ || c >= fin_) return;
    size_t k = c - inicio_;
    if (valor_.literal && k >= valor_.desde && k < valor_.hasta) {
      valor_.texto[k - valor_.desde] = t[c];
      cambiado_ = true;
    } else {
      valido_ = false;
    }
  }

 private:
  size_t largo_marca_;
  Valor (*formar_)(std::string_view);
  size_t pos_ = 0, inicio_ = 0, fin_ = 0;
  Valor valor_;
  bool valido_ = false;
  bool cambiado_ = false;
  std::string vacio_;
};

// Titles compared without regard to case, each kept once. Their lower-case
// forms lie one after the other in one block, sized for the whole text at
// the start (the titles are part of it), so the views into it stay valid.
class Vistos {
 public:
  explicit Vistos(size_t largo_texto) {
    bloque_.reserve(largo_texto);
    vistos_.reserve(largo_texto / 256 + 16);
  }
  bool Nuevo(std::string_view titulo) {
    if (bloque_.size() + titulo.size() > bloque_.capacity()) return NuevoAparte(titulo);
    const size_t desde = bloque_.size();
    for (char c : titulo) bloque_.push_back(platform::LowerAnsi(c));
    if (vistos_.insert(std::string_view(bloque_).substr(desde)).second) return true;
    bloque_.resize(desde);
    return false;
  }

 private:
  bool NuevoAparte(std::string_view titulo) {
    aparte_.push_back(platform::LowerAnsi(titulo));
    if (vistos_.insert(aparte_.back()).second) return true;
    aparte_.pop_back();
    return false;
  }

  std::string bloque_;
  std::deque<std::string> aparte_;  // beyond the block (never for titles of the text)
  std::unordered_set<std::string_view> vistos_;
};

}  // namespace

std::string TextoDeCatalogo(std::string bytes) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  const std::string_view v(bytes);
  if (v.substr(0, kBom.size()) == kBom) return platform::Utf8ToAnsi(v.substr(kBom.size()), '?');
  const bool ascii = std::all_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii && platform::IsValidUtf8(v)) return platform::Utf8ToAnsi(v, '?');
  return bytes;
}

std::vector<std::string_view> Lineas(std::string_view texto) {
  std::vector<std::string_view> lineas;
  size_t inicio = 0;
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] != '\n' && texto[i] != '\r') continue;
    lineas.push_back(texto.substr(inicio, i - inicio));
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    inicio = i + 1;
  }
  if (inicio < texto.size()) lineas.push_back(texto.substr(inicio));
  return lineas;
}

bool EsCatalogo(std::string_view texto) {
  std::vector<std::string_view> lineas = Lineas(texto);
  if (Contiene(texto, kAutores)) {
    for (size_t i = 0; i < lineas.size(); ++i) {
      if (!Contiene(lineas[i], kTitulo) || RecortarIzquierda(TrasMarca(lineas[i], kTitulo)).empty()) continue;
      size_t j = i + 1;
      while (j < lineas.size() && lineas[j].size() < 2) ++j;
      if (j < lineas.size() && Contiene(lineas[j], kAutores) &&
          !RecortarIzquierda(TrasMarca(lineas[j], kAutores)).empty())
        return true;
    }
    return false;
  }
  for (size_t i = 0; i < lineas.size(); ++i) {
    if (!Contiene(lineas[i], kCodigo) || !Contiene(LineaO(lineas, i + 2), kTituloBlanco) ||
        !Contiene(LineaO(lineas, i + 7), "KBytes"))
      continue;
    if (!Recortar(TrasMarca(LineaO(lineas, i + 2), kTitulo)).empty() && !AutorTiflo(LineaO(lineas, i + 1)).empty())
      return true;
  }
  return false;
}

bool EsCatalogoArchivo(const std::string& ruta) {
  std::string bytes;
  if (platform::ReadWholeFile(ruta, bytes) != 0) return false;
  return EsCatalogo(TextoDeCatalogo(std::move(bytes)));
}

std::vector<std::string> RegistrosNumerados(std::string t, const Avance& avance) {
  // The " cd" blanks are overwritten in the text itself.
  std::vector<std::string> registros;
  Vistos vistos(t.size());
  Cursor numeros(kNumeroObra), cds(kCd), titulos(kTitulo), autores(kAutores);
  Campo titulo(kTitulo.size(), TituloNumerado), autor(kAutores.size(), AutorNumerado);
  size_t inicio = 0;
  for (;;) {
    size_t p = numeros.Desde(t, inicio);
    if (p == std::string_view::npos) break;
    std::string numero(Recortar(HastaFinDeLinea(t, p + kNumeroObra.size())));
    std::string cuantos;
    size_t c = cds.Desde(t, inicio);
    if (c != std::string_view::npos) {
      t[c] = '\xFF';
      cds.Borrada(c);
      titulo.Sobrescrito(t, c);
      autor.Sobrescrito(t, c);
      size_t d = c;
      while (d > inicio && t[d - 1] >= '0' && t[d - 1] <= '9') --d;
      cuantos = t.substr(d, c - d);
    }
    bool titulo_nuevo = true, autor_nuevo = true;
    const std::string& ti = titulo.En(t, titulos.Desde(t, inicio), titulo_nuevo);
    const std::string& au = autor.En(t, autores.Desde(t, inicio), autor_nuevo);
    inicio = p + 1;
    // A title the last entry had already is already judged.
    if (ti.empty() || !titulo_nuevo || !vistos.Nuevo(ti)) continue;
    std::string r;
    r.reserve(ti.size() + au.size() + numero.size() + cuantos.size() + 3);
    r.append(ti).push_back(kSeparadorAutor);
    r.append(au).push_back(kSeparadorNumero);
    r.append(numero).push_back('_');
    r.append(cuantos);
    registros.push_back(std::move(r));
    if (avance && registros.size() % kRegistrosPorTono == 0) avance();
  }
  return registros;
}

std::vector<std::string> RegistrosTiflo(std::string_view texto, const Avance& avance) {
  std::vector<std::string_view> lineas = Lineas(texto);
  std::vector<std::string> registros;
  Vistos vistos(texto.size());
  for (size_t i = 0; i < lineas.size(); ++i) {
    if (avance && i > 0 && i % kLineasPorTono == 0) avance();
    std::string_view tercera = LineaO(lineas, i + 3);
    if (!Contiene(lineas[i], kCodigo) || !Contiene(LineaO(lineas, i + 2), kTituloBlanco) || Contiene(tercera, "tfl") ||
        Contiene(tercera, "html") || !Contiene(LineaO(lineas, i + 4), "Corregido"))
      continue;
    std::string_view ti = RecortarIzquierda(TrasMarca(lineas[i + 2], kTitulo));
    std::string_view au = AutorTiflo(lineas[i + 1]);
    i += 4;
    if (ti.empty() || !vistos.Nuevo(ti)) continue;
    std::string r(ti);
    r.push_back(kSeparadorAutor);
    r.append(au);
    registros.push_back(std::move(r));
  }
  return registros;
}

std::vector<std::string> ObtenerRegistros(std::string texto, const Avance& avance) {
  if (Contiene(texto, kAutores)) return RegistrosNumerados(std::move(texto), avance);
  return RegistrosTiflo(texto, avance);
}

namespace {

// Windows-1252 lower case of every byte, made once.
const std::array<unsigned char, 256>& Minusculas() {
  static const std::array<unsigned char, 256> tabla = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(platform::LowerAnsi(static_cast<char>(c)));
    return t;
  }();
  return tabla;
}

}  // namespace

bool AntesQue(std::string_view a, std::string_view b) {
  const auto& baja = Minusculas();
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  // Equal bytes are equal letters: a common start is passed eight at a time.
  while (i + 8 <= n && std::memcmp(a.data() + i, b.data() + i, 8) == 0) i += 8;
  for (; i < n; ++i) {
    const unsigned char x = baja[static_cast<unsigned char>(a[i])];
    const unsigned char y = baja[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

void OrdenarRegistros(std::vector<std::string>& registros) {
  std::sort(registros.begin(), registros.end(),
            [](const std::string& a, const std::string& b) { return AntesQue(a, b); });
}

std::string ContenidoDc(const std::vector<std::string>& registros) {
  std::string out;
  size_t total = 0;
  for (const auto& r : registros) total += r.size() + 2;
  out.reserve(total);
  for (const auto& r : registros) out.append(r).append("\r\n");
  return out;
}

ResultadoConversion ObtenerDatosCatalogo(const std::string& ruta, const std::string& carpeta, const Avance& avance) {
  ResultadoConversion res;
  std::string bytes;
  if (int e = platform::ReadWholeFile(ruta, bytes); e != 0) {
    res.error = e;
    return res;
  }
  std::vector<std::string> registros = ObtenerRegistros(TextoDeCatalogo(std::move(bytes)), avance);
  OrdenarRegistros(registros);
  if (!registros.empty()) {
    std::string dc = platform::JoinPath(carpeta, platform::ChangeExtension(platform::FileNameOf(ruta), ".dc"));
    if (int e = platform::ReplaceFile(dc, ContenidoDc(registros)); e != 0) {
      res.error = e;
      return res;
    }
    res.registros = registros.size();
    res.ruta_dc = dc;
    // A source that was itself the ".dc" just written is the result.
    if (platform::IsSameEntry(dc, ruta)) return res;
  }
  uint32_t attrs = platform::GetAttributes(ruta);
  if (attrs != platform::kInvalidAttributes && (attrs & platform::kAttrReadOnly))
    platform::SetAttributes(ruta, attrs & ~platform::kAttrReadOnly);
  res.origen_borrado = platform::RemoveFileIfPresent(ruta) == 0;
  return res;
}

}  // namespace catalog
