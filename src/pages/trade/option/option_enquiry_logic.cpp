/*
 * Keeps the state of one option enquiry in step with the chosen instrument. clickStock() looks a
 * code up and passes the record to configureStock(), which fills every field except the focus,
 * cleared a moment later by a timer. Changes are announced through update().
 */
#include "pages/trade/option/option_enquiry_logic.h"

#include <QTimer>

#include "utils/common/console.h"

OptionEnquiryLogic::OptionEnquiryLogic(QObject* parent) : BaseLogic(parent)
{
}

OptionEnquiryLogic::~OptionEnquiryLogic() = default;

void OptionEnquiryLogic::clickStock(const QString& innerCode)
{
    const StockRef instrument = StockUniverse::current().stock(innerCode);
    if (!instrument)
        return;
    m_state.underlying = instrument;
    configureStock(instrument);
}

void OptionEnquiryLogic::configureStock(const StockRef& instrument)
{
    if (!instrument)
        return;
    // The universe's own record, so that live quotes written into it reach the enquiry.
    const StockRef found = StockUniverse::current().stock(instrument->innerCode);
    // An instrument the universe does not hold is still accepted, as given.
    m_state.underlying = found ? found : instrument;
    m_state.underlyingNameText = instrument->name;
    m_state.unitText = instrument->type == 3 ? QStringLiteral("万 CNY") : QStringLiteral("万 HKD");
    m_state.notionalText = QStringLiteral("100");
    m_state.chosen = true;
    m_state.code = instrument->code;
    Console::print(QString::number(instrument->type));
    // Passing `this` as context drops the timer if the logic is destroyed first.
    QTimer::singleShot(kUnfocusDelayMs, this, [this] {
        m_state.inputFocused = false;
        update();
    });
    update();
}

void OptionEnquiryLogic::focusInput()
{
    m_state.inputFocused = true;
    update();
}
