#pragma once

#include <functional>

#include <QWidget>

class QLabel;
class RadioListTileSuper;

// The skin row of the display tab: dark (0) and light (1), translated.
class ThemeSetPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemeSetPage)
public:
    ThemeSetPage(int groupValue, std::function<void(int)> onChanged, QWidget* parent = nullptr);
    ~ThemeSetPage() override;

    // Shows `groupValue` as the chosen one.
    void setGroupValue(int groupValue);

private:
    void restyle();

    QLabel* m_first = nullptr;
    QLabel* m_second = nullptr;
    RadioListTileSuper* m_firstTile = nullptr;
    RadioListTileSuper* m_secondTile = nullptr;
};
