#include "schoolserver.h"
