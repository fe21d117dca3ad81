#include "pages/message/message_logic.h"

MessageLogic::MessageLogic(QObject* parent) : BaseLogic(parent) {}
