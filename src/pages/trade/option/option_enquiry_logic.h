#pragma once

#include "common/base_logic.h"
#include "pages/trade/option/option_enquiry_state.h"

// The controller of an OTC option enquiry: the underlying chosen by its innerCode fills the
// enquiry's name field, its notional amount of "100" and the unit of the amount (ten thousands
// of CNY for a mainland instrument, of HKD otherwise). No page of the options side shows an
// enquiry yet.
class OptionEnquiryLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionEnquiryLogic)
public:
    // How long after a choice the enquiry's input gives up the focus.
    static constexpr int kUnfocusDelayMs = 10;

    explicit OptionEnquiryLogic(QObject* parent = nullptr);
    ~OptionEnquiryLogic() override;

    const OptionEnquiryState& state() const { return m_state; }

    // The instrument of `innerCode` becomes the underlying; a code that the universe does not
    // hold changes nothing.
    void clickStock(const QString& innerCode);
    // Fills the enquiry from `instrument`, taken again from the universe by its innerCode.
    void configureStock(const StockRef& instrument);
    // The enquiry's input took the focus.
    void focusInput();

private:
    OptionEnquiryState m_state;
};
