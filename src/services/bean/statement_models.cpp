/*
 * Maps the statement requests to parameters and reads the statements listed in a reply.
 */
#include "services/bean/statement_models.h"

#include "utils/common/json_reader.h"

ParamMap ReqStatement::toJson() const
{
    return {{QStringLiteral("token"), token}, {QStringLiteral("startDate"), startDate}, {QStringLiteral("endDate"), endDate}};
}

RespStatement RespStatement::read(JsonReader& r)
{
    RespStatement s;
    // Both fields are optional, so a record without them reads as empty texts and does not fail
    // the list it belongs to.
    s.date = r.optText(QStringLiteral("date"));
    s.name = r.optText(QStringLiteral("name"));
    return s;
}

ParamMap RespStatement::toJson() const
{
    return {{QStringLiteral("date"), date}, {QStringLiteral("name"), name}};
}

ParamMap ReqSendBill::toJson() const
{
    return {{QStringLiteral("date"), date}};
}
