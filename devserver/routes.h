#pragma once

class DevServer;

// Each area of the devserver adds its endpoints here.

// Controls of the live quote feed (dev/mq/quote, dev/mq/bad) and its publisher.
void addQuoteFeedRoutes(DevServer& server);
