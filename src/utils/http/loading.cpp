/*
 * Forwards each call to the overlay that is current at that moment.
 */
#include "utils/http/loading.h"

#include "utils/common/overlay.h"

namespace Loading {
void show() { Overlay::current().showLoading(); }
void dismiss() { Overlay::current().dismissLoading(); }
}  // namespace Loading
