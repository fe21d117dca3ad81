#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QString>
#include <QWidget>

#include "common/controls/btn_info.h"

class OBIconButton;
class OutlinedButton;
class QHBoxLayout;
class QLabel;
class RadioListTileSuper;

// The head row of the trade screen's record lists, 46 high: filter radio tiles on the left, then
// at the right end the refresh button and the outlined action buttons in the order they are added.
class RecordHeadRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordHeadRow)
public:
    static constexpr int kHeight = 46;

    // One radio tile: its value and the translation key of its label.
    struct Filter {
        int value = 0;
        QString titleKey;
    };

    // Tiles are named `namePrefix` followed by their value.
    RecordHeadRow(const std::vector<Filter>& filters, int groupValue, std::function<void(int)> onChanged,
                  const QString& namePrefix, QWidget* parent = nullptr);
    ~RecordHeadRow() override;

    void setGroupValue(int groupValue);
    OBIconButton* addRefresh(const BtnInfo& info, std::function<void()> onTap);
    OutlinedButton* addAction(const QString& titleKey, const QString& objectName, std::function<void()> onTap);

private:
    void retranslate();

    std::vector<std::pair<QLabel*, QString>> m_titles;
    std::vector<RadioListTileSuper*> m_tiles;
    QHBoxLayout* m_row = nullptr;
};
