// "Distribuição por Centro de Custo": a journal line split over cost centres by the document's
// own, by a table, by the table of the account or by its own percentages, and appended to an
// entry's lines all at once, or not at all when the split does not add up.
#include "Cb/EdicaoContabilizacaoPorCC.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

std::string TextoDoRateio(const std::vector<CentroEValor> &r)
{
    QStringList t;
    for (const auto &[centro, valor] : r)
        t << QStringLiteral("%1 %2").arg(centro, QString::number(valor, 'f', 2));
    return t.join(QStringLiteral(", ")).toStdString();
}

TEST(RateioDeLinhaContabil, PorModelo)
{
    using V = std::vector<CentroEValor>;
    struct Caso {
        const char *nome;
        double valor;
        V modelo;
        bool porcentual;
        const char *esperado;
    } casos[] = {
        {"três partes dadas", 100, {{"A", 33.33}, {"B", 33.33}, {"C", 33.34}}, true, "A 33.33, B 33.33, C 33.34"},
        {"terços: o resto no último", 100, {{"A", 100.0 / 3}, {"B", 100.0 / 3}, {"C", 100.0 / 3}}, true, "A 33.33, B 33.33, C 33.34"},
        {"parte maior que o resto pulada", 100, {{"A", 60}, {"B", 60}}, true, "A 60.00, B 40.00"},
        {"nada para o terceiro", 100, {{"A", 50}, {"B", 50}, {"C", 50}}, true, "A 50.00, B 50.00"},
        {"centro em branco vai ao resto", 100, {{"A", 40}, {" ", 30}, {"C", 30}}, true, "A 40.00, C 60.00"},
        {"tabela que não cobre: o resto no último", 100, {{"A", 50}, {"B", 40}}, true, "A 50.00, B 50.00"},
        {"valores", 40, {{"A", 30}, {"B", 10}}, false, "A 30.00, B 10.00"},
        {"sem modelo", 100, {}, true, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TextoDoRateio(RatearPorModelo(c.valor, c.modelo, c.porcentual)), c.esperado);
    }
}

class DistribuicaoPorCC : public ModuloConectado {
protected:
    void Sql(const QString &s) { ModuloDados->Empresa.execute(s); }
    // A lines dataset of the entry layout, as the editors keep them.
    static std::unique_ptr<db::Dataset> LinhasDoLancamento()
    {
        auto d = std::make_unique<db::Dataset>();
        d->setLocal(true);
        for (const char *c : {"A02_CODCTA", "A02_CODDOC", "A02_D_C", "A02_HISTOR", "CONTACC", "Tipo"})
            d->addField(QString::fromLatin1(c), db::FieldType::String, 30);
        d->addField(QStringLiteral("A02_VALOR"), db::FieldType::Float);
        d->addField(QStringLiteral("NUMCAD"), db::FieldType::Integer);
        d->open();
        return d;
    }
    static QStringList Texto(db::Dataset &d)
    {
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << QStringLiteral("%1/%2/%3/%4/%5/%6")
                     .arg(d.fieldByName(QStringLiteral("A02_CODCTA")).asString(), d.fieldByName(QStringLiteral("A02_D_C")).asString(),
                          QString::number(d.fieldByName(QStringLiteral("A02_VALOR")).asFloat(), 'f', 2),
                          d.fieldByName(QStringLiteral("CONTACC")).asString(), d.fieldByName(QStringLiteral("A02_HISTOR")).asString(),
                          d.fieldByName(QStringLiteral("NUMCAD")).asString());
        return r;
    }
};

