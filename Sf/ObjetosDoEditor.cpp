#include "Sf/ObjetosDoEditor.h"

#include "Sf/EdicaoDocFinanceiro.h"

TTributos::TTributos(TEdicaoDocFinanceiro *editor) : QObject(editor) { setObjectName(QStringLiteral("Tributos")); }

TEdicaoDocFinanceiro *TTributos::Editor() const { return static_cast<TEdicaoDocFinanceiro *>(parent()); }

TSaldoInsumoObra::TSaldoInsumoObra(TEdicaoDocFinanceiro *editor) : QObject(editor)
{
    setObjectName(QStringLiteral("SaldoInsumoObra"));
}

TEdicaoDocFinanceiroCls::TEdicaoDocFinanceiroCls(TEdicaoDocFinanceiro *editor, bool receber, bool previsoes)
    : QObject(editor), receber_(receber), previsoes_(previsoes)
{
    setObjectName(QStringLiteral("Classificacao"));
}

TEdicaoDocFinanceiroPrevisao::TEdicaoDocFinanceiroPrevisao(TEdicaoDocFinanceiro *editor) : QObject(editor)
{
    setObjectName(QStringLiteral("Previsao"));
}

TListaRateio::TListaRateio(TEdicaoDocFinanceiro *editor) : QObject(editor) { setObjectName(QStringLiteral("ListaRateio")); }
