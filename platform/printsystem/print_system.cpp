/*
 * Chooses the print system that every caller reaches and turns a job's fate or a queue's state
 * into the text shown to the user. printSystem returns a function-local CUPS instance unless a
 * ScopedPrintSystem has set the replacement pointer; each scope keeps the pointer it found and
 * puts it back when destroyed, so nested scopes must end in reverse order. The text helpers return
 * an empty string when there is nothing to tell, and add the print system's reason only when it is
 * not blank.
 */
#include "platform/printsystem/print_system.h"

#include "platform/printsystem/cups_print_system.h"

namespace printsystem {

namespace {

PrintSystem*& replacement()
{
    static PrintSystem* current = nullptr;
    return current;
}

QString withReason(const QString& text, const QString& reason)
{
    // A reason of "  sin papel " gives "text: sin papel"; a blank or all-space reason leaves the
    // text alone.
    return reason.trimmed().isEmpty() ? text : text + QStringLiteral(": ") + reason.trimmed();
}

QString noAnswerText(const QString& queue)
{
    return printsystem::noAnswerText() + QStringLiteral(": no se pudo imprimir en la impresora ") + queue;
}

} // namespace

QString noAnswerText()
{
    return QStringLiteral("El sistema de impresión no respondió en %1 segundos").arg(kWaitSeconds);
}

PrintSystem& printSystem()
{
    static CupsPrintSystem cups;
    return replacement() ? *replacement() : cups;
}

ScopedPrintSystem::ScopedPrintSystem(PrintSystem& replacementSystem) : m_previous(replacement())
{
    replacement() = &replacementSystem;
}

ScopedPrintSystem::~ScopedPrintSystem()
{
    replacement() = m_previous;
}

QString fateText(const QString& queue, const JobFate& fate)
{
    switch (fate.fate) {
    case Fate::Printed:
    case Fate::Queued:
        return QString();
    case Fate::Held:
        return withReason(QStringLiteral("La impresora %1 está detenida").arg(queue), fate.reason)
            + QStringLiteral(". El trabajo espera en su cola y se imprimirá cuando la impresora se reanude.");
    case Fate::Refused:
        return withReason(QStringLiteral("La impresora %1 no aceptó el trabajo").arg(queue), fate.reason);
    case Fate::NoAnswer:
        return noAnswerText(queue);
    }
    // Reached only if the fate holds a value outside the listed enumerators.
    return QString();
}

QString queueText(const QString& queue, const QueueState& state)
{
    if (state.answer == QueueState::Answer::NoAnswer)
        return noAnswerText(queue);
    // Missing and NoPrintSystem fall through to an empty text here, as does a Ready queue that
    // accepts.
    if (state.answer == QueueState::Answer::Ready && !state.accepting)
        return withReason(QStringLiteral("La impresora %1 no acepta trabajos").arg(queue), state.message);
    return QString();
}

} // namespace printsystem
