// The fuel manager lists a supplier's outside-station fuellings of the day, marks one with the
// row's check box, gives up the payable once, bills it by typing the invoice number into the
// payable's editor, and then undoes the billing by its number.
#include "operador/Operador.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include <QAbstractItemView>
#include <QLabel>

using namespace operador;

// Drives one outside fuelling through billing and back, checking each stage in the grid and in
// DOCPAG. The inserted rows feed the listing, and the handlers given to respostas before each
// "Gerar" deal with the editor that it opens. Billing is seen as two facts that must change
// together: a 'Simples faturamento' payable exists, and the fuelling's ID_Docpag holds that
// payable's NUMINT. The steps depend on their order: the cancelled attempt must leave the row as
// it was for the second one, whose number then feeds the reversal window.
class FaturamentoDeAbastecimento : public SuiteConectada {};

TEST_F(FaturamentoDeAbastecimento, FaturadoEEstornado)
{
    // NUMINT is not given here, so the inserts that follow find this row by max(NUMINT). No other
    // DOCPAG row may be added in between.
    Executar(QStringLiteral("insert into DOCPAG (Tipo, FORNECEDOR, DATAEMI, VALORLCTO) values ('Abastecimento externo', 70, getdate(), 100)"));
    // The item's value of 100 agrees with the header's VALORLCTO and with the category and
    // cost-centre rows below, so the payable adds up.
    Executar(QStringLiteral("insert into DOCPAGCP (NUMINT, NUMREF, QTDE, VALOR) select max(NUMINT), 5, 20, 100 from DOCPAG"));
    // The place is typed into the editor later on. The "not exists" guard avoids a second '001'
    // where the database already has one.
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' "
                               "where not exists (select 1 from LOCAL where LOCAL = '001')"));
    Executar(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) select max(NUMINT), '3.1', 100 from DOCPAG"));
    Executar(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) select max(NUMINT), '3.1', 'OB1', 100 from DOCPAG"));
    EscolherSistema(QStringLiteral("Abastecimento"));
    QWidget *faturamento = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                       {QStringLiteral("Abastecimento externo"), QStringLiteral("Faturamento"), QString::fromUtf8("Geração...")},
                                       QStringLiteral("Faturamento de Abastecimento Externo"));
    ASSERT_NE(faturamento, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the period starts and ends at the server's day, the day of the fuelling
    Preencher(faturamento, QStringLiteral("Fornecedor"), QStringLiteral("70"));
    Clicar(faturamento, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *grade = Grade(faturamento);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the row's box ticked by a click
    ClicarNaCelula(grade, 0, QStringLiteral("Marca"));
    QStringList totais;
    // The total is searched for among the texts of all the labels. The list's contains compares
    // whole strings, so the caption and the amount with its decimal comma must match exactly.
    for (const QLabel *l : faturamento->findChildren<QLabel *>())
        totais << l->text();
    EXPECT_TRUE(totais.contains(QStringLiteral("Marcado: 100,00"))) << totais.join(u'|').toStdString();
    // "Gerar" shows the payable in its editor: given up there, the fuelling stays unbilled
    respostas.Quando(
        [this](QWidget *w) {
            // An EXPECT, not an ASSERT: if another window turns up, the failure is noted and the
            // handler still goes on to cancel it.
            EXPECT_NE(dynamic_cast<TEdicaoDocFinanceiro *>(w), nullptr) << w->windowTitle().toStdString();
            // The answer is prepared before "Cancelar" is clicked, so it is already there when the
            // question comes up.
            respostas.Mensagem(QString::fromUtf8("O registro em edição foi alterado"), QString::fromUtf8("Sim"));
            Clicar(w, QStringLiteral("Cancelar"));
        },
        QStringLiteral("o pagar desistido"));
    Clicar(faturamento, QStringLiteral("Gerar"));
    respostas.Concluir(3000);
    // Giving up must leave neither side of the billing behind: no generated payable, and no
    // document pointing to one.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where Tipo = 'Simples faturamento'")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where ID_Docpag is not null")).toInt(), 0);
    // There is no new search and no new tick before the second "Gerar", so it relies on this same
    // row and its mark.
    EXPECT_EQ(grade->model()->rowCount(), 1);
    // again, the invoice number typed into the editor, saved with "OK"
    respostas.Quando(
        [](QWidget *w) {
            auto *editor = dynamic_cast<TEdicaoDocFinanceiro *>(w);
            // ASSERT_NE returns from the handler only. The test body goes on, and the check on
            // pagar further down stops it.
            ASSERT_NE(editor, nullptr) << w->windowTitle().toStdString();
            // A composite control may hand its focus to an inner widget, so the comparison is made
            // with the focus proxy when there is one.
            EXPECT_EQ(Foco(), editor->edtDataemi->focusProxy() ? editor->edtDataemi->focusProxy() : editor->edtDataemi);
            // With neither "Localizar" nor "Novo" on offer, the operator cannot leave the
            // generated payable for another record from here.
            EXPECT_EQ(Botao(editor, QStringLiteral("Localizar")), nullptr);
            EXPECT_EQ(Botao(editor, QStringLiteral("Novo")), nullptr);
            ClicarEm(editor->edtNumdoc);
            Digitar(QStringLiteral("4711"));
            ClicarEm(editor->edtLocal);
            DigitarSobre(QStringLiteral("001"));
            Tecla(Qt::Key_Tab);
            Clicar(editor, QStringLiteral("OK"));
        },
        QStringLiteral("o pagar completado"));
    respostas.Mensagem(QStringLiteral("Gerado Conta a Pagar"));
    Clicar(faturamento, QStringLiteral("Gerar"));
    respostas.Concluir(3000);
    // With no such row, max gives null and toInt turns it into 0, which the next check catches
    // before the number is used.
    const int pagar = Valor(QStringLiteral("select max(NUMINT) from DOCPAG where Tipo = 'Simples faturamento'")).toInt();
    ASSERT_GT(pagar, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where ID_Docpag = %1").arg(pagar)).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCPAG where NUMINT = %1").arg(pagar)).toInt(), 4711);
    // the billed fuelling left the list
    EXPECT_EQ(grade->model()->rowCount(), 0);
    Clicar(faturamento, QStringLiteral("Fechar"));
    respostas.Concluir(300);

    QWidget *estorno = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                   {QStringLiteral("Abastecimento externo"), QStringLiteral("Faturamento"), QString::fromUtf8("Estorno...")},
                                   QStringLiteral("Estorno do Faturamento de Abastecimento Externo"));
    ASSERT_NE(estorno, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The reversal takes the internal number kept in pagar, not the invoice number 4711.
    Preencher(estorno, QString::fromUtf8("Número interno"), QString::number(pagar));
    Clicar(estorno, QStringLiteral("Estornar"));
    respostas.Concluir(300);
    // The fuelling has another Tipo, so this count covers just the generated payable. The next
    // query checks that the fuelling was released as well.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where Tipo = 'Simples faturamento'")).toInt(), 0)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where ID_Docpag is not null")).toInt(), 0);
}
