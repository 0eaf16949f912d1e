#include "Sf/ObjetosDoEditor.h"

#include "Repositorio/core/ModuloDados.h"
#include "Sf/EdicaoDocFinanceiro.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <optional>

TTributos::TTributos(TEdicaoDocFinanceiro *editor) : QObject(editor) { setObjectName(QStringLiteral("Tributos")); }

TEdicaoDocFinanceiro *TTributos::Editor() const { return static_cast<TEdicaoDocFinanceiro *>(parent()); }

TSaldoInsumoObra::TSaldoInsumoObra(QObject *dono, int tipoDeDocumento) : QObject(dono), tipo_(tipoDeDocumento)
{
    setObjectName(QStringLiteral("SaldoInsumoObra"));
}

void TSaldoInsumoObra::AdicionarInsumo(int obra, int, double, double)
{
    if (obra > 0)
        ++insumos_;
}

TEdicaoDocFinanceiroPrevisao::TEdicaoDocFinanceiroPrevisao(QObject *dono) : QObject(dono)
{
    setObjectName(QStringLiteral("Previsao"));
}

void TEdicaoDocFinanceiroPrevisao::ZerarPrevisao(bool receber, int numprev)
{
    if (numprev <= 0)
        return;
    db::Connection &c = ModuloDados->Empresa;
    std::optional<db::TransactionGuard> propria;
    if (!c.inTransaction())
        propria.emplace(c);
    const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    db::Params p;
    p.add(db::Param(QStringLiteral("N"))).setValue(numprev);
    c.execute(QStringLiteral("update %1 set VALOR = 0, VALORLCTO = 0 where NUMINT = :N").arg(lado), p);
    c.execute(QStringLiteral("update %1EV set VALOR = 0 where NUMDOC = :N").arg(lado), p);
    c.execute(QStringLiteral("update %1CC set VALOR = 0 where NUMDOC = :N").arg(lado), p);
    if (propria)
        propria->commit();
}

TListaRateio::TListaRateio(QObject *dono) : QObject(dono) { setObjectName(QStringLiteral("ListaRateio")); }
