#pragma once

#include <functional>
#include <utility>

#include <QString>
#include <QWidget>

class QLabel;
class RadioListTileSuper;

// A row of two radio tiles of the display tab, values 0 and 1, each with a heading-coloured title.
// The titles are read again from `texts` at every language or theme switch, so translated ones
// follow the language.
class RadioPairRow : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RadioPairRow)
public:
    using Texts = std::function<std::pair<QString, QString>()>;

    ~RadioPairRow() override;

    // Shows `groupValue` as the chosen one.
    void setGroupValue(int groupValue);

protected:
    RadioPairRow(int groupValue, std::function<void(int)> onChanged, Texts texts, const char* firstName,
                 const char* secondName, QWidget* parent);

private:
    void retranslate();

    Texts m_texts;
    QLabel* m_first = nullptr;
    QLabel* m_second = nullptr;
    RadioListTileSuper* m_firstTile = nullptr;
    RadioListTileSuper* m_secondTile = nullptr;
};
