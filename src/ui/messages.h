#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace kalvora::ui {

// Every message box and yes/no question of the program goes through here, so that tests (and
// snapshot rendering) can answer them without a modal box ever waiting for a click.
class Messages {
  public:
    // Answers a question (true = yes); for plain messages the answer is ignored.
    using Responder = std::function<bool(const QString& text)>;

    static void info(QWidget* parent, const QString& text, const QString& title = QStringLiteral("Kalvora"));
    static bool ask(QWidget* parent, const QString& text, const QString& title = QStringLiteral("Kalvora"));
    // A yes/no question that may also be put aside (Esc or the window's close button): then it
    // answers neither. With a responder installed it is put aside while setPutAside(true) holds.
    enum class Answer { Yes, No, PutAside };
    static Answer askOrPutAside(QWidget* parent, const QString& text, const QString& title);
    static void setPutAside(bool putAside);

    // Asks for a file to save to; "" when the user cancels. With a responder installed the file
    // answer gives the name (none: cancelled) and the caption is recorded.
    static QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                const QString& filter);
    // Asks for an existing file to open, the same way.
    static QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                const QString& filter);
    // Asks for a folder, the same way.
    static QString folderName(QWidget* parent, const QString& caption, const QString& folder);
    using FileAnswer = std::function<QString(const QString& caption)>;
    static void setFileAnswer(FileAnswer answer);

    // Runs one of the program's own modal dialogs (the printer set-up); with a responder installed
    // it is not shown: its title is recorded and it counts as cancelled.
    static int runDialog(QDialog& dialog);

    // With a responder installed no box is shown; every text is recorded instead.
    static void setResponder(Responder responder);
    static const QStringList& recorded();
    static void clearRecorded();
};

} // namespace kalvora::ui
