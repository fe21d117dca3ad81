#pragma once

#include <QString>

#include "utils/common/param_map.h"

class JsonReader;

// Result of a file upload, read from the reply's data: later requests refer to the file by its
// object id.
struct RespUploadPicture {
    QString url;
    QString objectId;  // JSON "object_id"
    QString fileName;  // empty when the server names none

    static RespUploadPicture read(JsonReader& r);
    ParamMap toJson() const;
};
