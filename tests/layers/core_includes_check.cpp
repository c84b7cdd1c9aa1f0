// Must not compile: the core sits below the checks and cannot see their headers.
#include "checks/checks.h"
