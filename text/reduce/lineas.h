// Walking the lines of a Windows-1252 text for the reduction and heading
// units: a line ends at CR, at LF, or at CR LF (one end).
#pragma once

#include <string>
#include <string_view>

namespace text {

class Lineas {
 public:
  explicit Lineas(std::string_view texto) : texto_(texto) {}

  // The next line without its end; false when the text is used up.
  // `con_fin` tells whether the line had a line end.
  bool Siguiente(std::string_view& linea, bool& con_fin) {
    if (pos_ >= texto_.size()) return false;
    size_t fin = texto_.find_first_of("\r\n", pos_);
    if (fin == std::string_view::npos) fin = texto_.size();
    linea = texto_.substr(pos_, fin - pos_);
    con_fin = fin < texto_.size();
    pos_ = fin;
    if (pos_ < texto_.size() && texto_[pos_] == '\r') ++pos_;
    if (pos_ < texto_.size() && texto_[pos_] == '\n') ++pos_;
    fin_ = texto_.substr(fin, pos_ - fin);
    return true;
  }

  // The end of the line last read, as it was: "\r\n", "\r", "\n" or "".
  std::string_view Fin() const { return fin_; }

 private:
  std::string_view texto_;
  size_t pos_ = 0;
  std::string_view fin_;
};

// The whole file; throws std::runtime_error "Imposible abrir [ruta] para
// lectura" when it cannot be read.
std::string LeerParaReducir(const std::string& ruta);

}  // namespace text
