#pragma once

#include <QString>

#include "common/base_logic.h"
#include "pages/mine/mine_state.h"

// The controller of the account page: the tab of its lower band. It has no start-up work and no
// subscriptions; the panels and tabs have controllers of their own.
class MineLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MineLogic)
public:
    // The part that redraws the tab bar and the shown tab page.
    static inline const QString kPartTabs = QStringLiteral("tabs");
    static constexpr int kTabCount = 3;

    explicit MineLogic(QObject* parent = nullptr);

    const MineState& state() const { return m_state; }

    // Shows tab `index`; an index outside the three tabs is ignored.
    void changeListType(int index);

private:
    MineState m_state;
};
