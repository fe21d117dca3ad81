#pragma once

#include "common/base_logic.h"
#include "pages/setting/authorize_trade_state.h"

// The controller of the grant dialog, owned by it: the trade password goes to the server only as
// its digest, and the new grant is kept by the session's user and the stored row.
class AuthorizeTradeLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthorizeTradeLogic)
public:
    explicit AuthorizeTradeLogic(bool granted, QObject* parent = nullptr);
    ~AuthorizeTradeLogic() override;

    const AuthorizeTradeState& state() const { return m_state; }
    // The grant after the change went through: the opposite of the opening one.
    bool newGrant() const { return !m_state.granted; }

    // Grants or withdraws with `tradePassword`; an empty one sends nothing.
    void confirm(const QString& tradePassword);

private:
    AuthorizeTradeState m_state;
};
