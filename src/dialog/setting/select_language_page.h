#pragma once

#include <functional>

#include <QWidget>

class QLabel;
class RadioListTileSuper;

// The language row of the display tab: "简体中文" (0) and "English" (1), shown as written in
// both languages.
class SelectLanguagePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectLanguagePage)
public:
    SelectLanguagePage(int groupValue, std::function<void(int)> onChanged, QWidget* parent = nullptr);
    ~SelectLanguagePage() override;

    // Shows `groupValue` as the chosen one.
    void setGroupValue(int groupValue);

private:
    void restyle();

    QLabel* m_first = nullptr;
    QLabel* m_second = nullptr;
    RadioListTileSuper* m_firstTile = nullptr;
    RadioListTileSuper* m_secondTile = nullptr;
};
