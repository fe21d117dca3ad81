#pragma once

#include "common/base_logic.h"
#include "pages/trade/option/option_trade_state.h"
#include "services/bean/trade_option_model.h"

class TextEditingController;

// The controller of the current OTC option contracts: the filters, the list load (through the
// main window's controller, which keeps the list and its live prices) and the detail link.
class OptionTradeLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionTradeLogic)
public:
    explicit OptionTradeLogic(QObject* parent = nullptr);
    ~OptionTradeLogic() override;

    const OptionTradeState& state() const { return m_state; }
    TextEditingController* contractNoController() const { return m_contractNo; }
    TextEditingController* nameController() const { return m_name; }

    void onInit() override;

    // The list request with the filters as they stand.
    RepTradeOption request() const;
    // "查询": loads the list with the present filters.
    void getList();
    // "重置": empties both fields, shows "全部" and loads the list.
    void resetCondition();
    // Opens the status drop-down; closeStatusType is a tap beside it.
    void selectStatusType();
    void closeStatusType();
    // A status chosen in the drop-down: remembered for the next query, nothing is loaded.
    void chooseStatus(int index);
    // "详情": fetches the contract and opens its detail.
    void optionDetail(qint64 id);

private:
    OptionTradeState m_state;
    TextEditingController* m_contractNo = nullptr;
    TextEditingController* m_name = nullptr;
};
