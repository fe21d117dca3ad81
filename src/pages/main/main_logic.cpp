#include "pages/main/main_logic.h"

MainLogic::MainLogic(QObject* parent) : BaseLogic(parent) {}
