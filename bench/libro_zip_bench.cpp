// One EPUB, DOCX or ODT book to ANSI text, file to file, for
// bench/libro_zip_vs_pandoc.sh to time as a whole process beside pandoc; and
// the long inputs the script makes by repeating a document's body.
//
// Usage: libro_zip_bench epub|docx|odt <input> <output>
//        libro_zip_bench make-docx|make-odt <input> <output> <copies>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "text/books/docx_a_ansi.h"
#include "text/books/epub_a_ansi.h"
#include "text/books/odt_a_ansi.h"
#include "text/books/zip_container.h"

namespace {

// Reads the whole file as bytes; a file that cannot be opened throws, which main turns into exit
// code 1.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The part's body (between the end of the `open` tag and `close`) repeated.
std::string RepeatBody(const std::string& xml, const std::string& open, const std::string& close, int copies) {
  // If `open` is missing, find gives npos and the '>' search from npos gives npos too, so adding 1
  // wraps start to 0; for example "<w:body>" at 100 puts start at 108.
  const size_t start = xml.find('>', xml.find(open)) + 1;
  const size_t end = xml.rfind(close);
  // A close marker found only before the body's start also counts as no body.
  if (start == 0 || end == std::string::npos || end < start) throw std::runtime_error("no body in part");
  std::string out = xml.substr(0, start);
  const std::string body = xml.substr(start, end - start);
  // The copies replace the single body rather than follow it: copies 3 gives three bodies between
  // the original head and tail.
  out.reserve(xml.size() + body.size() * copies);
  for (int i = 0; i < copies; ++i) out += body;
  return out + xml.substr(end);
}

void MakeLong(const std::string& in, const std::string& out, const std::string& part, const std::string& open,
              const std::string& close, int copies) {
  const std::string bytes = Read(in);
  text::books::ZipContainer zip(bytes);
  std::string xml, error;
  if (!zip.Leer(part, xml, error)) throw std::runtime_error(error);
  const std::string longer = RepeatBody(xml, open, close, copies);
  // The whole container is copied first, so every other entry stays as it was and only the one
  // part is replaced below.
  std::filesystem::copy_file(in, out, std::filesystem::copy_options::overwrite_existing);
  int err = 0;
  zip_t* z = zip_open(out.c_str(), 0, &err);
  if (!z) throw std::runtime_error("cannot open " + out);
  // With 0 as the last argument libzip does not free the buffer and reads it at zip_close, so
  // `longer` must outlive the close two lines down.
  zip_source_t* s = zip_source_buffer(z, longer.data(), longer.size(), 0);
  if (zip_file_replace(z, zip_name_locate(z, part.c_str(), 0), s, 0) != 0 || zip_close(z) != 0) {
    throw std::runtime_error("cannot write " + out);
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    if ((mode == "make-docx" || mode == "make-odt") && argc == 5) {
      // For DOCX the body ends where "<w:sectPr" starts, so the section properties stay once in
      // the tail; for ODT the body is everything inside office:text. A non-numeric count makes
      // stoi throw, giving exit 1.
      if (mode == "make-docx") MakeLong(argv[2], argv[3], "word/document.xml", "<w:body", "<w:sectPr", std::stoi(argv[4]));
      else MakeLong(argv[2], argv[3], "content.xml", "<office:text", "</office:text>", std::stoi(argv[4]));
      return 0;
    }
    // Any four-argument mode other than epub or docx falls through to the ODT reader below.
    if (argc != 4) {
      std::cerr << "usage: libro_zip_bench epub|docx|odt <input> <output>\n";
      return 2;
    }
    const std::string bytes = Read(argv[2]);
    const text::books::LibroLeido libro = mode == "epub"   ? text::books::EpubAAnsi(bytes)
                                          : mode == "docx" ? text::books::DocxAAnsi(bytes)
                                                           : text::books::OdtAAnsi(bytes);
    // A reader that reports an error writes no output file.
    if (!libro.error.empty()) throw std::runtime_error(libro.error);
    std::ofstream(argv[3], std::ios::binary) << libro.texto;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
