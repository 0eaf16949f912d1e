// The groupings under one cheque seen and undone, on a company made by the program: the list
// of one grouping and its cut at 100, the browse of every grouping with its totals, and the
// reversal one grouping at a time, also stopped halfway.
#include "banking/cheques/Agrupamento.h"
#include "banking/cheques/ConsultaAgrupamento.h"
#include "banking/cheques/EstornoAgrupamento.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Checks groupings, the entries sharing one NUMCHQ, as they are listed, browsed and reversed.
// Membro inserts the entries, the windows or the executor act on them, and Agrupados counts how
// many are still under a number. Reversal takes two routes: through the window, which searches,
// selects and then runs, or straight through the executor with a list of numbers. The helpers read
// over the EmpresaAdm connection, so what is checked is the stored state as well as the screen.
// Progress windows outlive a finished run and are closed at the end of a case or in TearDown.
class EstornoDeAgrupamento : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        Sql(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (1, 'Banco Um'), (2, 'Banco Dois')"));
        // Inserted only when absent, so a CHQ already in this table is not duplicated.
        ModuloDados->Geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) select 'CHQ', 'Cheque', 'Cheque' "
                                                  "where not exists (select 1 from DOCUMENT where CODDOC = 'CHQ')"));
    }
    void TearDown() override
    {
        // the progress windows left open after a finished run
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TEvolucaoEstornoAgrupamento *>(w))
                w->close();
        // Lets the closed windows handle their pending events before the base fixture is torn
        // down.
        QCoreApplication::processEvents();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // A null numdoc is written as SQL null and any other text in quotes, which keeps "not printed"
    // apart from a number made of blanks. A numchq of 0 stands for an entry outside any grouping.
    static void Membro(int numchq, double valor, int conta = 1, const char *numdoc = nullptr, const char *ticado = "N", const char *historico = "Pagamento")
    {
        Sql(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, FAVORECIDO, TICADO, NUMDOC, NUMCHQ) "
                           "values ('2026-03-05', %1, 'CHQ', 'S', %2, '%3', 'Fornecedor', '%4', %5, %6)")
                .arg(conta)
                .arg(valor)
                .arg(QString::fromLatin1(historico), QString::fromLatin1(ticado))
                .arg(numdoc ? QStringLiteral("'%1'").arg(QString::fromLatin1(numdoc)) : QStringLiteral("NULL"))
                .arg(numchq));
    }
    static int Agrupados(int numchq) { return Valor(QStringLiteral("select count(*) from DIARIO where NUMCHQ = %1").arg(numchq)).toInt(); }
    // The windows react to textEdited, which setText alone does not emit.
    static void Digitar(QLineEdit *e, const QString &texto)
    {
        e->setText(texto);
        emit e->textEdited(texto);
    }
    // The rows of an open dataset, standing back on the first.
    static int Linhas(db::Dataset &d)
    {
        // Walks the cursor through the whole dataset. On a master this also moves its detail,
        // hence the return to the first row before anything else is read.
        int n = 0;
        for (d.first(); !d.eof(); d.next())
            ++n;
        d.first();
        return n;
    }
    static QStringList Numeros(QTreeWidget *lista)
    {
        // Column 1 holds the grouping number. An empty list still has one line with a notice, so
        // callers must know that the list has real rows before trusting the result.
        QStringList r;
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            r << lista->topLevelItem(i)->text(1);
        return r;
    }
};

TEST_F(EstornoDeAgrupamento, MostrarListaCortadaEmCemEOrdenadaPorValor)
{
    // 101 entries are one more than the list shows, the smallest number that sets off the cut and
    // its warning.
    for (int i = 0; i < 101; ++i)
        Membro(5, 1);
    // Sorted as text, "9,99" would come after "10,50"; cut to whole numbers, the three tens would
    // tie. Only a comparison by full value gives the expected order.
    for (double v : {10.50, 9.99, 10.25, 10.00})
        Membro(6, v);
    TMostrarAgrupamento cem;
    cem.Mostrar(5);
    EXPECT_EQ(cem.LstDetalhar->topLevelItemCount(), 100);
    EXPECT_EQ(cem.Painel0->text(), QString::fromUtf8("Mais de 100 documentos foram encontrados, apenas 100 estão listados"));
    EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8("Apenas os primeiros 100 documentos serão listados")));
    EXPECT_EQ(cem.windowTitle(), QString::fromUtf8("Lançamentos que compõem o agrupamento número 5"));

    TMostrarAgrupamento quatro;
    quatro.Mostrar(6);
    EXPECT_EQ(quatro.Painel0->text(), QStringLiteral("4 documentos foram encontrados"));
    quatro.LstDetalharColumnClick(4);
    QStringList valores;
    for (int i = 0; i < 4; ++i)
        valores << quatro.LstDetalhar->topLevelItem(i)->text(4);
    EXPECT_EQ(valores, (QStringList{QStringLiteral("9,99"), QStringLiteral("10,00"), QStringLiteral("10,25"), QStringLiteral("10,50")}));

    TMostrarAgrupamento nenhum;
    nenhum.Mostrar(77);
    EXPECT_EQ(nenhum.Painel0->text(), QStringLiteral("0 documentos foram encontrados"));
}