// The document's cost centres come first; without them the table typed, then the account's table,
// then the account's own percentages.
TEST_F(DistribuicaoPorCC, OrdemDosModelos)
{
    Sql(QString::fromUtf8("insert into RatPorcentuais (\"Código\", \"Centro de Custos\", Porcentual) values "
                          "('T1', 'A', 70), ('T1', 'B', 30), ('T2', 'C', 25), ('T2', 'D', 75)"));
    Sql(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_TIPCTA, Rateio) values (1, '31', 'A', 'T2'), (1, '32', 'A', NULL)"));
    Sql(QStringLiteral("insert into RatCCCtb (conta, ContaCC, Percentual) values ('32', 'E', 10), ('32', 'F', 90)"));
    struct Caso {
        const char *nome;
        const char *conta;
        double valor;
        std::vector<CentroEValor> origem;
        const char *tabela;
        const char *esperado;
    } casos[] = {
        {"centros do documento como valores", "31", 400, {{"X", 300}, {"Y", 100}}, "T1", "X 300.00, Y 100.00"},
        {"centros do documento em proporção", "31", 40, {{"X", 300}, {"Y", 100}}, "", "X 30.00, Y 10.00"},
        {"tabela digitada", "31", 100, {}, "T1", "A 70.00, B 30.00"},
        {"tabela da conta", "31", 100, {}, "", "C 25.00, D 75.00"},
        {"porcentuais da conta", "32", 100, {}, "", "E 10.00, F 90.00"},
        {"conta sem modelo", "33", 100, {}, "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TextoDoRateio(RatearContaPorCC(QString::fromLatin1(c.conta), c.valor, c.origem, QString::fromLatin1(c.tabela))),
                  c.esperado);
    }
}

// The line typed is split when account and value are there; OK appends one line per cost centre
// with the side, history and person typed; a split changed by hand that no longer adds up is
// refused and appends nothing; "Registrar" empties the window for the next line.
TEST_F(DistribuicaoPorCC, RegistrarTudoOuNada)
{
    Sql(QString::fromUtf8("insert into RatPorcentuais (\"Código\", \"Centro de Custos\", Porcentual) values ('T1', 'A', 60), ('T1', 'B', 40)"));
    auto linhas = LinhasDoLancamento();
    linhas->append();
    linhas->fieldByName(QStringLiteral("A02_CODCTA")).setValue(QStringLiteral("21"));
    linhas->fieldByName(QStringLiteral("A02_D_C")).setValue(QStringLiteral("C"));
    linhas->fieldByName(QStringLiteral("A02_VALOR")).setValue(100.0);
    linhas->post();
    ui::RecordingPresenter mensagens;
    TEdicaoContabilizacaoPorCC janela(nullptr);
    int mudancas = 0;
    janela.AntesDeRegistrar = [&mudancas] { ++mudancas; };
    janela.Preparar(linhas.get());
    janela.cbxDC->setCurrentIndex(0);
    janela.edtConta->setText(QStringLiteral("31"));
    janela.edtRateio->setText(QStringLiteral("T1"));
    janela.edtValor->setText(QStringLiteral("100,00"));
    janela.edtHistorico->setPlainText(QStringLiteral("Aluguel"));
    janela.edtCadastro->setText(QStringLiteral("70"));
    janela.AtualizarDistribuicao();
    ASSERT_EQ(TextoDoRateio(janela.Distribuicao()), "A 60.00, B 40.00");

    // Changed by hand: 60 + 39.99 is refused, nothing appended.
    janela.grdCC->item(1, 2)->setText(QStringLiteral("39,99"));
    EXPECT_FALSE(janela.Registrar());
    EXPECT_EQ(mensagens.texts(), QStringList{QString::fromUtf8("Valor distribuido de 99,99 não bate com valor do lançamento que é 100,00")});
    EXPECT_EQ(linhas->recordCount(), 1);
    EXPECT_EQ(mudancas, 0);

    // "&Ratear" redoes it from the table; OK appends both lines.
    janela.btnRatearClick();
    janela.btnOkClick();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(Texto(*linhas), (QStringList{QStringLiteral("21/C/100.00///"), QStringLiteral("31/D/60.00/A/Aluguel/70"),
                                           QStringLiteral("31/D/40.00/B/Aluguel/70")}));
    EXPECT_EQ(mudancas, 1);

    // "Registrar" leaves the window empty for the next line; without an account "&Ratear" says so.
    janela.Preparar(linhas.get());
    janela.edtValor->setText(QStringLiteral("10,00"));
    janela.btnRatearClick();
    EXPECT_EQ(mensagens.texts().last(), QString::fromUtf8("Categoria não foi definida"));
    janela.edtConta->setText(QStringLiteral("32"));
    janela.edtValor->clear();
    janela.btnRatearClick();
    EXPECT_EQ(mensagens.texts().last(), QString::fromUtf8("Valor não foi definido"));
    janela.edtValor->setText(QStringLiteral("10,00"));
    janela.edtRateio->setText(QStringLiteral("T1"));
    janela.btnRatearClick();
    janela.btnRegistrarClick();
    EXPECT_EQ(linhas->recordCount(), 5);
    EXPECT_TRUE(janela.edtConta->text().isEmpty());
    EXPECT_EQ(janela.grdCC->rowCount(), 0);
}

