#pragma once

class DevServer;

// Each area of the devserver adds its endpoints here.
void addStartupRoutes(DevServer& server);
void addMarketRoutes(DevServer& server);
void addTradeRoutes(DevServer& server);
