// Must not compile: the answer to a line is any front end's, and cannot see the batch tool's I/O.
#include "cli/line_io.h"
