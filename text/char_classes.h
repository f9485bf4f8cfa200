// Character classes of Spanish text in Windows-1252 bytes. Byte 0 belongs to
// no class.
#pragma once

#include <bitset>

namespace text {

bool EsVocalMinuscula(char c);            // a e i o u ü
bool EsVocalMayuscula(char c);            // A E I O U Ü
bool EsVocalAcentuadaMinuscula(char c);   // á é í ó ú
bool EsVocalAcentuadaMayuscula(char c);   // Á É Í Ó Ú
// 'b'..'z' that are not vowels, plus ñ and Ñ.
bool EsConsonanteMinuscula(char c);
bool EsDigito(char c);

// The plain vowel of an acute-accented vowel (á -> a, Á -> A); 0 for every
// other byte, meaning there is no accent to remove.
char QuitarAcento(char c);

// Bytes that separate words: all but 'A'..'Z', 'a'..'z', C1..DA and E1..FA.
const std::bitset<256>& DelimitadoresPalabra();
bool EsDelimitador(char c);

}  // namespace text