// Typed from the keyboard: Enter moves from control to control; the account and value fill the
// split and send the focus to OK. In the split Enter goes from cost centre to value and to a new
// row while it does not reach the value, and leaves for OK once it does; Enter on OK registers.
TEST_F(DistribuicaoPorCC, EnterComoTab)
{
    Sql(QString::fromUtf8("insert into RatPorcentuais (\"Código\", \"Centro de Custos\", Porcentual) values ('T1', 'A', 60), ('T1', 'B', 40)"));
    Sql(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_TIPCTA, Rateio) values (1, '31', 'A', 'T1')"));
    auto linhas = LinhasDoLancamento();
    TEdicaoContabilizacaoPorCC janela(nullptr);
    janela.Preparar(linhas.get());
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    janela.cbxDC->setFocus();
    const auto enter = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // the editor's commit and what follows it are posted one after the other
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    // Key by key to whichever control has the focus: the first key opens a cell's editor.
    const auto digitar = [](const char *texto) {
        for (const QChar c : QString::fromUtf8(texto))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    enter();
    EXPECT_EQ(QApplication::focusWidget(), janela.edtConta);
    digitar("31");
    enter();
    EXPECT_EQ(QApplication::focusWidget(), janela.edtValor);
    digitar("100,00");
    enter();
    EXPECT_EQ(TextoDoRateio(janela.Distribuicao()), "A 60.00, B 40.00");
    EXPECT_EQ(QApplication::focusWidget(), janela.btnOk);

    // The second share typed down to 20: Enter on its value opens a new row, whose cost centre
    // and value finish the split.
    janela.grdCC->setFocus();
    janela.grdCC->setCurrentCell(1, 2);
    digitar("20");
    enter();
    EXPECT_EQ(janela.grdCC->rowCount(), 3);
    EXPECT_EQ(janela.grdCC->currentRow(), 2);
    EXPECT_EQ(janela.grdCC->currentColumn(), 0);
    digitar("C");
    enter();
    EXPECT_EQ(janela.grdCC->currentColumn(), 2);
    EXPECT_NE(QApplication::focusWidget(), janela.btnOk);
    digitar("20");
    enter();
    EXPECT_EQ(TextoDoRateio(janela.Distribuicao()), "A 60.00, B 20.00, C 20.00");
    EXPECT_EQ(QApplication::focusWidget(), janela.btnOk);
    enter();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(Texto(*linhas), (QStringList{QStringLiteral("31/D/60.00/A//"), QStringLiteral("31/D/20.00/B//"), QStringLiteral("31/D/20.00/C//")}));
}

// Enter on an empty cost centre leaves the split even when it does not add up, and drops the
// empty row it stood on.
TEST_F(DistribuicaoPorCC, EnterEmCentroVazioSaiDaGrade)
{
    auto linhas = LinhasDoLancamento();
    TEdicaoContabilizacaoPorCC janela(nullptr);
    janela.Preparar(linhas.get());
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    janela.edtConta->setText(QStringLiteral("39"));
    janela.edtValor->setText(QStringLiteral("50,00"));
    janela.grdCC->setRowCount(1);
    janela.grdCC->setItem(0, 0, new QTableWidgetItem(QStringLiteral("A")));
    janela.grdCC->setItem(0, 2, new QTableWidgetItem(QStringLiteral("10,00")));
    janela.grdCC->setFocus();
    janela.grdCC->setCurrentCell(0, 2);
    QTest::keyClick(janela.grdCC, Qt::Key_Return);
    ASSERT_EQ(janela.grdCC->rowCount(), 2);
    QTest::keyClick(janela.grdCC, Qt::Key_Return);
    EXPECT_EQ(janela.grdCC->rowCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), janela.btnOk);
}

} // namespace
