#pragma once

#include "common/base_logic.h"
#include "pages/finance/finance_apply_state.h"
#include "utils/common/param_map.h"
#include "utils/eventbus/event_bus.h"

// The controller of the financing application panel: the option lists, the existing application
// of the type-3 trade account and the submission of a new one.
class FinanceApplyLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceApplyLogic)
public:
    explicit FinanceApplyLogic(QObject* parent = nullptr);
    ~FinanceApplyLogic() override;

    void onInit() override;
    void onClose() override;

    const FinanceApplyState& state() const { return m_state; }

    void queryFinanceRecord(const ParamMap& params);
    // Whether a list may open: only on the application form.
    bool canPick() const { return m_state.applyId < 1; }
    // "申请": the checks, then the submission.
    void replyFinance();

    // From the main window's state; empty and 0 until it has loaded them.
    QString accountNo() const;
    qint64 organUserType() const;
    // Whether "申请" acts: not for the institution kind -1, not after a successful application.
    bool applyEnabled() const;

    // The height of an option list: 30 a row up to `maxRows` rows, then that height and a scroll.
    static int listHeight(qsizetype rows, int maxRows);
    // The Content of the last row of `lines` whose ID is `ratio`, or empty when none is.
    static QString lineOf(const QList<ConfigurationItem>& lines, const QString& ratio);

private:
    void queryConfigure();
    // The chosen period and ratio in the words of the lists as they are now.
    void renameChoices();

    FinanceApplyState m_state;
    EventSubscription m_streamPopPeriod;
    EventSubscription m_streamPopRatio;
    EventSubscription m_streamLanguage;
};
