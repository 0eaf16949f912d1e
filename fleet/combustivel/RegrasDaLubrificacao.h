#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}
class TVeiculo;

// The checks of an internal lubrication note's items and reading, shared by the lubrication
// editor and the tank truck's import.

// One limit L = C - P x C (P the top-up tolerance of PARFROTA.PorcMaxRepo, a percentage; L = C
// without one) separates the two modes: a top-up ('R') stays below L, an exchange ('T') reaches
// L without passing the capacity C.
double LimiteDeReposicao(double capacidade, double porcMaxRepo);
// Raises with the operator's message. An empty quantity or one up to 0.5 is not measured
// against the compartment; a negative one is refused.
void VerificarQuantidadeLubrificada(const QVariant &quantidade, double capacidade, double porcMaxRepo, const QString &modo);
// The capacity of that product in the compartment (its own COMPARTMODCP row); null when the
// compartment does not hold it.
QVariant CapacidadeDoProdutoNoCompartimento(db::Connection &c, int idCompartmod, int numref);
double PorcentagemMaximaDeReposicao(db::Connection &c);

// A days meter's reading: the whole days from the acquisition to the issue date.
int LeituraEmDias(const QDate &emissao, const QDate &aquisicao);

// The reading check of a note: empty, the meter's capacity and history, then by unit. An hour
// meter runs the 24-hours-a-day check when the reading moved from the one the note was opened
// with, or when the date changed (`mudouAData`).
void VerificarLeituraDaLubrificacao(TVeiculo &veiculo, int codigoVeiculo, const QVariant &leitura, const QDateTime &datsai,
                                    const QVariant &leituraLembrada, bool mudouAData);

// Brazilian numbers of the messages: thousands separators, two decimals.
QString NumeroDaMensagem(double valor);
