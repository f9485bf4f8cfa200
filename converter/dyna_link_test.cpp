/*
 * Tests DynaLink and BoundFunction against the built encoder library: each error's full message,
 * and one cached entry point that is really called.
 */
#include "converter/dyna_link.h"

#include <gtest/gtest.h>

#include "encoder/lame_enc.h"

namespace {

using converter::BoundFunction;
using converter::DynaLink;

const std::string kEncoderLibrary = std::string(ORB_BIN_DIR) + "/liblame_enc.so";

TEST(DynaLink, MissingLibraryFailsWithThePathAndTheSystemCode) {
  DynaLink library("/nonexistent/liblame_enc.so");
  try {
    // The library is opened only on this first lookup, so the load error surfaces here.
    library.Get("beInitStream");
    FAIL() << "no error";
  } catch (const converter::EDLLoadLibError& e) {
    EXPECT_STREQ(e.what(),
                 "Impossibile caricare la libreria /nonexistent/liblame_enc.so, errore codice 2");
  }
}

TEST(DynaLink, MissingEntryPointNamesFunctionAndLibrary) {
  DynaLink library(kEncoderLibrary);
  BoundFunction<BeCloseStreamFn> missing(library, "beFlushStream");
  try {
    // The call's lookup of a name the library lacks throws before the argument is used.
    missing(nullptr);
    FAIL() << "no error";
  } catch (const converter::EDLGetProcError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Impossibile trovare la funzione beFlushStream nella DLL " + kEncoderLibrary);
  }
}

TEST(DynaLink, BoundFunctionCallsThroughTheCachedEntryPoint) {
  DynaLink library(kEncoderLibrary);
  BoundFunction<BeCloseStreamFn> close_stream(library, "beCloseStream");
  BeCloseStreamFn first = close_stream.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(close_stream.get(), first);
  // A null handle reaches the real entry point, which rejects it.
  EXPECT_EQ(close_stream(nullptr), BE_ERR_INVALID_HANDLE);
}

}  // namespace
