#pragma once

// The stamp reader lives with the market's clock below the chart code; the chart code's includes
// of this path stay as they were.
#include "utils/common/quote_stamp.h"
