#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <span>
#include <string_view>

#include "form_window.h"

namespace kalvora::ui {

// What happens to the window that opens another one.
enum class Opener { Stays, Hides, Closes };

// One row of the program's window table: the window's name and how to make one.
struct WindowEntry {
    std::string_view name;
    FormWindow* (*create)();
};

// Opens windows by name from the one window table. A window that is alive (shown or hidden) is
// shown again as it was; one that was closed is created afresh.
class Navigator {
  public:
    static Navigator& instance();

    // The table of every window, sorted by name; installed once at start.
    void setWindowTable(std::span<const WindowEntry> table);
    std::span<const WindowEntry> windowTable() const { return table_; }

    // Opens the named window; the opener stays, hides or closes. A name that is not in the table
    // is a window still to come: the user is told so and nothing else happens.
    FormWindow* open(std::string_view name, QWidget* opener = nullptr, Opener how = Opener::Stays);

    // Shows the menu again as a window is left: the menu that window was opened from (the daily
    // or the games menu), else the main menu (the hidden one as it was, or a new one).
    FormWindow* showMainMenu(QWidget* leaving = nullptr);

    // The live window of that name, or nullptr.
    FormWindow* find(std::string_view name) const;

    // Creates a window from the table without showing it (for snapshots); nullptr if unknown.
    FormWindow* create(std::string_view name) const;

    // Ends the program at once: no window runs its closing steps. Tests replace the ending.
    void endProgram();
    void setProgramEnding(std::function<void()> ending) { ending_ = std::move(ending); }

  private:
    static void closeWithOpener(FormWindow* window, QWidget* opener);

    std::span<const WindowEntry> table_;
    std::map<std::string, QPointer<FormWindow>, std::less<>> live_;
    std::function<void()> ending_;
};

// What a picture menu's button does: the click sound, then the target window opens and the menu
// closes; an empty target goes back to the main menu. The opened window goes back to this menu
// when it is left.
void openFromMenu(QWidget* menu, std::string_view target);

} // namespace kalvora::ui
