/*
 * Records every queue question and every job, and answers from the fields the test set. An unknown
 * queue is Missing, and the listing is empty unless reachAnswer is Answers; otherwise it is
 * sorted, since QHash keeps no order. Each job's id is its count so far, so the third job gets 3,
 * or 0 when the fate is Refused.
 */
#include "tests/support/scripted_print_system.h"

#include <QFile>

printsystem::QueueState ScriptedPrintSystem::queue(const QString& name)
{
    asked << name;
    return queues.value(name, answer(printsystem::QueueState::Answer::Missing));
}

printsystem::PrinterList ScriptedPrintSystem::printers()
{
    printsystem::PrinterList list;
    list.reach = reachAnswer;
    if (reachAnswer != printsystem::Reach::Answers)
        return list;
    list.names = queues.keys();
    list.names.sort();
    list.defaultName = defaultQueue;
    return list;
}

printsystem::JobFate ScriptedPrintSystem::submit(const QString& queue, const QString& title, const QString& pdfFile,
                                                 const printsystem::Options& options)
{
    QFile file(pdfFile);
    Job job{queue, title, options, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()};
    jobs << job;
    printsystem::JobFate out = fate;
    out.job = fate.fate == printsystem::Fate::Refused ? 0 : int(jobs.size());
    return out;
}
