/*
 * Copies the theme's colours into the members of an OBColorConfig, one lookup per member, all in
 * the constructor. The object is therefore a snapshot: it keeps the colours of the moment it was
 * built, and code that must follow a change of theme has to build a new one. Each literal turns
 * into a ColorKey while the code compiles, so a key that the table lacks stops the build here.
 */
#include "common/color/ob_color_config.h"

#include "common/color/ob_theme_color.h"

OBColorConfig::OBColorConfig()
{
    const AbsThemeColorConfig& theme = OBThemeColor::instance();
    // The first half of a key names the dark colour and the second the light one: this member is
    // 1E1F22 in the dark theme and FFFFFF in the light one.
    COLOR_1E1F22_FFFFFF = theme.configColor("COLOR_1E1F22_FFFFFF");
    // The seven digits at the end belong to the key and must match the table's spelling. Its
    // colours equal those of "#COLOR_FFFFFF_222222" below, yet the two are separate entries.
    COLOR_FFFFFF_2222222 = theme.configColor("COLOR_FFFFFF_2222222");
    COLOR_1E1F22_F7F9FB = theme.configColor("COLOR_1E1F22_F7F9FB");
    COLOR_111111_EAEEF0 = theme.configColor("COLOR_111111_EAEEF0");
    COLOR_2A2E34_EAEEF0 = theme.configColor("COLOR_2A2E34_EAEEF0");
    COLOR_67737D_ADB5BE = theme.configColor("COLOR_67737D_ADB5BE");
    COLOR_2A2E34_F7F9FB = theme.configColor("COLOR_2A2E34_F7F9FB");
    COLOR_A0ABB5_7A8590 = theme.configColor("COLOR_A0ABB5_7A8590");
    COLOR_F4B019_DD8A06 = theme.configColor("COLOR_F4B019_DD8A06");
    COLOR_111111_EEF1F3 = theme.configColor("COLOR_111111_EEF1F3");
    COLOR_C5CDD8_888888 = theme.configColor("COLOR_C5CDD8_888888");
    COLOR_2A2E34_F1F6FB = theme.configColor("COLOR_2A2E34_F1F6FB");
    COLOR_111111_F1F3F4 = theme.configColor("COLOR_111111_F1F3F4");
    COLOR_283139_EFF6FC = theme.configColor("COLOR_283139_EFF6FC");
    COLOR_3D5573_CFE3EB = theme.configColor("COLOR_3D5573_CFE3EB");
    COLOR_2A2E34_DDE1E6 = theme.configColor("COLOR_2A2E34_DDE1E6");
    COLOR_393F48_E3EDF5 = theme.configColor("COLOR_393F48_E3EDF5");
    COLOR_67737D_8D9CAC = theme.configColor("COLOR_67737D_8D9CAC");
    COLOR_3A3529_F9F0E5 = theme.configColor("COLOR_3A3529_F9F0E5");
    COLOR_FB5B51_E14137 = theme.configColor("COLOR_FB5B51_E14137");
    COLOR_8D9CAC_666666 = theme.configColor("COLOR_8D9CAC_666666");
    COLOR_D4E8FF_212326 = theme.configColor("COLOR_D4E8FF_212326");
    COLOR_EEEEEE_555555 = theme.configColor("COLOR_EEEEEE_555555");
    COLOR_FFFFFF_67737D = theme.configColor("COLOR_FFFFFF_67737D");
    // From here on some keys start with "#". It is part of the key, but a C++ name cannot hold it,
    // so the member goes without; dropping it from the literal would not compile.
    COLOR_111111_F9F0E5 = theme.configColor("#COLOR_111111_F9F0E5");
    COLOR_292623_FDF8F2 = theme.configColor("#COLOR_292623_FDF8F2");
    COLOR_8D9CAC_555555 = theme.configColor("COLOR_8D9CAC_555555");
    COLOR_5C5034_EDD5A1 = theme.configColor("#COLOR_5C5034_EDD5A1");
    COLOR_284B66_C9E0F6 = theme.configColor("#COLOR_284B66_C9E0F6");
    COLOR_7C3C38_F7DBDA = theme.configColor("#COLOR_7C3C38_F7DBDA");
    COLOR_C5CDD8_222222 = theme.configColor("#COLOR_C5CDD8_222222");
    COLOR_FFFFFF_222222 = theme.configColor("#COLOR_FFFFFF_222222");
    COLOR_2A2E34_F9F0E5 = theme.configColor("#COLOR_2A2E34_F9F0E5");
    COLOR_FFFFFF_555555 = theme.configColor("COLOR_FFFFFF_555555");
    COLOR_A1ADBA_818B95 = theme.configColor("COLOR_A1ADBA_818B95");
    // AppTool::fontStyle2 takes its text colour from this member.
    COLOR_C5CDD8_555555 = theme.configColor("#COLOR_C5CDD8_555555");
    COLOR_292D32_EEF1F3 = theme.configColor("COLOR_292D32_EEF1F3");
    COLOR_EEEEEE_222222 = theme.configColor("COLOR_EEEEEE_222222");
    COLOR_1E6FAF_2992E4 = theme.configColor("COLOR_1E6FAF_2992E4");
    COLOR_323436_B9B9B9 = theme.configColor("COLOR_323436_B9B9B9");
    COLOR_F4B019_F2BE49 = theme.configColor("#COLOR_F4B019_F2BE49");
    COLOR_FCBD31_DD8A06 = theme.configColor("#COLOR_FCBD31_DD8A06");
    COLOR_67737D_A5ADB5 = theme.configColor("#COLOR_67737D_A5ADB5");
    // OBColors::inputNormalBorder reads this one, once for the run.
    COLOR_4F535A_B9B9B9 = theme.configColor("#COLOR_4F535A_B9B9B9");
    COLOR_323436_DCDCDC = theme.configColor("#COLOR_323436_DCDCDC");
    COLOR_34393F_AAADB3 = theme.configColor("#COLOR_34393F_AAADB3");
    COLOR_4F535A_EEF1F3 = theme.configColor("#COLOR_4F535A_EEF1F3");
    COLOR_2A2E34_EEF1F3 = theme.configColor("#COLOR_2A2E34_EEF1F3");
}
