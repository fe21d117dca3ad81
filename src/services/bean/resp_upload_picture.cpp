/*
 * Reads the result of an upload and maps it back under the same keys.
 */
#include "services/bean/resp_upload_picture.h"

#include "utils/common/json_reader.h"

RespUploadPicture RespUploadPicture::read(JsonReader& r)
{
    RespUploadPicture p;
    p.url = r.text(QStringLiteral("url"));
    p.objectId = r.text(QStringLiteral("object_id"));
    // The only optional field: url and object_id go through text(), which requires them.
    p.fileName = r.optText(QStringLiteral("fileName"));
    return p;
}

ParamMap RespUploadPicture::toJson() const
{
    return {{QStringLiteral("url"), url}, {QStringLiteral("object_id"), objectId}, {QStringLiteral("fileName"), fileName}};
}
