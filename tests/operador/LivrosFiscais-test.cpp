// The entries book from "Relatório" > "Registro de Entradas": period, branch and first sheet
// typed, previewed, then exported to a PDF read back; the closing term of a book with its
// sheets and representative typed, previewed.
#include "operador/Operador.h"

#include "Repositorio/reports/RelatorioBase.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QPointer>

using namespace operador;

namespace {

// No members of its own: it only gives the tests on the fiscal books a common name over
// SuiteConectada.
class LivrosFiscais : public SuiteConectada {};

TEST_F(LivrosFiscais, RegistroDeEntradasVisualizadoEExportado)
{
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST) values ('07', 'Filial Sete', '000707', '707.707')"));
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('077', 'Depósito Sete', '07')"));
    // The document was issued on the 3rd and came in on the 4th. Both dates fall in the period
    // typed below, so the entry is listed whichever of them the book goes by.
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, "
                            "NUMDOC, SERDOC, CODFIS) values (9001, 'Entrada', 'E', null, '077', '07', '2026-02-03 00:00:00', "
                            "'2026-02-04 00:00:00', 1234.5, 'P', 'NF', 4321, '1', '1102')"));
    Executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, BASEIPI, CODFIS) values "
                            "(9001, null, 1, 1234.5, 0, 12, 1000, 0, '1102')"));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Registro de Entradas"), QStringLiteral("Registro de entrada...")},
                            QStringLiteral("Registro de entradas"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Exporting needs the window as a report, so the type is checked here, before anything is
    // typed in it.
    auto *relatorio = qobject_cast<TRelatorioBase *>(janela);
    ASSERT_NE(relatorio, nullptr);
    Ativar(janela);
    Preencher(janela, QStringLiteral("Data inicial"), QStringLiteral("01/02/26"));
    Preencher(janela, QStringLiteral("Data final"), QStringLiteral("28/02/26"));
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("07"));
    Preencher(janela, QString::fromUtf8("Página inicial"), QStringLiteral("12"));
    respostas.Concluir();
    // These checks separate a typing problem from a report problem. The year was typed with two
    // digits, and 26 has to be read as 2026, not 1926, or the period would hold nothing.
    ASSERT_EQ(janela->findChild<QDateEdit *>(QStringLiteral("edtDataInicial"))->date(), QDate(2026, 2, 1));
    ASSERT_EQ(janela->findChild<QDateEdit *>(QStringLiteral("edtDataFinal"))->date(), QDate(2026, 2, 28));
    ASSERT_EQ(janela->findChild<QLineEdit *>(QStringLiteral("edtFilial"))->text(), QStringLiteral("07"));
    // Confirms that the branch has exactly one entry in the database, so a preview without it
    // can't be blamed on the data.
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where FILIAL = '07'")).toInt(), 1);

    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = nullptr;
    ASSERT_TRUE(Esperar([&] {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<TVisualizacaoDeRelatorio *>(w); v && v->isVisible() && !v->Preparado().pages.empty())
                previa = v;
        return previa != nullptr;
    })) << respostas.TextosMostrados().join(u'\n').toStdString();
    QStringList textos;
    // Only the first page is read, which is where the sheet number typed as the first must appear.
    for (const auto &i : previa->Preparado().pages.front().items)
        textos << i.text();
    EXPECT_TRUE(textos.contains(QStringLiteral("Folha : 12"))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("4321"))) << textos.join(u'|').toStdString();
    // The 1234.5 stored is printed with a dot for thousands, a comma for decimals and two places.
    EXPECT_TRUE(textos.contains(QStringLiteral("1.234,50"))) << textos.join(u'|').toStdString();
    previa->close();
    respostas.Concluir();

    const QString pdf = QDir(tmp.caminho(QStringLiteral("livros"))).filePath(QStringLiteral("entradas.pdf"));
    // The folder is created first; the path given to the export is that of a file inside it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pdf).path()));
    // Uses the same window without typing anything again, so the PDF has the period, branch and
    // first sheet of the preview.
    ExportarEmPdf(relatorio, pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Filial Sete"))) << texto.toStdString();
    // The fiscal code stored as 1102 is printed with a dot after the first digit.
    EXPECT_TRUE(texto.contains(QStringLiteral("1.102"))) << texto.toStdString();
    // The numbering starts again from the typed sheet for the export: it does not go on from where
    // the preview stopped.
    EXPECT_TRUE(texto.contains(QStringLiteral("Folha : 12"))) << texto.toStdString();
}


