// Compiles: a check may use the core. Shows that the refusals above are the layers' doing.
#include "checks/checks.h"
#include "core/report.h"
