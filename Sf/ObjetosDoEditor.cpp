#include "Sf/ObjetosDoEditor.h"

#include "Sf/EdicaoDocFinanceiro.h"

TTributos::TTributos(TEdicaoDocFinanceiro *editor) : QObject(editor) { setObjectName(QStringLiteral("Tributos")); }

TEdicaoDocFinanceiro *TTributos::Editor() const { return static_cast<TEdicaoDocFinanceiro *>(parent()); }

TSaldoInsumoObra::TSaldoInsumoObra(TEdicaoDocFinanceiro *editor) : QObject(editor)
{
    setObjectName(QStringLiteral("SaldoInsumoObra"));
}

TEdicaoDocFinanceiroPrevisao::TEdicaoDocFinanceiroPrevisao(TEdicaoDocFinanceiro *editor) : QObject(editor)
{
    setObjectName(QStringLiteral("Previsao"));
}

TListaRateio::TListaRateio(TEdicaoDocFinanceiro *editor) : QObject(editor) { setObjectName(QStringLiteral("ListaRateio")); }
