#pragma once
// A small company in memory: a branch in São Paulo with its local "001", a customer and a
// supplier, the states' rates and the CFOPs the examples use.
#include "tributos/Consultas.h"
#include "tributos/Linhas.h"

namespace cenario {

inline tributos::ConsultasEmMemoria Consultas()
{
    using namespace tributos;
    ConsultasEmMemoria c;
    DadosLocal sp;
    sp.Filial = QStringLiteral("001");
    sp.estado = QStringLiteral("SP");
    sp.OptanteSimplesNacional = QStringLiteral("N");
    c.Locais[QStringLiteral("001")] = sp;
    c.Clientes[QStringLiteral("1")] = DadosCliente{QStringLiteral("S"), QStringLiteral("SP"), QStringLiteral("SP"), {}, {}, {}, {}};
    c.Fornecedores[QStringLiteral("2")] = DadosFornecedor{QStringLiteral("SP"), QStringLiteral("S"), QStringLiteral("N")};
    c.Estados[QStringLiteral("SP")] = DadosEstado{12, 18, {}};
    c.Estados[QStringLiteral("BA")] = DadosEstado{7, 18, {}};
    c.CFOPs[QStringLiteral("5102")] = DadosCFOP{QStringLiteral("R"), QStringLiteral("P")};
    c.CFOPs[QStringLiteral("6108")] = DadosCFOP{QStringLiteral("C"), {}};
    c.CFOPs[QStringLiteral("3102")] = DadosCFOP{QStringLiteral("R"), {}};
    c.CFOPs[QStringLiteral("2556")] = DadosCFOP{QStringLiteral("C"), {}};
    c.CFOPs[QStringLiteral("1102")] = DadosCFOP{QStringLiteral("R"), {}};
    return c;
}

// A sale (kind 14) inside the state, from the local to customer 1.
inline tributos::Contexto Venda()
{
    tributos::Contexto ctx;
    ctx.Tipo = 14;
    ctx.Receber = true;
    ctx.CalculaICMS = true;
    ctx.UFOrigem = ctx.UFDestino = QStringLiteral("SP");
    ctx.ContribuinteICMSCliente = QStringLiteral("S");
    return ctx;
}

inline tributos::Cabecalho CabecalhoDaVenda()
{
    tributos::Cabecalho cab;
    cab.LOCAL = QStringLiteral("001");
    cab.CLIENTE = 1;
    cab.CODFIS = QStringLiteral("5102");
    cab.DATAEMI = QDate(2024, 5, 10);
    cab.indFinal = QStringLiteral("0");
    return cab;
}

// An entry (kind 7) from supplier 2.
inline tributos::Contexto Entrada()
{
    tributos::Contexto ctx;
    ctx.Tipo = 7;
    ctx.Receber = false;
    ctx.CalculaICMS = true;
    ctx.UFOrigem = ctx.UFDestino = QStringLiteral("SP");
    return ctx;
}

inline tributos::Cabecalho CabecalhoDaEntrada()
{
    tributos::Cabecalho cab;
    cab.LOCAL = QStringLiteral("001");
    cab.FORNECEDOR = 2;
    cab.CODFIS = QStringLiteral("1102");
    cab.DATAEMI = QDate(2024, 5, 10);
    return cab;
}

// The last value a routine wrote into a column; null when it never wrote it.
inline QVariant Escrito(const tributos::Escritas &escritas, const QString &coluna)
{
    QVariant v;
    for (const tributos::Escrita &e : escritas)
        if (e.Coluna == coluna)
            v = e.Valor.isNull() ? QVariant(QStringLiteral("<nulo>")) : e.Valor;
    return v;
}
inline double Numero(const tributos::Escritas &escritas, const QString &coluna)
{
    return Escrito(escritas, coluna).toDouble();
}
inline int Vezes(const tributos::Escritas &escritas, const QString &coluna)
{
    int n = 0;
    for (const tributos::Escrita &e : escritas)
        n += e.Coluna == coluna;
    return n;
}

}
