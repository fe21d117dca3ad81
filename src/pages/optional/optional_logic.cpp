#include "pages/optional/optional_logic.h"

OptionalLogic::OptionalLogic(QObject* parent) : BaseLogic(parent) {}
