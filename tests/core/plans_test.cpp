#include "core/plans/detect.h"
