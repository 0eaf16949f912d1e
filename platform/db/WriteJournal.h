#pragma once
#include <QHash>
#include <QSet>
#include <QString>

namespace db {

class Dataset;

// While one is alive, what this thread writes is noted: the tables the datasets' own row
// writes reach (with the dataset that wrote), and the tables that statements run through a
// dataset or a connection name after UPDATE, INSERT INTO, DELETE, FROM, JOIN or INTO. A stored
// procedure, or a statement of any other kind, may write anything. A save reads back, from
// this, only what someone else than the dataset showing it may have changed.
class WriteJournal {
public:
    WriteJournal();
    ~WriteJournal();
    WriteJournal(const WriteJournal &) = delete;
    WriteJournal &operator=(const WriteJournal &) = delete;
    // Notes no more; what it noted stays to be asked.
    void stop();

    // Whether `table` was written by a statement, a procedure or a dataset other than `except`.
    bool writtenByOthers(const QString &table, const Dataset *except) const;
    // The tables written (folded names, without database), and whether anything unknown ran.
    QSet<QString> tables() const;
    bool anything() const { return anything_; }

    // Called by the datasets and connections.
    static void noteRow(const QString &table, const Dataset *writer);
    static void noteStatement(const QString &text);
    static void noteProcedure();
    static bool active();

    // While one lives, nothing this thread runs is noted: for work whose writes no dataset
    // shows, such as a numbering counter.
    class Pause {
    public:
        Pause();
        ~Pause();
        Pause(const Pause &) = delete;
        Pause &operator=(const Pause &) = delete;

    private:
        WriteJournal *saved_;
    };

private:
    QHash<QString, QSet<const Dataset *>> writers_;   // nullptr: a statement
    bool anything_ = false;
    WriteJournal *outer_ = nullptr;
    bool stopped_ = false;
};

}
