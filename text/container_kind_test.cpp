/*
 * Builds small ZIP archives in memory with HacerZip and checks the kind judged from their content,
 * including other office types, a plain archive, a bare ZIP signature and text with no archive at
 * all. The second test writes an EPUB to the temporary directory, checks that TipoDeContenedor
 * reads it while TipoDeArchivo still answers "bin", then removes the file and expects empty.
 */
#include "text/container_kind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "text/books/test_zip.h"
#include "text/file_kind.h"

namespace text {
namespace {

using books::HacerZip;

TEST(ContainerKindTest, TellsTheBooksApartByContent) {
  const std::string tipos_docx =
      R"(<Types><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
  const struct {
    std::string contenido;
    std::string tipo;
  } casos[] = {
      {HacerZip({{"mimetype", "application/epub+zip", true}, {"META-INF/container.xml", "<c/>"}}), "epub"},
      {HacerZip({{"mimetype", "application/vnd.oasis.opendocument.text\n"}}), "odt"},
      {HacerZip({{"[Content_Types].xml", tipos_docx}, {"word/document.xml", "<d/>"}}), "docx"},
      // A spreadsheet, a workbook, any other archive: none of the three.
      {HacerZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}), ""},
      {HacerZip({{"[Content_Types].xml", "<Types>spreadsheetml.sheet.main+xml</Types>"}}), ""},
      {HacerZip({{"leeme.txt", "hola"}}), ""},
      {std::string("PK\x03\x04") + " not a container at all", ""},
      {"application/epub+zip", ""},
  };
  for (const auto& c : casos) {
    // Each case must hold bytes, so an empty answer comes from the judgement and not from empty
    // input.
    ASSERT_FALSE(c.contenido.empty());
    EXPECT_EQ(ContainerKindOfContent(c.contenido), c.tipo) << c.tipo;
  }
}

TEST(ContainerKindTest, ReadsTheFileAndLeavesTheKindJudgementAsItWas) {
  const auto ruta = std::filesystem::temp_directory_path() / "orb_container_kind.epub";
  {
    std::ofstream out(ruta, std::ios::binary);
    out << HacerZip({{"mimetype", "application/epub+zip", true}});
  }
  EXPECT_EQ(TipoDeContenedor(ruta.string()), "epub");
  EXPECT_EQ(TipoDeArchivo(ruta.string()), "bin");
  std::filesystem::remove(ruta);
  // Once removed, the file cannot be read, so the four-byte check fails and empty comes back.
  EXPECT_EQ(TipoDeContenedor(ruta.string()), "");
}

}  // namespace
}  // namespace text
