#pragma once

#include <QObject>

#include "services/api/api_call.h"
#include "services/bean/reference_data.h"

// The start-up lists of banks and countries.
class LoadInitApi final {
public:
    // A GET on the REST base; the lists are the object under "data" inside the envelope's data.
    static void getLoadConfigInfo(QObject* context, ApiCall::Success<LoadInitConfig> onOk, ApiCall::Failure onFail);
};
