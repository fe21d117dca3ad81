#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

struct StockInfo;
class QLineEdit;
class StockSuggestionBoxView;

// The title bar's stock search: a field with the search icon at its start and, while it holds
// text, a clear icon at its end. Each change of the text asks for the suggestions, shown in a card
// under the field that lies over the pages; the arrow keys move through them, Enter chooses,
// Escape closes the card. A chosen stock is reported and the field empties.
class StockSearchBoxView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockSearchBoxView)
public:
    static constexpr int kWidth = 220;

    explicit StockSearchBoxView(std::function<void(const StockInfo&)> onChoose, QWidget* parent = nullptr);
    ~StockSearchBoxView() override;

    QLineEdit* field() const { return m_field; }
    // The card of suggestions, or null before the first query.
    StockSuggestionBoxView* suggestions() const;
    bool suggestionsShown() const;
    // Whether `globalPoint` lies on the card of suggestions while it is shown.
    bool cardContains(const QPoint& globalPoint) const;
    // Takes the focus from the field and closes the card.
    void dropFocus();
    // Texts and colours again for the language and theme in effect.
    void restyle();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void search(const QString& text);
    void openCard();
    void closeCard();
    void choose(const StockInfo& stock);
    QRect clearIconRect() const;

    std::function<void(const StockInfo&)> m_onChoose;
    QLineEdit* m_field = nullptr;
    QPointer<StockSuggestionBoxView> m_card;
};
