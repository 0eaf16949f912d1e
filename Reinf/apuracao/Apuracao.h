#pragma once
// The apuração's life without widgets: its number, its creation (one per head office and
// month), its deletion, and what the window shows of its state: the status texts of the events
// and which buttons each series' state allows.
#include <QDate>
#include <QHash>
#include <QString>
#include <span>

namespace db {
class Connection;
}

namespace reinf {

struct ApuracaoReinf;

// A whole number typed above 0, else the sequence `PrxInternoApuracaoReinf`.
qint64 NumeroDaApuracao(db::Connection &conexao, const QString &digitado);

// A new apuração of the month of `periodo` (kept as its first day) for the head office
// `filial`, with the branch's environment ("2" when it has none). Refused with the reason (the
// text returned) when the branch or the period is missing, or when the head office already has
// an apuração of that month; empty when made.
QString CriarApuracao(db::Connection &conexao, qint64 interno, const QString &filial, const QDate &periodo);

// The saved apuração moved to another head office or month, while nothing of it was sent and no
// other apuração holds that month; the reason when refused, empty when moved.
QString MudarApuracao(db::Connection &conexao, const ApuracaoReinf &apuracao, const QString &filial, const QDate &periodo);

// Why the apuração cannot be deleted: some event of a series was sent ("2", "3" or "4"); empty
// when every event is "1" or empty.
QString RecusaDaExclusao(const ApuracaoReinf &apuracao);
// The apuração and its participants' rows, in one transaction.
void ExcluirApuracao(db::Connection &conexao, qint64 interno);

// The five status labels of the event tabs.
struct RotuloDeStatus {
    const char *Rotulo;     // "R-2010:"
    const char *Coluna;     // its column
    const char *NaoEnviado; // the text of "1" (or empty)
    const char *Serie;      // the series column that tells a reopened period, or none
};
std::span<const RotuloDeStatus> RotulosDeStatus();
// The text of a status ("1" to "4"; empty or not a number is "1"; anything else is empty). A
// closing accepted and then reopened shows the open period, as its series does.
QString TextoDoStatus(const RotuloDeStatus &rotulo, const QHash<QString, QString> &colunas);

// The buttons of a series by its state: "0", "1" or empty enable the events and the closing and
// disable the reopening; "2" the reverse; any other value keeps them.
struct BotoesDaSerie {
    bool Mudam = true;
    bool Eventos = false;
    bool Reabertura = false;
};
BotoesDaSerie BotoesPelaSerie(const QString &status);

}
