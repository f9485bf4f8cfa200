// "Eliminar archivos": emptying the origin or the destination, and removing
// the MP3 files of one destination folder up to the last one heard. Deleting
// goes through the file services: to the Trash on fixed volumes, for good on
// removable and network ones (a player's stick gets its space back).
//
// Walks that delete never enter a linked folder: the link is deleted as
// itself and what it points to stays untouched.
#pragma once

#include <string>
#include <vector>

#include "app/places/entorno_lugares.h"

namespace app {

inline constexpr char kSubcarpetasDeDestino[] = "Subcarpetas de Destino";

// The files of `carpeta`'s tree and the links in it (a linked folder as one
// entry, not walked into), folder by folder in name order; hidden entries
// are left out, as the file searches leave them. Runs in `waiter`.
std::vector<std::string> ArchivosAEliminar(BackgroundWaiter& waiter, const std::string& carpeta);

// "En Origen" and "En Destino": with nothing to delete, the negative cue;
// else the file services delete the files (asking first) and, when none is
// left, the affirmative cue. Answers whether the tree was emptied.
bool EliminarEnCarpeta(EntornoLugares& entorno, const std::string& carpeta);

// The folders below `destino` (linked ones not walked into) that hold
// "*.mp3" files, as paths relative to it, in walk order.
std::vector<std::string> SubcarpetasConMp3(BackgroundWaiter& waiter, const std::string& destino);

// The input dialog's list specification: "[3 0 /s \"" names joined by "|" "\"]".
std::string ListaDeSubcarpetas(const std::vector<std::string>& nombres);

// After the listening window's "&Eliminar" on `carpeta`'s files: deletes
// `lista`'s files up to and including line `linea` (no further question),
// removes the folders left empty in `carpeta`'s tree and `carpeta` itself
// when empty unless it is `destino`, forgets the listening position
// (`PosUltRepSon`, `NumUltRepSon` to -1) and plays the affirmative cue.
bool EliminarHastaLinea(EntornoLugares& entorno, const std::vector<std::string>& lista, int linea,
                        const std::string& carpeta, const std::string& destino);

}  // namespace app
