#pragma once

#include <memory>

#include <QSize>
#include <QWidget>

#include "support/quote_feed_fixture.h"
#include "support/started_view.h"

// A view test on the real quote feed (QuoteFeedFixture) with a window for the page under test.
class QuoteFeedViewTest : public QuoteFeedFixture<StartedViewTest> {
protected:
    void TearDown() override;

    // Makes the page in a window of `size`, over the whole window, and shows it.
    template <class Page>
    Page* open(QSize size)
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto* page = new Page(window.get());
        page->setGeometry(window->rect());
        window->show();
        return page;
    }

    std::unique_ptr<QWidget> window;
};
