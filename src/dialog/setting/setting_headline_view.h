#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/setting/setting_headline_logic.h"

class ButtonSegmentPage;
class QVBoxLayout;

// The tab area of the settings dialog: the tab row and, below it, the page of the selected tab,
// both built anew whenever its controller rebuilds. The controller is the one registered while
// the dialog is open.
class SettingHeadlinePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingHeadlinePage)
public:
    explicit SettingHeadlinePage(QWidget* parent = nullptr);
    ~SettingHeadlinePage() override;

    SettingHeadlineLogic& logic() const { return *m_logic; }
    // The page shown now.
    QWidget* currentPage() const { return m_page; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QWidget* buildPage(int index);

    // Gone once the dialog has closed, while this page waits for its deletion.
    QPointer<SettingHeadlineLogic> m_logic;
    QVBoxLayout* m_column = nullptr;
    ButtonSegmentPage* m_tabs = nullptr;
    QWidget* m_page = nullptr;
};
