#include "pages/login/login_logic.h"

LoginLogic::LoginLogic(QObject* parent) : BaseLogic(parent) {}
