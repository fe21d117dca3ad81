#pragma once

class DevServer;

// Each area of the devserver adds its endpoints here.
void addStartupRoutes(DevServer& server);
void addAccountRoutes(DevServer& server);
void addFundRoutes(DevServer& server);
void addBankCardRoutes(DevServer& server);