TEST_F(EstornoDeAgrupamento, ConsultaUmaLinhaPorAgrupamento)
{
    // The two members differ in account and mark, so the single line has to choose a value for
    // each column.
    Membro(3, 10, 2, "0000123", "S");
    Membro(3, 15, 1, "0000123", "P");
    Membro(4, 7);
    Membro(0, 99);   // not grouped
    TAgrupamentoConsulta janela;
    db::Dataset &q = janela.qryAgrupamento;
    ASSERT_TRUE(q.isActive());
    // Four entries give two lines: 3 with two members and 4 with one. The entry with NUMCHQ 0 is
    // left out.
    ASSERT_EQ(Linhas(q), 2);
    q.first();
    EXPECT_EQ(q.fieldByName(QStringLiteral("Numero")).asInteger(), 3);
    // two accounts show as one line with the lowest; the printed cheque and the lowest mark
    EXPECT_EQ(q.fieldByName(QStringLiteral("Conta")).asInteger(), 1);
    // Account 1 is "Banco Um", yet the line shows "Banco Dois": the lowest name is taken on its
    // own, not the name of the lowest account.
    EXPECT_EQ(q.fieldByName(QStringLiteral("Descricao")).asString().trimmed(), QStringLiteral("Banco Dois"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Numdoc")).asString().trimmed(), QStringLiteral("0000123"));
    // "P" comes before "S", so it is the lowest mark.
    EXPECT_EQ(q.fieldByName(QStringLiteral("Ticado")).asString().trimmed(), QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("Valor")).asFloat(), 25);
    EXPECT_EQ(Linhas(janela.qryDetalhe), 2);
    q.next();
    // Moving the master to grouping 4 must reload the detail, from two entries to one.
    EXPECT_EQ(Linhas(janela.qryDetalhe), 1);
    EXPECT_FALSE(janela.btnIncluir->isVisible());
}

// A typed number lists its grouping even with its cheque printed; the reversal then refuses,
// naming the cheque, and leaves every member under it. One not printed loses only its NUMCHQ.
TEST_F(EstornoDeAgrupamento, NumeroDigitadoListaMesmoImpressoMasSoEstornaONaoImpresso)
{
    Membro(8, 10, 1, "0000102", "N", "Aluguel");
    Membro(8, 20, 1, "0000102", "N", "Luz");
    TEstornoAgrupamento janela;
    EXPECT_FALSE(janela.BtnPesquisar->isEnabled());
    // Plain setText is enough for this field: the button follows its content even without
    // textEdited.
    janela.edtAgrupamento->setText(QStringLiteral("9"));
    ASSERT_TRUE(janela.BtnPesquisar->isEnabled());
    janela.BtnPesquisarClick();
    EXPECT_EQ(janela.Painel0->text(), QStringLiteral("Nenhum documento agrupado foi encontrado"));
    EXPECT_FALSE(janela.BtnEstornar->isEnabled());

    janela.edtAgrupamento->setText(QStringLiteral("8"));
    janela.BtnPesquisarClick();
    // Two entries make one line, titled with one member's history followed by "e outros".
    ASSERT_EQ(janela.LstDocs->topLevelItemCount(), 1);
    EXPECT_EQ(janela.Painel0->text(), QStringLiteral("Apenas um agrupamento foi encontrado"));
    EXPECT_EQ(janela.LstDocs->topLevelItem(0)->text(0), QStringLiteral("Aluguel e outros"));
    janela.SelecionarTudo();
    janela.BtnEstornarClick();
    // The refusal covers the whole grouping; neither member may lose its NUMCHQ.
    EXPECT_EQ(Agrupados(8), 2);
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("O agrupamento 8 não pode ser estornado: o cheque 0000102 já foi impresso")))
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_FALSE(janela.BtnEstornar->isEnabled());

    // One number is null and the other seven blanks; both must count as not printed, or the
    // reversal would be refused.
    Membro(10, 10, 1, nullptr, "S", "Aluguel");
    Membro(10, 20, 1, "       ", "S", "Luz");
    janela.edtAgrupamento->setText(QStringLiteral("10"));
    janela.BtnPesquisarClick();
    ASSERT_EQ(janela.LstDocs->topLevelItemCount(), 1);
    janela.SelecionarTudo();
    janela.BtnEstornarClick();
    EXPECT_EQ(Agrupados(10), 0);
    // the payee, date and mark stay on every former member
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO where NUMCHQ is null and FAVORECIDO = 'Fornecedor' and TICADO = 'S'")).toInt(), 2);
    EXPECT_EQ(janela.LstDocs->topLevelItemCount(), 1);   // the empty list's line
    // After a run that empties the list there is no count left to show, unlike a search without
    // results, which has its own text.
    EXPECT_TRUE(janela.Painel0->text().isEmpty());
}

