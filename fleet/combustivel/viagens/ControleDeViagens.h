#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

namespace db {
class Connection;
}

// The trips of the transport documents: the driver's working day, the reimbursements, and the
// fuellings linked to the document through their `VinculoCTR`.

// One meal (or the overnight stay): its columns in `PARTS` and `DocViagens`, the hours used
// while `PARTS` has none, and the question asked when the trip's value is not the standard.
struct TRegraDaRefeicao {
    const char *Nome;          // "Almoço", "Jantar", "Pernoite"
    const char *HoraInicial;   // PARTS: the journey starts before this hour
    const char *HoraFinal;     // PARTS: the journey ends after this hour
    int InicialPadrao, FinalPadrao;
    const char *ValorPadrao;   // PARTS: the standard reimbursement
    const char *ValorDaViagem; // DocViagens
    const char *Pergunta;
};
const std::array<TRegraDaRefeicao, 3> &RegrasDasRefeicoes();

struct TParametrosDaViagem {
    std::array<int, 3> HoraInicial{}, HoraFinal{};
    std::array<QVariant, 3> Valor; // null where PARTS has none
};
TParametrosDaViagem LerParametrosDaViagem(db::Connection &c);

struct TDiarias {
    int Diarias = 0; // the journey's days rounded to the nearest, plus 1
    int Dias = 0;    // those days minus 1 when it ends on a later day, else 0
    std::array<int, 3> Refeicoes{};
    int Toco = 0;    // hours at the site beyond 24
};
// Each meal counts start (the journey starts before its first hour) + end (ends after its
// second hour) + Dias when the journey spans days; a same-day journey counts the start only.
TDiarias CalcularDiarias(const QDateTime &inicio, const QDateTime &fim, const QDateTime &chegada, const QDateTime &saida,
                         const TParametrosDaViagem &p);

struct TViagem {
    int Documento = 0;
    bool Existe = false; // a DocViagens row is there
    QDateTime InicioJornada, ChegadaCanteiro, SaidaCanteiro, FimJornada;
    QVariant KmInicial, KmFinal;
    QString ObsMotorista;
    std::array<QVariant, 3> Valor; // lunch, dinner, overnight
};
TViagem LerViagem(db::Connection &c, int documento);

// An empty reimbursement takes the standard silently; one that differs asks `perguntar` (the
// meal's index) and takes the standard on yes.
void AjustarReembolsos(TViagem &v, const TParametrosDaViagem &p, const std::function<bool(int)> &perguntar);

struct TAbastecimentoDaViagem {
    bool Externo = false; // DOCPAG "Abastecimento externo", else DOCREC "Abastecimento interno"
    int Numint = 0;
    bool Marcado = false;
};

// The trip row (when given) and the links of the fuellings (when given) in one transaction. A
// document with any marked row is linked, `where VinculoCTR is null`; one with none is
// unlinked only where it is linked to this trip. A fuelling that another trip linked meanwhile
// rolls the whole closing back.
// With `lida` (the row as the dialog opened it), a trip row another desk changed meanwhile is
// refused, never overwritten.
void GravarViagem(db::Connection &c, int documento, const TViagem *viagem, const QList<TAbastecimentoDaViagem> *abastecimentos,
                  const TViagem *lida = nullptr);
// Whether two readings of a trip row hold the same values (amounts to the cent).
bool MesmaViagem(const TViagem &a, const TViagem &b);

// The kilometres driven, or null while the readings do not give them.
QVariant KmRodados(const QString &inicial, const QString &final);