// The production and stock control book of every movement from "Relatório" > "Estoque": period,
// branch and first sheet typed, exported to a PDF read back: the product's stock before the
// period, its entry and exit with the balance after each, the sheet numbered from the first page.
TEST_F(LivrosFiscais, ControleDaProducaoDeTodaMovimentacaoExportado)
{
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST) values ('07', 'Filial Sete', '000707', '707.707')"));
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('077', 'Depósito Sete', '07')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, CODREF, IDENT, UNIDADE, Codipi) values (9101, 'CHAPA', 'Chapa de aço', 'KG', '7208')"));
    // The first entry is from January, before the period, and the second from February, inside it.
    // That difference decides whether a movement counts in the opening stock or gets its own line.
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, FILIAL, DATAEMI, DATENT, SITPGTO, CODDOC, NUMDOC) values "
                            "(9101, 'Entrada', 'E', '077', '07', '2026-01-20 00:00:00', '2026-01-20 10:00:00', 'P', 'NF', 911), "
                            "(9102, 'Entrada', 'E', '077', '07', '2026-02-04 00:00:00', '2026-02-04 10:00:00', 'P', 'NF', 912)"));
    // Quantities 10 and 5 at a unit value of 4. The 10 becomes the opening stock and the 5 the
    // entry in the period.
    Executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (9101, 9101, 10, 4), (9102, 9101, 5, 4)"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, FILIAL, DATAEMI, DATSAI, SITPGTO, CODDOC, NUMDOC) values "
                            "(9103, 'Venda', 'S', '077', '07', '2026-02-10 00:00:00', '2026-02-10 15:00:00', 'P', 'NF', 913)"));
    // Takes out 3 at a unit value of 9, after the February entry, so the balance goes up before it
    // comes down.
    Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (9103, 9101, 3, 9)"));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"),
                            {QStringLiteral("Estoque"), QString::fromUtf8("Registro de controle de produção e estoque"),
                             QString::fromUtf8("Toda movimentação...")},
                            QString::fromUtf8("Registro de controle de produção e estoque"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *relatorio = qobject_cast<TRelatorioBase *>(janela);
    ASSERT_NE(relatorio, nullptr);
    Ativar(janela);
    Preencher(janela, QStringLiteral("Data inicial"), QStringLiteral("01/02/26"));
    Preencher(janela, QStringLiteral("Data final"), QStringLiteral("28/02/26"));
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("07"));
    // A first sheet other than 1, so that the number found in the PDF can only come from what was
    // typed.
    Preencher(janela, QString::fromUtf8("Página inicial"), QStringLiteral("3"));
    respostas.Concluir();
    ASSERT_EQ(janela->findChild<QLineEdit *>(QStringLiteral("edtFilial"))->text(), QStringLiteral("07"));

    const QString pdf = QDir(tmp.caminho(QStringLiteral("livros"))).filePath(QStringLiteral("controle.pdf"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pdf).path()));
    ExportarEmPdf(relatorio, pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    // The balance runs 10 + 5 = 15 after the entry and 15 - 3 = 12 after the exit, which is also
    // the closing stock. The line totals are quantity times unit value: 5 x 4 = 20,00 and 3 x 9 =
    // 27,00. Quantities have three decimals and amounts two.
    for (const char *esperado : {"Folha : 3", "Filial Sete", "CNPJ (MF) : ", "Estoque inicial: 10,000", "912 | 04/02/2026",
                                 "| Ent | 1 | 5,000 | 20,00 | 0,00 | 15,000", "| Saí | 1 | 3,000 | 27,00 | 0,00 | 12,000",
                                 "Estoque final: 12,000"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("911"))) << "the entry before the period is in the opening stock only";
}

TEST_F(LivrosFiscais, TermoDeEncerramentoDigitadoEVisualizado)
{
    // No movement is inserted, only the branch: the term is made from its register and from what
    // is typed in the window.
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, CIDADE) values ('07', 'Filial Sete', '000707', '707.707', 'Betim')"));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Termos de abertura e encerramento...")},
                            QStringLiteral("Termos dos livros fiscais"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("07"));
    Preencher(janela, QString::fromUtf8("Página inicial"), QStringLiteral("2"));
    // Both ends count, so sheets 2 to 101 make 101 - 2 + 1 = 100, the number the term must state
    // in figures and in words.
    Preencher(janela, QString::fromUtf8("Página final"), QStringLiteral("101"));
    // A name with an apostrophe and an accent, which must come out in the term exactly as typed.
    Preencher(janela, QStringLiteral("Representante"), QString::fromUtf8("Ana D'Ávila"));
    // Chooses the closing term before previewing; the window serves for the opening term as well.
    Clicar(janela, QStringLiteral("Termo de encerramento"));
    respostas.Concluir();
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = nullptr;
    ASSERT_TRUE(Esperar([&] {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<TVisualizacaoDeRelatorio *>(w); v && v->isVisible() && !v->Preparado().pages.empty())
                previa = v;
        return previa != nullptr;
    })) << respostas.TextosMostrados().join(u'\n').toStdString();
    // A term is a single page, which also makes reading just the first page enough.
    ASSERT_EQ(previa->Preparado().pages.size(), 1u);
    QStringList textos;
    for (const auto &i : previa->Preparado().pages.front().items)
        textos << i.text();
    const QString tudo = textos.join(u'|');
    // The closing term carries the number of the last sheet, 101, and not that of the first, 2.
    EXPECT_TRUE(textos.contains(QStringLiteral("FOLHA : 101"))) << tudo.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("TERMO DE ENCERRAMENTO"))) << tudo.toStdString();
    // Here the name must be a printed item by itself, while the count of sheets below is searched
    // for inside the joined text because it is part of a longer paragraph.
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Ana D'Ávila"))) << tudo.toStdString();
    // where the paragraph wraps depends on the fonts at hand
    EXPECT_TRUE(QString(tudo).replace(u'\n', u' ').contains(QString::fromUtf8("com 100 ( cem"))) << tudo.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Filial Sete"))) << tudo.toStdString();
    previa->close();
    respostas.Concluir();
}

}
