// Must not compile: a check sits below the compute command and cannot see its header.
#include "compute/compute.h"
