#include "kline_chart/stock_quote_day.h"

#include "services/bean/stock_info.h"

void StockQuoteDay::start(const StockInfo& stock)
{
    m_innerCode = stock.innerCode;
    m_market = QuoteDayRule::marketOf(stock);
    m_day = m_rule.today(m_market);
    m_takenDay = m_day;
    m_newest.reset();
    m_dataReloadedFor = QDate();
}

bool StockQuoteDay::isFor(const StockInfo& stock) const
{
    return m_day.isValid() && m_innerCode == stock.innerCode;
}

bool StockQuoteDay::follow()
{
    const QDate now = m_rule.today(m_market);
    if (!m_day.isValid() || now == m_day)
        return false;
    // The clock may also go back (a demo market set days back): the day shown is the clock's
    // either way, but only a later one keeps the newest stamp taken, so that a late quote of the
    // day before does not bring its figures back.
    if (now < m_day)
        m_newest.reset();
    m_day = now;
    m_takenDay = now;
    return true;
}

bool StockQuoteDay::take(std::optional<qint64> time)
{
    QDate day;
    if (!m_rule.take(m_market, m_day, time, m_newest, &day))
        return false;
    if (day.isValid())
        m_takenDay = day;
    return true;
}

bool StockQuoteDay::beforeOpen()
{
    return m_rule.beforeOpen(m_market, m_day);
}

bool StockQuoteDay::takeSnapshot(std::optional<qint64> time)
{
    return QuoteDayRule::takeSnapshot(time, m_newest);
}

bool StockQuoteDay::startsDataReload()
{
    if (m_dataReloadedFor == m_day || beforeOpen())
        return false;
    m_dataReloadedFor = m_day;
    return true;
}
