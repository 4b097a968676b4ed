#pragma once

#include <QString>
#include <QStringList>
#include <functional>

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

    // With a responder installed no box is shown; every text is recorded instead.
    static void setResponder(Responder responder);
    static const QStringList& recorded();
    static void clearRecorded();
};

} // namespace kalvora::ui
