#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A print system of the test's own: a cupsd with its configuration, spool and socket in a
// temporary folder, no network port, and queues that print to /dev/null. While it lives, this
// process's print calls go to it (CUPS_SERVER, and the interface thread's libcups is told so); the
// test can make it hang (stopped with SIGSTOP: it takes connections and answers nothing) or go.
// Without cupsd on the machine it does not start, and says why.
class PrivateCups {
public:
    enum class Queue {
        Accepting,  // takes jobs and prints them
        Refusing,   // cupsreject: refuses every job
        Stopped,    // cupsdisable, "sin papel": takes jobs and holds them
    };

    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Empty while it runs; else why it does not.
    const QString& unavailable() const { return m_unavailable; }
    QString socket() const;
    // Adds a queue of that kind, the print system's default when asked; false (and unavailable()
    // says why) when the print system refused it.
    bool addQueue(const QString& name, Queue kind, bool isDefault = false);
    void hang();
    void resume();
    // Ends it and removes its socket: the machine has no print system any more.
    void end();

private:
    bool run(const QString& tool, const QStringList& arguments);
    bool waitUntilAnswering();

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_unavailable;
    bool m_pointed = false;  // CUPS_SERVER names it
    bool m_hadServer = false;
    QByteArray m_previousServer;
};

// Skips the test, with the reason, when the private print system is not there.
#define SKIP_WITHOUT_CUPS(cups)                                                                           \
    do {                                                                                                  \
        if (!(cups).unavailable().isEmpty())                                                              \
            GTEST_SKIP() << (cups).unavailable().toStdString();                                          \
    } while (0)
