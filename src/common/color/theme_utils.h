#pragma once

#include <optional>

#include <QColor>
#include <QObject>
#include <QString>

enum class ThemeMode {
    Light,
    Dark,
};

// What the application is told about a theme variant; the GUI turns it into palette and fonts.
struct ThemeData {
    bool dark = true;
    QString fontFamily = QStringLiteral("Black");
    // Unselected check boxes and radio buttons.
    QColor unselectedWidgetColor = QColor::fromRgba(0xFF7F8D9B);
};

// The theme in effect: the user's choice in "topicColor" (1 light, anything else dark) and the
// mode last handed to the application. The GUI connects to the two signals of instance(): it
// restyles on themeApplied and rebuilds every view on rebuildRequested.
class ThemeUtils final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemeUtils)
public:
    // The theme of the run, created and destroyed by the app's services.
    static ThemeUtils& instance();
    // Makes `utils` (not owned) the theme of the run; nullptr when it goes.
    static void install(ThemeUtils* utils);

    explicit ThemeUtils(QObject* parent = nullptr);
    ~ThemeUtils() override;

    // True when "topicColor" reads 0; otherwise whether the applied theme is dark (light while
    // none has been applied yet).
    static bool isDark();
    static ThemeMode getLocalProfileAboutThemeModel();
    static ThemeData getLocalProfileAboutThemeData();
    static ThemeData lightThemeData();
    static ThemeData darkThemeData();

    // Hands a mode and its data to the application (the root application at start, changeTheme later).
    static void applyTheme(ThemeMode mode, const ThemeData& data);
    // Applies the stored choice now, then updateTheme.
    static void changeTheme();
    // After 250 ms: asks every view to rebuild, then publishes EventNight on the main bus.
    static void updateTheme();

    // Forgets the applied theme, as before the application existed (tests).
    static void resetForTest();

Q_SIGNALS:
    void themeApplied(ThemeMode mode, const ThemeData& data);
    void rebuildRequested();

private:
    std::optional<ThemeMode> m_appliedMode;
};
