#pragma once

#include "common/controls/color_ref.h"

// The colours of the login window and its controls. The login window is drawn light in both
// themes, so these are fixed values of the design, not theme keys.
namespace LoginColors {

// The white area of the forms and the text drawn on it.
inline ColorRef formBackground() { return ColorRef::fixed(0xFFFFFFFF); }
inline ColorRef title() { return ColorRef::fixed(0xFF222222); }
inline ColorRef note() { return ColorRef::fixed(0xFF999999); }
inline ColorRef link() { return ColorRef::fixed(0xFF999999); }

// The underlined text field.
inline ColorRef fieldText() { return ColorRef::fixed(0xFF222222); }
inline ColorRef underline() { return ColorRef::fixed(0xFFBBBBBB); }
inline ColorRef underlineFocus() { return ColorRef::fixed(0xFFF2BE49); }
inline ColorRef underlineError() { return ColorRef::fixed(0xFFEB4B42); }
inline ColorRef fieldIcon() { return ColorRef::fixed(0xFFBBBBBB); }

// The e-mail code link of the login form and the outlined code button of the reset dialogs.
inline ColorRef codeLink() { return ColorRef::fixed(0xFFEA941B); }
inline ColorRef resetCodeButton() { return ColorRef::fixed(0xFF2992E4); }

// The check-code box and its characters.
inline ColorRef captchaBox() { return ColorRef::fixed(0xFFEBDFCD); }
inline ColorRef captchaText() { return ColorRef::fixed(0xFF5B360A); }

// The filled login button and the outlined buttons of the quick-login form.
inline ColorRef loginButton() { return ColorRef::fixed(0xFFF2BE49); }
inline ColorRef loginButtonHover() { return ColorRef::fixed(0xFFE8B135); }
inline ColorRef loginButtonDisabled() { return ColorRef::fixed(0xFFF8E4B9); }
inline ColorRef loginButtonText() { return ColorRef::fixed(0xFF333333); }
inline ColorRef outlineGrey() { return ColorRef::fixed(0xFFBBBBBB); }
inline ColorRef outlineGreyText() { return ColorRef::fixed(0xFF333333); }
inline ColorRef outlineAmber() { return ColorRef::fixed(0xFFF2BE49); }
inline ColorRef outlineAmberText() { return ColorRef::fixed(0xFFEA941B); }

// The close button of the title bar.
inline ColorRef closeBackgroundHover() { return ColorRef::fixed(0xFFB71C1C); }
inline ColorRef closeBackgroundPressed() { return ColorRef::fixed(0xFFB71C1C); }
inline ColorRef closeIcon() { return ColorRef::fixed(0xFF9E9E9E); }
inline ColorRef closeIconHover() { return ColorRef::fixed(0xFFFFFFFF); }
inline ColorRef closeIconPressed() { return ColorRef::fixed(0xFFF0F0F0); }

}  // namespace LoginColors
