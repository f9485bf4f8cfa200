// One conversion to ANSI text, file to file, for bench/ansi_vs_peers.sh to
// time as a whole process beside the other converters; and the inputs the
// script makes from the corpus texts (a long RTF, a Braille-code book, an
// 8-bit Word file for the plain reading).
//
// Usage: ansi_bench html|rtf|doc|docplain|braille|ascii|utf8 <input> <output>
//        ansi_bench make-rtf|make-braille|make-doc <ansi text> <output> <copies>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "text/ansi/ascii_a_ansi.h"
#include "text/ansi/braille_a_ansi.h"
#include "text/ansi/doc_a_txt.h"
#include "text/ansi/html_a_ansi.h"
#include "text/ansi/rtf_a_texto.h"
#include "text/ansi/utf8_a_ansi.h"
#include "text/braille/codigo_braille.h"

namespace {

std::string Read(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const char* path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error(std::string("cannot write ") + path);
}

std::string Repeat(const std::string& s, int copies) {
  std::string out;
  out.reserve(s.size() * copies);
  for (int i = 0; i < copies; ++i) out += s;
  return out;
}

// The text as an RTF document of one paragraph per line, accents escaped.
std::string MakeRtf(const std::string& text) {
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs24\n";
  static const char kHex[] = "0123456789abcdef";
  for (char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (c == '\n') {
      rtf += "\\par\n";
    } else if (c == '\\' || c == '{' || c == '}') {
      rtf += '\\';
      rtf += c;
    } else if (b >= 0x80) {
      rtf += "\\'";
      rtf += kHex[b >> 4];
      rtf += kHex[b & 15];
    } else if (c != '\r') {
      rtf += c;
    }
  }
  return rtf + "}\n";
}

// An 8-bit Word file as the plain reading sees one: binary header, a zero
// before the text, CR paragraphs, a field every few paragraphs, CR + zero at
// the end.
std::string MakeDoc(const std::string& text) {
  std::string doc(1024, '\0');
  doc += "Este es el libro.\r";
  int paragraph = 0;
  for (char c : text) {
    if (c == '\r') continue;
    if (c != '\n') {
      doc += c;
      continue;
    }
    doc += '\r';
    if (++paragraph % 8 == 0) doc += "\x13 PAGEREF _Toc1 \\h \x14" "12\x15 ";
  }
  return doc + std::string("\r\0\0\0\0", 5);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: ansi_bench <converter> <input> <output> [copies]\n";
    return 2;
  }
  const std::string what = argv[1];
  try {
    const std::string in = Read(argv[2]);
    const int copies = argc > 4 ? std::stoi(argv[4]) : 1;
    namespace ansi = text::ansi;
    std::string out;
    if (what == "html") out = ansi::HtmlAAnsi(in);
    else if (what == "rtf") out = ansi::RtfATexto(in);
    else if (what == "doc") out = ansi::DocATxtDirecto(in, argv[2]);
    else if (what == "docplain") out = ansi::LimpiarTextoDoc(ansi::LeerDocPorPalabras(in, argv[2]));
    else if (what == "braille") out = ansi::BrailleAANSI(in);
    else if (what == "ascii") out = ansi::ASCIIAANSI(in);
    else if (what == "utf8") out = ansi::Utf8AAnsi(in);
    else if (what == "make-rtf") out = MakeRtf(Repeat(in, copies));
    else if (what == "make-doc") out = MakeDoc(Repeat(in, copies));
    else if (what == "make-braille") out = text::braille::CodigoBraille(Repeat(in, copies), 34, 28).value_or("");
    else throw std::runtime_error("unknown converter " + what);
    Write(argv[3], out);
  } catch (const std::exception& e) {
    std::cerr << "ansi_bench: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
