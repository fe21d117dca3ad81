#pragma once

#include <functional>

#include <QList>
#include <QListWidget>

#include "services/bean/finance_record.h"

// The drop-down list of a financing choice (periods, ratios): one 30-high row per option showing
// its Content; a tap hands the option to `onPick`. The list does not close itself.
class FinanceOptionPopPage final : public QListWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceOptionPopPage)
public:
    FinanceOptionPopPage(const QList<ConfigurationItem>& options, std::function<void(const ConfigurationItem&)> onPick,
                         QWidget* parent = nullptr);
    ~FinanceOptionPopPage() override;

private:
    QList<ConfigurationItem> m_options;
};
