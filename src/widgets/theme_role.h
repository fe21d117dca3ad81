#pragma once

#include <cstddef>
#include <string_view>

class ColorRef;
class QString;
class QWidget;

// What a themed widget is, for the one style sheet of the theme (ThemePalette): a view marks its
// widgets with a role and the colours of the table they take, and never holds a style sheet or a
// palette of its own. The marks live in one dynamic property, the one the theme's sheet selects on,
// so a widget built, hidden or set aside before a theme switch takes the new theme with everything
// else.
namespace ThemeRole {

// The names of the marks, as ThemeMarks files them: the role; a colour of the table (a key, or one
// of the design's fixed colours) for the text, the background, a 1-pixel outline, and the text and
// outline while disabled.
inline constexpr char property[] = "themeRole";
inline constexpr char textProperty[] = "themeText";
inline constexpr char backgroundProperty[] = "themeBack";
inline constexpr char borderProperty[] = "themeBorder";
inline constexpr char disabledProperty[] = "themeOff";
inline constexpr char disabledBorderProperty[] = "themeOffBorder";
// The handle of a slim vertical scroll bar inside the marked area.
inline constexpr char handleProperty[] = "themeHandle";
// The outline of a field while it has the focus.
inline constexpr char focusProperty[] = "themeFocus";
// The dynamic property that holds every mark of the widget, "role:filled text:KEY back:#FF222222",
// which the sheet selects on alone (`[theme~="text:KEY"]`): Qt looks each property a sheet names up
// by its name, for every widget at every polish, and one lookup is cheaper than eight.
inline constexpr char marksProperty[] = "theme";

// A page's own background (the window's colour).
inline constexpr char page[] = "page";
// The large title of a page.
inline constexpr char title[] = "title";
// Body text.
inline constexpr char text[] = "text";
// Labels and hints in the quieter colour.
inline constexpr char secondary[] = "secondary";
// A list or table over a screen's rows, with its header.
inline constexpr char list[] = "list";
// A button filled with its background colour, corners of 2 pixels, no outline.
inline constexpr char filled[] = "filled";
// A button drawn as its outline and text on what lies below, corners of 2 pixels.
inline constexpr char outlined[] = "outlined";
// A button or field with neither background nor outline: its text (or picture) alone.
inline constexpr char bare[] = "bare";
// A text field on what lies below, corners of 2 pixels, its outline its border colour.
inline constexpr char field[] = "field";
// A dialog's button: filled, corners of 4 pixels, outlined in its text colour while it has the focus.
inline constexpr char dialog[] = "dialog";
// A prompt's button: filled, corners of 2 pixels, outlined in its text colour while it has the focus.
inline constexpr char prompt[] = "prompt";
// A flat text button: no background or outline, outlined in its text colour while it has the focus.
inline constexpr char link[] = "link";
// A month calendar to pick days from.
inline constexpr char calendar[] = "calendar";
// A text field or read-only box with 8 pixels inside its outline on each side.
inline constexpr char wideField[] = "wideField";
// A plain outline around other controls, square corners.
inline constexpr char frame[] = "frame";
// The quote list: a strip under the rows for its horizontal bar, a round thumb in each bar.
inline constexpr char quoteTable[] = "quoteTable";
// A box of other controls: its outline and background, corners of 2 pixels.
inline constexpr char box[] = "box";

// The roles of single screens, whose rules the screen writes itself (ThemeScreenRules).
inline constexpr char accountBox[] = "accountBox";
inline constexpr char aheadOverBox[] = "aheadOverBox";
inline constexpr char algoTimeBox[] = "algoTimeBox";
inline constexpr char cardPopList[] = "cardPopList";
inline constexpr char depositCard[] = "depositCard";
inline constexpr char depositClear[] = "depositClear";
inline constexpr char depositSlot[] = "depositSlot";
inline constexpr char depositStart[] = "depositStart";
inline constexpr char financeRecordAction[] = "financeRecordAction";
inline constexpr char flowBox[] = "flowBox";
inline constexpr char historyBox[] = "historyBox";
inline constexpr char historyTable[] = "historyTable";
inline constexpr char limitWarn[] = "limitWarn";
inline constexpr char optionContracts[] = "optionContracts";
inline constexpr char optionDot[] = "optionDot";
inline constexpr char safetyPlaceholder[] = "safetyPlaceholder";
inline constexpr char searchCodeList[] = "searchCodeList";
inline constexpr char segmentItem[] = "segmentItem";
inline constexpr char settingCard[] = "settingCard";
inline constexpr char settingConfirm[] = "settingConfirm";
inline constexpr char settingField[] = "settingField";
inline constexpr char settingModify[] = "settingModify";
inline constexpr char settingOutlined[] = "settingOutlined";
inline constexpr char statementDateBox[] = "statementDateBox";
inline constexpr char suggestions[] = "suggestions";
inline constexpr char withdrawAll[] = "withdrawAll";
inline constexpr char withdrawBox[] = "withdrawBox";

// Every role a control can take: the one list, which a role given to set() is checked against
// while the code compiles.
inline constexpr const char* kRoles[] = {
    page, title, text, secondary, list, filled, outlined, bare, field, dialog, prompt, link, calendar,
    wideField, frame, quoteTable, box,
    accountBox, aheadOverBox, algoTimeBox, cardPopList, depositCard, depositClear, depositSlot, depositStart,
    financeRecordAction, flowBox, historyBox, historyTable, limitWarn, optionContracts, optionDot,
    safetyPlaceholder, searchCodeList, segmentItem, settingCard, settingConfirm, settingField, settingModify,
    settingOutlined, statementDateBox, suggestions, withdrawAll, withdrawBox,
};

// Never defined: reached only while compiling a role the list lacks, where it stops the build with
// its name in the message.
void notARoleOfTheTheme();

consteval bool isRole(std::string_view name)
{
    for (const char* role : kRoles) {
        if (name == role)
            return true;
    }
    notARoleOfTheTheme();
    return false;
}

// A role of the list, checked when the code compiles: `set(w, "page")` and `set(w, ThemeRole::page)`
// build, `set(w, "pgae")` does not.
class Role final {
public:
    template <std::size_t N>
    consteval Role(const char (&name)[N]) : m_name(name, N - 1)
    {
        isRole(m_name);
    }

    constexpr std::string_view name() const { return m_name; }

private:
    std::string_view m_name;
};

void set(QWidget* widget, Role role);
// The colours a widget takes from the table; a call that changes a colour of a shown widget
// restyles it at once.
void setText(QWidget* widget, const ColorRef& color);
void setBackground(QWidget* widget, const ColorRef& color);
void setBorder(QWidget* widget, const ColorRef& color);
// The text, and the outline, while the widget is disabled.
void setDisabled(QWidget* widget, const ColorRef& color);
void setDisabledBorder(QWidget* widget, const ColorRef& color);

// The outline while the widget has the focus.
void setFocus(QWidget* widget, const ColorRef& color);
// A slim vertical scroll bar (6 pixels, no arrows) with a handle of `color` in the area.
void setHandle(QWidget* area, const ColorRef& color);

// The value `widget` carries for the mark `name` (property, textProperty, ...), or an empty string.
QString valueOf(const QWidget* widget, const char* name);

// The name a colour goes by in the theme's sheet: a key as it is, a fixed colour as "#AARRGGBB".
QString toneName(const ColorRef& color);
// The selector's part that picks the widgets marked with `value` by the mark `property`:
// `[theme~="text:KEY"]` for textProperty and KEY.
QString selector(const char* property, const QString& value);

}  // namespace ThemeRole
