// Must not compile: what a sheet says sits below the writers, which bring Qt, and cannot see them.
#include "sheet/writer.h"
