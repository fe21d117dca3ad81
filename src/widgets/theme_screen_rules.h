#pragma once

#include <QString>

// The rules screens add to the theme's one sheet for their own controls (selected by their roles
// and object names), each written by its screen with the colours of the theme in effect: listed
// here alone, and taken by the sheet in the order of kAll.
namespace ThemeScreenRules {

QString cardTableRules();
QString popListRules();
QString depositCardRules();
QString aheadOverBoxRules();
QString financeOptionRules();
QString safetyPlaceholderRules();
QString basicCardRules();
QString segmentItemRules();
QString phonePickerRules();
QString settingFieldRules();
QString settingModifyRules();
QString optionDetailRules();
QString algoSelectRules();
QString depositTableRules();
QString depositFormRules();
QString suggestionRules();
QString accountBoxRules();
QString flowTableRules();
QString flowOptionRules();
QString flowBoxRules();
QString financeRecordRules();
QString statementDateRules();
QString splashRules();
QString contractTableRules();
QString algoTableRules();
QString historyTableRules();
QString historyBoxRules();
QString algoTimeBoxRules();
QString limitWarnRules();
QString searchCodeRules();
QString transferPopRules();
QString withdrawBoxRules();

using Rules = QString (*)();
inline constexpr Rules kAll[] = {
    &cardTableRules,
    &popListRules,
    &depositCardRules,
    &aheadOverBoxRules,
    &financeOptionRules,
    &safetyPlaceholderRules,
    &basicCardRules,
    &segmentItemRules,
    &phonePickerRules,
    &settingFieldRules,
    &settingModifyRules,
    &optionDetailRules,
    &algoSelectRules,
    &depositTableRules,
    &depositFormRules,
    &suggestionRules,
    &accountBoxRules,
    &flowTableRules,
    &flowOptionRules,
    &flowBoxRules,
    &financeRecordRules,
    &statementDateRules,
    &splashRules,
    &contractTableRules,
    &algoTableRules,
    &historyTableRules,
    &historyBoxRules,
    &algoTimeBoxRules,
    &limitWarnRules,
    &searchCodeRules,
    &transferPopRules,
    &withdrawBoxRules,
};

}  // namespace ThemeScreenRules
