// The DAISY readers on generated flat books (daisy_index.sh times them
// against xmllint on the same files).
//   daisy_index_bench make <library> <smil files>  a book in <library>/book
//   daisy_index_bench read <book folder>           both reference passes
//   daisy_index_bench scan <book folder>           the index build's scan alone
//   daisy_index_bench build <library>              book list, index build and files
// Prints a one-line summary so the script can check the results.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "daisy/book_folder.h"
#include "daisy/index_build.h"
#include "daisy/reading_state.h"
#include "daisy/references.h"

namespace {

std::string Numbered(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%05d", n);
  return buffer;
}

// Ten clips per SMIL file in one sound file each, headings h1..h3 in turn,
// a page every fifth SMIL file.
int Make(const std::string& library, int smil_files) {
  const std::filesystem::path book = std::filesystem::path(library) / "book";
  std::filesystem::create_directories(book);
  std::ofstream ncc(book / "ncc.html", std::ios::binary);
  ncc << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
         "<meta name=\"dc:title\" content=\"Libro de prueba\" />\n</head>\n<body>\n";
  int page = 0;
  for (int i = 1; i <= smil_files; ++i) {
    const std::string n = Numbered(i);
    const int level = 1 + (i - 1) % 3;
    ncc << "<h" << level << " id=\"h" << n << "\"><a href=\"s" << n << ".smil#t1\">Section " << i
        << "</a></h" << level << ">\n";
    if (i % 5 == 0) {
      ++page;
      ncc << "<span class=\"page-normal\" id=\"pg" << page << "\"><a href=\"s" << n << ".smil#par3\">" << page
          << "</a></span>\n";
    }
    std::ofstream smil(book / ("s" + n + ".smil"), std::ios::binary);
    smil << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<smil>\n<head>\n"
            "<meta name=\"dc:title\" content=\"Libro de prueba\" />\n</head>\n<body>\n<seq>\n";
    for (int j = 1; j <= 10; ++j) {
      char clip[64];
      const int begin = (j - 1) * 2500, end = j * 2500;  // ms
      std::snprintf(clip, sizeof clip, "npt=%d.%03ds\" clip-end=\"npt=%d.%03ds", begin / 1000, begin % 1000,
                    end / 1000, end % 1000);
      smil << "<par endsync=\"last\" id=\"par" << j << "\">\n<text src=\"content.html#x" << n << "_" << j
           << "\" id=\"t" << j << "\"/>\n<audio src=\"a" << n << ".mp3\" clip-begin=\"" << clip << "\" id=\"au"
           << j << "\"/>\n</par>\n";
    }
    smil << "</seq>\n</body>\n</smil>\n";
    std::ofstream(book / ("a" + n + ".mp3"));
  }
  ncc << "</body>\n</html>\n";
  return 0;
}

int Read(const std::string& folder) {
  daisy::BookFolder files(folder);
  const daisy::BookReading r = daisy::LeerHtml(folder + "/ncc.html", files, files, nullptr);
  std::printf("smil %zu audio %zu missing %zu\n", r.smil.size(), r.audio.size(), r.missing.size());
  return 0;
}

int Scan(const std::string& folder) {
  daisy::BookFolder files(folder);
  std::ifstream in(folder + "/ncc.html", std::ios::binary);
  const std::string ncc((std::istreambuf_iterator<char>(in)), {});
  const daisy::BuiltIndex built = daisy::BuildIndex(ncc, files, nullptr);
  std::printf("clips %zu smil %zu\n", built.lists.clips(), built.lists.cad.size());
  return 0;
}

int Build(const std::string& library) {
  std::filesystem::remove_all(std::filesystem::path(library) / "book" / "info_di");
  daisy::ReadingState state;
  state.HacerListaLibrosDaisy(library, 0);
  daisy::OpenHooks hooks;
  hooks.history_path = library + "/orb_hst.txt";
  int tones = 0;
  hooks.tone = [&](double) { ++tones; };
  const daisy::OpenOutcome o = state.CrearEstructuraLibroDaisy(hooks);
  int pages = 0;
  for (int p : state.lists().pad) pages += p != 0;
  std::printf("clips %zu smil %zu pages %d headings '%s' tones %d built %d\n", state.lists().clips(),
              state.lists().cad.size(), pages, state.headings().c_str(), tones, o.built ? 1 : 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  if (mode == "make" && argc == 4) return Make(argv[2], std::atoi(argv[3]));
  if (mode == "read") return Read(argv[2]);
  if (mode == "scan") return Scan(argv[2]);
  if (mode == "build") return Build(argv[2]);
  std::fprintf(stderr, "usage: daisy_index_bench make <library> <n> | read <book> | scan <book> | build <library>\n");
  return 2;
}
