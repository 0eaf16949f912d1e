// The maintenance foreman opens "Movimento" > "Programação" > "Depto manutenção...", searches
// March, types the exit date of the open order in its row and leaves the grid: the order is
// closed and its pending service waits as a predictive request; the next search no longer
// lists it. Purchasing, from "Depto compras...", types a requisition's order status.
#include "operador/Operador.h"

#include <QAbstractItemView>

using namespace operador;

namespace {

// Two tests work the scheduling grid from two departments' menu entries: each seeds its own rows,
// opens the window, limits the period to March 2026, types into one cell and reads the result from
// the database and the grid. No button applies the edit: Tab ends it, and the following Pesquisar
// takes the operator out of the grid and lists again, so the checks come after that second search.
// The seeded dates fall inside the typed period.
class Programacao : public SuiteConectada {};

TEST_F(Programacao, SaidaDigitadaNaGrade)
{
    // The rows go in from what is referred to towards what refers to it: branch, workshop, model,
    // vehicle, equipment, service, then order 5 with its one item. The PARFROTA setting is written
    // here too, so the handling of pending items does not hang on whatever value the database had.
    for (const char *sql : {
             "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')",
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL, eOficina) values ('OF1', 'Oficina', '01', 'S')",
             "insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Seqüência) values ('CAT', 'Carregadeira', 'S', 'Hora')",
             "insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values (1, 'Carregadeira 1', 'CAT', 'H', 'OF1', 'Ativo')",
             "insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (1, 'CR-01', 'CAT')",
             "insert into TABSER (CODIGO, DESCRICAO, Tipo) values ('LB01', 'Troca de óleo', 'Lubrificação')",
             "update PARFROTA set ModoTratamentoItensPendentesOS = '2'",
             "insert into OSINTERNASM (NUMOS, CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Local) values "
             "(5, '2026OF100005P', 'A', 'P', 'CR-01', '2026-03-02', 'OF1')",
             "insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS) values (5, 1, 'LB01', 'P', 'L')",
         })
        Executar(QString::fromUtf8(sql));
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Programação"), QString::fromUtf8("Depto manutenção...")},
                                  QString::fromUtf8("Programação"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    DigitarData(janela, QStringLiteral("dtpDataIni"), QStringLiteral("01/03/2026"));
    DigitarData(janela, QStringLiteral("dtpDataFim"), QStringLiteral("31/03/2026"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    // The steps below act on row 0, so the test stops unless the order is the only row.
    ASSERT_EQ(grade->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The stored code 2026OF100005P is shown in groups: year 2026, workshop OF1, number 00005 and
    // type P, with hyphens between.
    EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Manutenção\nNº OS")), QStringLiteral("2026-OF1-00005-P"));
    // A heading holds its group on the first line and the column's own name on the second, so the
    // line break is part of the name to look for.
    ClicarNaCelula(grade, 0, QString::fromUtf8("Manutenção\nSaída"));
    Digitar(QStringLiteral("05/03/2026"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    // The column is read as a date with time, so only the date part is compared.
    EXPECT_EQ(Valor(QString::fromUtf8("select Saída from OSINTERNASM where NUMOS = 5")).toDateTime().date(), QDate(2026, 3, 5))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The order's service now waits in SvPend for the same equipment, with NUMOS null as no order
    // has taken it up. A count of 1 also rules out its being written twice.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from SvPend where Equipamento = 'CR-01' and NUMOS is null")).toInt(), 1);
    // The period was not changed between the searches, so the row is missing because the order was
    // closed.
    EXPECT_EQ(grade->model()->rowCount(), 0);
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

// Purchasing opens "Depto compras...", finds the sector's requisition and types its order
// status; the order's dates are not theirs to change.
TEST_F(Programacao, StatusDoPedidoPelasCompras)
{
    // Requisition 40 names a sector and no equipment, so the column shared by both must show the
    // sector, Usina.
    for (const char *sql : {
             "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')",
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL, eOficina) values ('OF1', 'Oficina', '01', 'S')",
             "insert into Requisição (Número, Data, Local, Setor, Necessidade) values (40, '2026-03-03', 'OF1', 'Usina', '2026-03-10')",
         })
        Executar(QString::fromUtf8(sql));
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Programação"), QString::fromUtf8("Depto compras...")},
                                  QString::fromUtf8("Programação"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    DigitarData(janela, QStringLiteral("dtpDataIni"), QStringLiteral("01/03/2026"));
    DigitarData(janela, QStringLiteral("dtpDataFim"), QStringLiteral("31/03/2026"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(grade, 0, QStringLiteral("Equipamento ou setor")), QStringLiteral("Usina"));
    ClicarNaCelula(grade, 0, QStringLiteral("Insumos\nStatus do pedido"));
    Digitar(QStringLiteral("Em cotação"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    EXPECT_EQ(Valor(QString::fromUtf8("select Situação from Requisição where Número = 40")).toString(), QString::fromUtf8("Em cotação"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // Unlike a closed order, the requisition stays listed after the edit. Read after the new
    // search, the cell shows the stored status and not text left over from typing.
    EXPECT_EQ(TextoDaCelula(grade, 0, QStringLiteral("Insumos\nStatus do pedido")), QString::fromUtf8("Em cotação"));
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

}
