#pragma once

namespace kalvora::ui {

// Makes Qt's own buttons and dialogs (message-box buttons, the printer and file dialogs) speak
// Simplified Chinese, from Qt's installed translations. False when they are not installed; the
// program then runs with Qt's English texts.
bool installQtTranslations();

} // namespace kalvora::ui
