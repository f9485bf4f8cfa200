/* The header must compile as C: the record's static assertions run here too. */
#include "encoder/lame_enc.h"

const unsigned lame_enc_c_record_size = sizeof(BE_CONFIG);
