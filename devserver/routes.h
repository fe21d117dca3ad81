#pragma once

class DevServer;

// Each area of the devserver adds its endpoints here.
void addStartupRoutes(DevServer& server);
void addLoginRoutes(DevServer& server);
void addSettingRoutes(DevServer& server);
void addNoticeRoutes(DevServer& server);

// Controls of the live quote feed (dev/mq/quote, dev/mq/bad) and its publisher.
void addQuoteFeedRoutes(DevServer& server);
void addMarketRoutes(DevServer& server);
void addTradeRoutes(DevServer& server);
void addAccountRoutes(DevServer& server);
void addFundRoutes(DevServer& server);
// dev/funds: balances, penalty rates and slow interest replies per account and currency.
void addFundControlRoutes(DevServer& server);
void addBankCardRoutes(DevServer& server);
// dev/options: more OTC option contracts, or one without exercise data.
void addOptionControlRoutes(DevServer& server);
// After the account routes: some of its financing endpoints are replaced.
void addFinanceRoutes(DevServer& server);
// The history lists' export files, made from the rows of the list routes.
void addExportRoutes(DevServer& server);
