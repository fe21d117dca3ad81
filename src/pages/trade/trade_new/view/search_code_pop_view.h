#pragma once

#include <functional>

#include <QList>
#include <QWidget>

#include "common/stock_universe.h"

class QLabel;
class QLineEdit;
class QTableWidget;

// The stock field of the order forms: a labelled text field that searches the stock universe by
// code, name or pinyin initials (the main window's search rule) and offers the matches in a
// drop-down under it; choosing one hands the stock to the form. Once the form has a stock the
// field shows its name with the code at the right end.
class SearchCodePopView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchCodePopView)
public:
    struct Callbacks {
        std::function<void(const QString& innerCode)> chosen;
        std::function<void(const QList<StockRef>&)> suggestions;
        std::function<void(const QString& text)> textChanged;
    };
    // `name` names the field; the drop-down is "<name>_pop". `leftString` empty: "名称/代码".
    SearchCodePopView(const QString& name, Callbacks callbacks, QWidget* parent = nullptr, int leftMargin = 20,
                      const QString& leftString = QString(), int leftWidth = 80);
    ~SearchCodePopView() override;

    // The form's search text, the chosen stock's code and whether it shows beside the name.
    void setState(const QString& text, const QString& code, bool showCode);
    void setLabelWidth(int width);
    void setFieldWidth(int width);

    QLineEdit* field() const { return m_field; }
    // The drop-down, null before the first search; and what it lists now.
    QWidget* popup() const { return m_popup; }
    const QList<StockRef>& shown() const { return m_shown; }

    // The market's name in the drop-down: "沪深", "港股", "美股", or nothing for another market.
    static QString marketName(const QString& marketNo);

    static constexpr int kPopHeight = 278;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edited(const QString& text);
    void showList(const QList<StockRef>& list);
    void hideList();
    void choose(int row);
    void restyle();
    void placePopup();

    QString m_name;
    QString m_labelKey;
    Callbacks m_callbacks;
    QLabel* m_label = nullptr;
    QLineEdit* m_field = nullptr;
    QLabel* m_code = nullptr;
    QWidget* m_popup = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_empty = nullptr;
    QList<StockRef> m_shown;
};
