/*
 * Chains the html passes in their required order, first decoding UTF-8 to Windows-1252 when the
 * page declares it or looks like it.
 */
#include "text/ansi/html_a_ansi.h"

#include "text/ansi/html_steps.h"
#include "text/ansi/utf8_a_ansi.h"
#include "text/file_kind.h"

namespace text::ansi {

std::string HtmlAAnsi(std::string_view pagina) {
  std::string decoded;
  if (html::DeclaresUtf8(pagina) || EsUtf8Multibyte(pagina)) {
    decoded = Utf8AAnsi(pagina);
    // decoded outlives every later use of the rebound view.
    pagina = decoded;
  }
  std::string t = html::ReadPage(pagina);
  html::RemoveScripts(t);
  html::DropBeforeBody(t);
  html::Units u = html::DecodeReferences(t);
  u = html::RemoveLineBreakTags(u);
  u = html::RemoveComments(u);
  u = html::RemoveTags(u);
  u = html::TidyLineBreaks(u);
  return html::Finish(u);
}

}  // namespace text::ansi
