/*
 * Destroys the window, and the page it owns, before the base fixture's teardown runs.
 */
#include "support/quote_feed_view.h"

void QuoteFeedViewTest::TearDown()
{
    window.reset();
    QuoteFeedFixture<StartedViewTest>::TearDown();
}
