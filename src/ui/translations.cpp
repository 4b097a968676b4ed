/*
 * Loads Qt's own qtbase translation for Simplified Chinese from Qt's translations folder and
 * installs it on the running application.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace kalvora::ui {

bool installQtTranslations()
{
    auto* application = QCoreApplication::instance();
    // Without an application there is nothing to install on.
    if (!application)
        return false;
    // Parented to the application; the unique_ptr frees it if loading fails.
    auto translator = std::make_unique<QTranslator>(application);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Released only on success, once the parent owns it.
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace kalvora::ui
