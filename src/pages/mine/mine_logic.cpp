/*
 * Stores a valid tab index, then asks for a redraw of the tabs.
 */
#include "pages/mine/mine_logic.h"

MineLogic::MineLogic(QObject* parent) : BaseLogic(parent) {}

void MineLogic::changeListType(int index)
{
    if (index < 0 || index >= kTabCount)
        return;
    m_state.listSelectedType = index;
    update(kPartTabs);
}
