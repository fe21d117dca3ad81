#include "pages/mine/mine_logic.h"

MineLogic::MineLogic(QObject* parent) : BaseLogic(parent) {}
