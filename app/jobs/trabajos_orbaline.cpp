#include "app/jobs/trabajos_orbaline.h"
