#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/setting/setting_display_logic.h"

class QLabel;
class SelectLanguagePage;
class ThemeSetPage;

// The display tab of the settings: the language row ("简体中文", "English", shown as written in
// both languages) and the skin row (dark, light), each under its heading, and a tip. Each build
// reads the stored choices afresh into the controller registered while the dialog is open.
class SettingDisplayPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingDisplayPage)
public:
    explicit SettingDisplayPage(QWidget* parent = nullptr);
    ~SettingDisplayPage() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void retranslate();
    QWidget* heading(QLabel* label);

    // Gone once the dialog has closed, while this page waits for its deletion.
    QPointer<SettingDisplayLogic> m_logic;
    QLabel* m_languageHeading = nullptr;
    QLabel* m_themeHeading = nullptr;
    QLabel* m_tip = nullptr;
    SelectLanguagePage* m_languageRow = nullptr;
    ThemeSetPage* m_themeRow = nullptr;
};
