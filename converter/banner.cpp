/*
 * Holds the usage text for the command syntax and prints the banner at most once per run, with the
 * settings' banner_printed flag as the only record that it was printed.
 */
#include "converter/banner.h"

namespace converter {

// Italian summary of the options, each line ended by CR LF like the banner; it only describes
// them, and nothing here checks values against the ranges it lists.
const std::string_view kUsageText =
    "Formato del comando: VORANDEL [opzioni] file[.TXT]|@file[.LST] [file [...]]\r\n"
    "Opzioni ammesse:\r\n"
    "/D=dir     cartella di destinazione delle sottocartelle per i file MP3\r\n"
    "/T=A|D|W   tipo testi Dos o Windows\r\n"
    "/G=N|n     numero massimo di file per gruppo (n=5=50)\r\n"
    "/F=n       dimensione in K dei frammenti\r\n"
    "/RF=testo  testo riga frammentazione manuale\r\n"
    "/NF=testo  stringa da anteporre al nome del file\r\n"
    "/TI=S|N    impostazione dei titoli nei frammenti\r\n"
    "/L=id      lingua (id=IT,UK,FR,SP,DE,PB,US)\r\n"
    "/V=n       voce (n=0-8)\r\n"
    "/VE=n      velocita' di sintesi (n=70-1297)\r\n"
    "/TO=n      tonalita' di sintesi (n=70-422)\r\n"
    "/VO=n      volume (n=1-100)\r\n"
    "/PT=n      pausa di silenzio in testa al file MP3 (n=0-5000)\r\n"
    "/PC=n      pausa di silenzio in coda al file MP3 (n=0-5000)\r\n"
    "/SA=8|11   sampling rate di uscita sintesi\r\n"
    "/RS=S|N|n  resampling del flusso MP3 (n=8,11,12,16,22,32,44,48)\r\n"
    "/BR=n      bitrate compressione MP3 (8,16,32,48,64,96,128)\r\n"
    "/I3=S|N    accoda ID3Tag V1\r\n"
    "/P=0|1     priorita' del processo (0-bassa, 1=normale)\r\n"
    "/VB=n      livello di verbosita' (0-3)\r\n"
    "/CC=S|N    conferma cancellazione\r\n"
    "/AF=S|N    avvisi in finestra\r\n"
    "/TEST      non genera i file ma vocalizza\r\n"
    "/R         riprende l'ultima conversione interrotta\r\n"
    "Comando per l'impostazione della sintesi VOX:\r\n"
    "VORANDEL /VOXSETUP=file|dir\r\n";

// Writes kBanner and sets the flag, so later calls with the same settings print nothing, whichever
// code set the flag.
void PrintBanner(ConverterSettings& settings, std::ostream& out) {
  if (settings.banner_printed) return;
  out << kBanner;
  settings.banner_printed = true;
}

}  // namespace converter
