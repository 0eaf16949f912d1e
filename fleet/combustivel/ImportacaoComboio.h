#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}

// One row of the import's result list: a note to create, and what became of it.
struct TLinhaDaImportacao {
    QString Equipamento, Data, Local, Marcacao, Erro;
    // the editor's warnings on the note, listed after its outcome
    QStringList Avisos;
    QString Resultado() const { return Avisos.isEmpty() ? Erro : Erro + QStringLiteral(" (") + Avisos.join(QStringLiteral("; ")) + u')'; }
};

struct TResultadoDaImportacao {
    QList<TLinhaDaImportacao> Notas;
    // Typed lines that no note could take (a quantity without a reading, a number that is not
    // one): the import refuses them before anything else, naming each.
    QStringList Recusadas;
    QString Fase;
    int Geradas = 0;
    bool Cancelada = false;
};

// The group of a typed line: prefix, yyyymmdd, place and the reading as 12 characters with "."
// and two decimals, sorted as text without regard to case. The mode is left out: items ignore
// it, so lines of one equipment, day, place and reading are one note whatever their modes.
QString ChaveDoGrupo(const QString &linha);

// Turns the typed lines into internal lubrication notes, one per equipment, day, place and
// reading with an item per line. Every note is prepared first (equipment, place, compartments,
// products, the vehicle's asset); only when all of them are sound is each one typed into a hidden
// editor of kind 46 and saved through it, all in one transaction: a note the editor refuses is
// listed with its message, the others are still tried, and nothing is kept. The list is emptied
// when the notes were committed and left as it was otherwise. `agora` gives the server's moment,
// whose time of day goes into DATSAI. `avancar` is told of each note before it is typed (its
// position from 0, the number of notes and the equipment's prefix); `cancelado` is asked after
// each one, and a cancelled run keeps nothing.
TResultadoDaImportacao ImportarAbastecimentoComboio(db::Connection &c, QStringList &linhas, const QDateTime &agora,
                                                    const std::function<bool()> &cancelado = {},
                                                    const std::function<void(int, int, const QString &)> &avancar = {});
