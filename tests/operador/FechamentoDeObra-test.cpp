// The site manager closes a works' month through the follow-up menu: the works typed by number,
// its start month offered, an equipment's days typed; then reopens it.
#include "operador/Operador.h"

#include <QTableWidget>

using namespace operador;

namespace {

// Closes and reopens the month of one works through two windows opened from the menu. Each window
// is filled in by a handler registered before its menu call, and what the handler saw goes into
// local variables that are checked after Concluir. The second half needs the first, since it
// reopens the month that was just closed.
class FechamentoDeObra : public SuiteConectada {};

TEST_F(FechamentoDeObra, MesFechadoComOsDiasDoEquipamentoEReaberto)
{
    Executar(QString::fromUtf8("insert into Obra (\"Número\", Nome, Tipo, DataInicio) values (7, 'Ponte Velha', 'Obra', '2024-03-15')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo) values (40, 'Retroescavadeira', 'RE-1', 'Equipamento')"));
    Executar(QString::fromUtf8("insert into Boletim (\"Número\", Obra, Inicio, Final) values (1, 7, '2024-03-15', '2024-03-31')"));
    // Quantities 1 and 3 give the two rows unequal shares, so the way the typed days are divided
    // between them can be seen.
    Executar(QString::fromUtf8("insert into Consumo (Boletim, Insumo, Qtde) values (1, 40, 1), (1, 40, 3)"));
    EscolherSistema(QStringLiteral("Acompanhamento de Obras"));
    QString titulo, codigo;
    // Stays at -1 if the handler never runs or the grid is not found, which tells those cases from
    // an empty grid with 0 rows.
    int linhas = -1;
    respostas.Quando(
        [&](QWidget *janela) {
            titulo = janela->windowTitle();
            Preencher(janela, QStringLiteral("Obra"), QStringLiteral("7"));
            Tecla(Qt::Key_Return);
            auto *grade = janela->findChild<QTableWidget *>(QStringLiteral("grdEquipamentos"));
            linhas = grade ? grade->rowCount() : -1;
            // Without exactly one row the handler stops here, because item(0, 1) could be null.
            // The ASSERT_EQ after Concluir reports the count.
            if (linhas != 1)
                return;
            codigo = grade->item(0, 1)->text();
            grade->setFocus();
            // Column 3 takes the days; the equipment's code was read from column 1.
            grade->setCurrentCell(0, 3);
            Digitar(QStringLiteral("8"));
            Tecla(Qt::Key_Return);
            Clicar(janela, QStringLiteral("OK"));
        },
        QStringLiteral("o fechamento"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Fechamento...")});
    respostas.Concluir();
    EXPECT_EQ(titulo, QString::fromUtf8("Fechamento mensal de obra"));
    ASSERT_EQ(linhas, 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(codigo, QStringLiteral("RE-1"));
    // The 8 days are shared by quantity over the total of 4: 8 x 1/4 = 2 and 8 x 3/4 = 6. The sum
    // gives 8 and the smallest share 2, so an even split of 4 and 4 would fail the next check.
    EXPECT_EQ(Valor(QStringLiteral("select sum(Dias) from Consumo where Insumo = 40")).toDouble(), 8) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select min(Dias) from Consumo where Insumo = 40")).toDouble(), 2);
    // The date kept is the day the works began, 15 March, not the first or last day of that month.
    EXPECT_EQ(Valor(QString::fromUtf8("select Fechamento from Obra where \"Número\" = 7")).toDateTime().date(), QDate(2024, 3, 15));

    respostas.Quando(
        [&](QWidget *janela) {
            titulo = janela->windowTitle();
            Preencher(janela, QStringLiteral("Obra"), QStringLiteral("7"));
            Tecla(Qt::Key_Return);
            Clicar(janela, QStringLiteral("OK"));
        },
        QStringLiteral("a reabertura"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Reabertura...")});
    respostas.Concluir();
    EXPECT_EQ(titulo, QString::fromUtf8("Reabertura mensal de obra"));
    // This was the only month closed, so reopening it leaves no date at all rather than an earlier
    // one.
    EXPECT_TRUE(Valor(QString::fromUtf8("select Fechamento from Obra where \"Número\" = 7")).isNull()) << respostas.TextosMostrados().join(u'\n').toStdString();
}

}
