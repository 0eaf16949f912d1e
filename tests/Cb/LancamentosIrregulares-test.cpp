/*
 * Stores three entries, runs the statement and parameters returned by
 * InstrucaoDosLancamentosIrregulares on the company connection, and compares the listed rows as
 * text.
 */
#include "Cb/LancamentosIrregulares.h"

#include "support/ModuloConectado.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using LancamentosIrregulares = ModuloConectado;

// Balanced entries whose binary sums are not exactly zero stay off the listing; an entry off by a
// cent is on it, with its debits and credits.
TEST_F(LancamentosIrregulares, ListaSoOQueFogeDaToleranciaDeValor)
{
    Criar(QStringLiteral("INSERT INTO LCBA2Hdr (NUMLCT, Data) VALUES (1, '2026-03-09 00:00:00'), (2, '2026-03-09 00:00:00'), "
                         "(3, '2026-03-09 00:00:00')"));
    // In binary doubles 0.1 + 0.2 gives 0.30000000000000004, so an exact comparison with 0.3 would
    // list entry 1. Entry 2 is one cent short on the debit side, and entry 3 has equal large
    // values.
    Criar(QStringLiteral("INSERT INTO LCBA2 (A02_NUMLCT, A02_D_C, A02_VALOR) VALUES "
                         "(1, 'D', 0.1), (1, 'D', 0.2), (1, 'C', 0.3), "
                         "(2, 'D', 0.1), (2, 'D', 0.2), (2, 'C', 0.31), "
                         "(3, 'D', 1234567.89), (3, 'C', 1234567.89)"));
    const TInstrucaoDoItem instrucao = InstrucaoDosLancamentosIrregulares();
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    ModuloDados->LigarDataSet(d);
    d.setSql(instrucao.Sql);
    // Binding by name from the returned map keeps the test independent of which parameters the
    // statement takes.
    for (auto p = instrucao.Parametros.cbegin(); p != instrucao.Parametros.cend(); ++p)
        d.paramByName(p.key()).setValue(p.value());
    d.open();
    QStringList linhas;
    for (d.first(); !d.eof(); d.next())
        linhas << QStringLiteral("%1: %2 / %3")
                      .arg(d.fieldByName(QStringLiteral("Lançamento")).asInteger())
                      .arg(d.fieldByName(QStringLiteral("Débitos")).asFloat(), 0, 'f', 2)
                      .arg(d.fieldByName(QStringLiteral("Créditos")).asFloat(), 0, 'f', 2);
    EXPECT_EQ(linhas, QStringList{QStringLiteral("2: 0.30 / 0.31")});
}

} // namespace