// Between the search and the reversal the cheque was printed, or the grouping reversed by
// someone else: nothing is undone and the run says so.
TEST_F(EstornoDeAgrupamento, ImpressoOuEstornadoNoMeioTempoRecusa)
{
    Membro(14, 10);
    Membro(15, 10);
    // The executor is called directly, so the numbers reach it without a new search, as from a
    // list that has gone stale.
    TExecutaEstornoAgrupamento executor;
    Sql(QStringLiteral("update DIARIO set NUMDOC = '0000103' where NUMCHQ = 14"));
    EXPECT_FALSE(executor.Executar({QStringLiteral("14")}));
    EXPECT_EQ(Agrupados(14), 1);
    TExecutaEstornoAgrupamento outro;
    // 16 was never inserted, which to the executor looks the same as a grouping someone else has
    // already reversed.
    EXPECT_FALSE(outro.Executar({QStringLiteral("16")}));
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("O agrupamento 16 não foi encontrado ou já teve o cheque impresso")))
        << presenter.texts().join(u'\n').toStdString();
    // A neighbouring grouping must not be touched by either refusal.
    EXPECT_EQ(Agrupados(15), 1);
}

TEST_F(EstornoDeAgrupamento, ContaEDocumentoListamOsNaoImpressos)
{
    // Two entries under number 1 must give a single line.
    Membro(1, 10);
    Membro(1, 10);
    Membro(2, 5);
    Membro(3, 5, 1, "0000777");   // printed: typed number only
    Membro(4, 5, 2);              // another account
    TEstornoAgrupamento janela;
    Digitar(janela.EdtCodConta, QStringLiteral("1"));
    Digitar(janela.EdtCodDoc, QStringLiteral("chq"));
    EXPECT_EQ(janela.EdtNomebanco->text(), QStringLiteral("Banco Um"));
    EXPECT_EQ(janela.EdtDescDoc->text(), QStringLiteral("Cheque"));
    ASSERT_TRUE(janela.BtnPesquisar->isEnabled());
    janela.BtnPesquisarClick();
    // 3 is absent because its cheque is printed, and 4 because it belongs to account 2.
    EXPECT_EQ(Numeros(janela.LstDocs), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(janela.Painel0->text(), QStringLiteral("2 agrupamentos foram encontrados"));
    // a change of the account empties the list
    Digitar(janela.EdtCodConta, QStringLiteral("2"));
    EXPECT_FALSE(janela.BtnEstornar->isEnabled());
    // The line left is the notice of an empty list, not a grouping.
    EXPECT_EQ(janela.LstDocs->topLevelItem(0)->text(0), QString::fromUtf8("Não há documentos a exibir"));
}

TEST_F(EstornoDeAgrupamento, ExecucaoContaOsEstornadosEParaNoCancelamento)
{
    // One run per row: when the cancel is asked, the title and phase the progress window must end
    // with, and the groupings that must stay listed.
    struct Caso {
        const char *nome;
        int cancelarApos;   // groupings reversed before the cancel; -1: none asked
        const char *titulo, *fase;
        QStringList restam;
    };
    const Caso casos[] = {
        {"todos", -1, "Estorno concluído", "Foram estornados 2 agrupamentos", {}},
        {"antes do primeiro", 0, "Estorno interrompido", "Foram estornados 0 agrupamentos", {QStringLiteral("11"), QStringLiteral("12")}},
        {"depois do primeiro", 1, "Estorno interrompido", "Foi estornado 1 agrupamento", {QStringLiteral("12")}},
    };
    for (const Caso &caso : casos) {
        // Every case starts from the same three entries: 11 with two members and 12 with one.
        Sql(QStringLiteral("delete from DIARIO"));
        Membro(11, 1);
        Membro(11, 2);
        Membro(12, 3);
        TEstornoAgrupamento janela;
        Digitar(janela.EdtCodConta, QStringLiteral("1"));
        Digitar(janela.EdtCodDoc, QStringLiteral("CHQ"));
        janela.BtnPesquisarClick();
        ASSERT_EQ(janela.LstDocs->topLevelItemCount(), 2) << caso.nome;
        janela.SelecionarTudo();
        // A QPointer turns null if the window is destroyed, so the ASSERT_TRUE after the run can
        // tell whether it is still there to be read.
        QPointer<TEvolucaoEstornoAgrupamento> evolucao;
        // The run starts and ends inside BtnEstornarClick, so the test gets in through two nested
        // hooks: AoEstornar hands over the executor, and AoIniciar its progress window, before the
        // first grouping is reversed.
        janela.AoEstornar = [&](TExecutaEstornoAgrupamento &e) {
            e.AoIniciar = [&](TEvolucaoEstornoAgrupamento &ev) {
                evolucao = &ev;
                if (caso.cancelarApos == 0)
                    ev.PedidoDeCancelamento = true;
                // else the cancel is asked once that many groupings are on the progress list
                else if (caso.cancelarApos > 0)
                    QObject::connect(ev.LstDocs->model(), &QAbstractItemModel::rowsInserted, &ev, [&ev, n = caso.cancelarApos] {
                        // With n = 1 the flag goes up when 11 enters the progress list. The run
                        // then stops before 12, so a cancel takes effect between groupings and
                        // does not split one.
                        if (ev.LstDocs->topLevelItemCount() >= n)
                            ev.PedidoDeCancelamento = true;
                    });
            };
        };
        janela.BtnEstornarClick();
        ASSERT_TRUE(evolucao) << caso.nome;
        EXPECT_EQ(evolucao->windowTitle(), QString::fromUtf8(caso.titulo)) << caso.nome;
        EXPECT_EQ(evolucao->lblFase->text(), QString::fromUtf8(caso.fase)) << caso.nome;
        // only the groupings reversed leave the list
        QStringList restam = janela.LstDocs->isEnabled() ? Numeros(janela.LstDocs) : QStringList{};
        // A disabled list holds just the notice line, which Numeros would return as if it were a
        // grouping, so it counts as empty.
        EXPECT_EQ(restam, caso.restam) << caso.nome;
        // Entries still grouped: 3 when nothing was reversed, 0 when all were, and 1 when only 12
        // remains.
        EXPECT_EQ(Agrupados(11) + Agrupados(12), caso.restam.contains(QStringLiteral("11")) ? 3 : caso.restam.isEmpty() ? 0 : 1) << caso.nome;
        if (!caso.restam.isEmpty())
            EXPECT_EQ(janela.Painel0->text(), QStringLiteral("Restaram %1 agrupamento(s)").arg(caso.restam.size())) << caso.nome;
        // Closed here so that the window of one case does not stay open during the next.
        evolucao->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(EstornoDeAgrupamento, NumeroInvalidoFalhaEGuardaOsJaEstornados)
{
    Membro(21, 1);
    TExecutaEstornoAgrupamento executor;
    QStringList estornados;
    // 21 is reversed before "x" fails. The result is false for the whole run, but estornados still
    // names 21, so the caller can take it off its list.
    EXPECT_FALSE(executor.Executar({QStringLiteral("21"), QStringLiteral("x")}, &estornados));
    EXPECT_EQ(estornados, QStringList{QStringLiteral("21")});
    // The later failure does not bring 21 back: a grouping already reversed stays reversed.
    EXPECT_EQ(Agrupados(21), 0);
    EXPECT_FALSE(presenter.texts().isEmpty());
}

// A number freed by the reversal is taken again only when it was the highest: 7 reversed while
// 8 exists makes the next grouping 9.
TEST_F(EstornoDeAgrupamento, NumeroEstornadoSoVoltaSeForOMaior)
{
    // Registers the numbering procedures before GerarAgrupamento, at the end of the test, needs a
    // new number.
    database::RegistrarProcedimentosDeNumeracao();
    Membro(7, 1);
    Membro(8, 1);
    TExecutaEstornoAgrupamento executor;
    ASSERT_TRUE(executor.Executar({QStringLiteral("7")}));
    // The progress window stays open after the run, and the pointer is tested because there may be
    // none.
    if (executor.Evolucao)
        executor.Evolucao->close();
    EXPECT_EQ(Agrupados(7), 0);
    // Two loose entries, without NUMCHQ or NUMDOC, to form the new grouping.
    for (int i = 0; i < 2; ++i)
        Sql(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TICADO) values ('2026-03-06', 1, 'CHQ', 'S', 5, 'Novo', 'N')"));
    // With exactly two entries called "Novo", the lowest and highest NUMLAN are both of them.
    QStringList novos;
    for (const QVariant &v : {Valor(QStringLiteral("select min(NUMLAN) from DIARIO where HISTORICO = 'Novo'")),
                              Valor(QStringLiteral("select max(NUMLAN) from DIARIO where HISTORICO = 'Novo'"))})
        novos << v.toString();
    // The highest number in use is 8, so the next is 9, though 7 is free.
    EXPECT_EQ(banking::GerarAgrupamento(novos, QDate(2026, 3, 6), QStringLiteral("F")).Numero, 9);
}

} // namespace
