/*
 * Opens windows by name. create looks up a factory in the sorted table, and open reuses a live
 * window from live_ or makes and registers one, shows it, and handles the opener as asked. A menu
 * stores its name on the windows it opens, so showMainMenu can return there. endProgram stops
 * multimedia and exits without closing windows unless a test ending is set.
 */
#include "navigator.h"

#include "messages.h"
#include "sound.h"

#include "core/texts.h"

#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kalvora::ui {

Navigator& Navigator::instance()
{
    static Navigator navigator;
    return navigator;
}

void Navigator::setWindowTable(std::span<const WindowEntry> table)
{
    table_ = table;
}

FormWindow* Navigator::create(std::string_view name) const
{
    // lower_bound needs the table sorted by name. It stops at the first entry not less than the
    // name, and the equality check rejects a neighbour that merely follows it.
    const auto it = std::lower_bound(table_.begin(), table_.end(), name,
                                     [](const WindowEntry& e, std::string_view n) { return e.name < n; });
    if (it == table_.end() || it->name != name)
        return nullptr;
    return it->create();
}

FormWindow* Navigator::find(std::string_view name) const
{
    const auto it = live_.find(name);
    // A QPointer turns null once its window is deleted, so a deleted window reads as not live and
    // open makes a new one.
    return it == live_.end() ? nullptr : it->second.data();
}

FormWindow* Navigator::open(std::string_view name, QWidget* opener, Opener how)
{
    FormWindow* window = find(name);
    if (!window) {
        window = create(name);
        if (!window) {
            Messages::info(opener, QString::fromUtf8(kComingSoon));
            return nullptr;
        }
        // This overwrites any stale entry whose pointer has gone null.
        live_[std::string(name)] = window;
    }
    window->show();
    window->raise();
    window->activateWindow();
    if (opener && opener != window) {
        // Only a staying opener takes the new window with it when destroyed; a hidden or closed
        // opener is not tied to it.
        if (how == Opener::Stays)
            closeWithOpener(window, opener);
        if (how == Opener::Hides)
            opener->hide();
        else if (how == Opener::Closes)
            opener->close();
    }
    return window;
}

void Navigator::closeWithOpener(FormWindow* window, QWidget* opener)
{
    // A window opened on top of another one belongs to it: when that opener closes for good, the
    // window closes too. Only its latest opener counts.
    window->setProperty("kalvoraOpener", QVariant::fromValue(static_cast<QObject*>(opener)));
    QPointer<FormWindow> child(window);
    // The connection has the window as context, so it is dropped if the window goes first. The
    // property check ignores openers the window has since moved on from.
    QObject::connect(opener, &QObject::destroyed, window, [child](QObject* gone) {
        if (child && child->property("kalvoraOpener").value<QObject*>() == gone)
            child->close();
    });
}

void Navigator::endProgram()
{
    closeAllMultimedia();
    if (ending_) {
        ending_();
        return;
    }
    // std::_Exit skips stdio cleanup, so output is flushed first.
    std::fflush(nullptr);
    std::_Exit(0);
}

namespace {

// The name of the menu a window was opened from; the menu itself closes, so its name is kept.
constexpr char kReturnMenu[] = "kalvoraReturnMenu";

} // namespace

FormWindow* Navigator::showMainMenu(QWidget* leaving)
{
    const QByteArray from = leaving ? leaving->property(kReturnMenu).toByteArray() : QByteArray();
    // With no recorded menu name, the "start" window is opened.
    FormWindow* menu = open(from.isEmpty() ? std::string_view("start") : std::string_view(from.constData()));
    // The menu found may be the leaving window itself, which must then stay open.
    if (leaving && leaving != menu)
        leaving->close();
    return menu;
}

void openFromMenu(QWidget* menu, std::string_view target)
{
    PlaySoundEffect(Sound::Click);
    // An empty target goes back to the menu this menu came from, or "start". Otherwise the menu
    // closes, and its object name is stored on the opened window only if that window opened.
    if (target.empty())
        Navigator::instance().showMainMenu(menu);
    else if (FormWindow* window = Navigator::instance().open(target, menu, Opener::Closes))
        window->setProperty(kReturnMenu, menu->objectName().toLatin1());
}

} // namespace kalvora::ui
