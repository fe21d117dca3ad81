#pragma once

#include <QString>

#include "utils/common/param_map.h"

class JsonReader;

// The statements that the server e-mails to the user.

// Request of the statement list of a date range (yyyy-MM-dd).
struct ReqStatement {
    QString token;  // the session token; the server asks for it in the body as well
    QString startDate;
    QString endDate;

    ParamMap toJson() const;
};

// One statement; its date identifies it when it is sent.
struct RespStatement {
    QString date;
    QString name;

    static RespStatement read(JsonReader& r);
    ParamMap toJson() const;
};

// Request that e-mails the statement of `date`.
struct ReqSendBill {
    QString date;

    ParamMap toJson() const;
};
